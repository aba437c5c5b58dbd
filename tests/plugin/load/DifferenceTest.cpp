/*
 * Checks updates that patch an installed version of a plugin instead of fetching the full package.
 * The fixture installs old versions, publishes differences from them to one target version and
 * builds the attributes that offer these differences. A test then loads the plugin and judges by
 * three things: the files in its folder, the number of times each package was fetched and the
 * reports that were sent. Old versions have to be installed and packages published before the
 * load, since that is when the choice is made.
 */
#include "LoadFixture.h"

#include <support/LogCapture.h>

#include <tavorin/plugin/AddonsPaths.h>
#include <tavorin/runtime/settings/KCommonSettings.h>

#include <QDateTime>
#include <QDir>
#include <QFile>

using namespace tavorin;
using namespace tavorin::test;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

const QString kNine = QStringLiteral("1.0.0.9");
const QString kTen = QStringLiteral("1.0.0.10");
const QString kTarget = QStringLiteral("1.0.0.11");

class Difference : public LoadFixture
{
protected:
    /// Installs `oldVersion`, publishes the difference from it, and answers its folder.
    QString prepare(const QString &oldVersion, const QString &name = kName)
    {
        m_publisher.publishDifference(name, oldVersion, filesOf(oldVersion), kTarget, filesOf(kTarget));
        return install(oldVersion, name);
    }

    // The versions in the list are separated by semicolons. The address is a pattern whose
    // placeholders stand for the plugin's name and the two versions, so one pattern serves the
    // whole list.
    ListAttributes target(const QString &diffList, const QString &name = kName)
    {
        const QString urls =
            server().url(Publisher::differencePath("$plugin_name$", "$plugin_diffversion$", "$plugin_version$"));
        return publish(kTarget, {{"diff_list", diffList}, {"url_diff", urls}}, name);
    }

    static QString from(const QString &oldVersion) { return Publisher::differencePath(kName, oldVersion, kTarget); }
};

} // namespace

TEST_F(Difference, PatchesTheNewestInstalledVersionAndLeavesItAlone)
{
    prepare(kNine);
    const QString oldFolder = prepare(kTen);
    const FileTree before = readTree(oldFolder);

    Plugin plugin(target("1.0.0.9;1.0.0.10;1.0.0.11;1.0.0.12"));
    EXPECT_EQ(plugin.loadAndWait(), KPlugin::Loaded);
    EXPECT_EQ(contentOf(plugin.localPath()), filesOf(kTarget));
    const QString unpacked = scratchPath("full");
    ASSERT_TRUE(QDir().mkpath(unpacked));
    EXPECT_EQ(run("bsdtar", {"-xf", server().filePath(path(kTarget)), "-C", unpacked}).exitCode, 0);
    // The patched folder must equal the unpacked full package byte for byte, apart from the two
    // files excluded here.
    const ProcessResult difference =
        run("diff", {"-r", "-x", "__attr.plg", "-x", "download.7z", unpacked, plugin.localPath()});
    EXPECT_EQ(difference.exitCode, 0) << difference.output.toStdString();
    EXPECT_EQ(readTree(oldFolder), before);
    EXPECT_EQ(server().count(from(kTen)), 1);
    // Neither the older difference nor the full package may be fetched along the way.
    EXPECT_EQ(server().count(from(kNine)) + server().count(path(kTarget)), 0);
    EXPECT_THAT(takeReports(), ElementsAre("3/1", "3/20", "tried 1.0.0.10:1"));
    EXPECT_THAT(readTree(zrt::addonsRootPath(zrt::AddonsPool, false) + "/.staging"), IsEmpty());
    // The patched version is loadable without the network, like one installed in full.
    EXPECT_EQ(Plugin(m_publisher.entry(kName, kTarget)).load(KPlugin::LocalOnly), KPlugin::Loaded);
}

TEST_F(Difference, EveryFailureLeadsToTheNextVersionAndThenToTheFullPackage)
{
    install("1.0.0.6");
    // Signed and a proper archive, but its Update.cfg holds bytes that make no sense as a
    // configuration.
    server().put(from("1.0.0.6"), m_publisher.sign(m_publisher.archive({{"Update.cfg", "\xff\xfe"}})));
    QFile changed(prepare("1.0.0.5") + "/notes.so");
    ASSERT_TRUE(changed.open(QIODevice::ReadWrite));
    // The content stays the same; the new time alone makes this installed version unfit as a base.
    ASSERT_TRUE(changed.setFileTime(QDateTime::currentDateTime().addDays(1), QFile::FileModificationTime));
    // No difference is published for this version, so the server answers 404, as the report below
    // shows.
    install("1.0.0.4");
    prepare("1.0.0.3");
    server().corrupt(from("1.0.0.3"), 100);
    install("1.0.0.2");
    // The signature is good here, but what it covers is no archive.
    server().put(from("1.0.0.2"), m_publisher.sign("no archive"));
    FileTree otherBase = filesOf(kOld);
    // Inverts one byte, so the difference was made from a file other than the one installed and
    // cannot fit it.
    otherBase["notes.so"][0] = char(~otherBase["notes.so"].at(0));
    FileTree withStray = filesOf(kTarget);
    // If anything of the failed attempt were left in the folder, this file would show up in the
    // comparison of contents.
    withStray.insert("a-stray-file", "only the failed package has it");
    install(kOld);
    m_publisher.publishDifference(kName, kOld, otherBase, kTarget, withStray);

    Plugin plugin(target("1.0.0.1;1.0.0.2;1.0.0.3;1.0.0.4;1.0.0.5;1.0.0.6"));
    EXPECT_EQ(plugin.loadAndWait(), KPlugin::Loaded);
    EXPECT_EQ(contentOf(plugin.localPath()), filesOf(kTarget));
    // Empty, because in the end no difference was used.
    EXPECT_EQ(plugin.getProp("diffVersion"), "");
    const QByteArrayList reports = takeReports();
    EXPECT_THAT(reports, ElementsAre("1/1", "1/3", testing::_, "3/1"));
    // The last report has one entry for each version that was tried, with the result that ended
    // the attempt.
    EXPECT_THAT(
        reports.value(2).toStdString(),
        testing::MatchesRegex("tried 1.0.0.1:40:125:.*;1.0.0.2:30:2:.*;1.0.0.3:25;1.0.0.4:20:-7:404;1.0.0.5:10:6;"
                              "1.0.0.6:40:111:"));
}

TEST_F(Difference, PluginsShareOneQuestionAboutVersionsThatTheListLacks)
{
    prepare(kOld);
    prepare(kOld, "other");
    Plugin first(target(kTen));
    Plugin second(target(kTen, "other"));
    // Both loads begin before either is waited for, which gives them the chance to share the
    // question.
    first.load();
    second.load();

    for (Plugin *plugin : {&first, &second}) {
        EXPECT_EQ(plugin->answer(), KPlugin::Loaded);
        EXPECT_EQ(contentOf(plugin->localPath()), filesOf(kTarget));
    }
    EXPECT_EQ(server().count("/v1/getDiffUrl"), 1);
    // Both plugins were patched, so neither full package was needed.
    EXPECT_EQ(server().count(path(kTarget)) + server().count(Publisher::packagePath("other", kTarget)), 0);
}

TEST_F(Difference, AVersionFromTheServiceCannotNameAnotherFolder)
{
    KCommonSettings().setValue("PluginMgr/kpdq/packint", 0);
    prepare(kOld);
    // Two of these versions contain slashes and would lead to other folders if they were put into
    // a path. The third is the target itself, which is no base for a difference.
    server().answer("/v1/getDiffUrl", R"({"success": 1, "data": [{"name": "notes", "version": "1.0.0.11",
                                          "diffver": ["1/../../x.2.3", "1.0.0.1/", "1.0.0.11"]}]})");
    const LogCapture log;

    Plugin plugin(target(kTen));
    EXPECT_EQ(plugin.loadAndWait(), KPlugin::Loaded);
    EXPECT_EQ(server().count("/v1/getDiffUrl"), 1);
    // No offered version gives a usable base, so the full package is fetched.
    EXPECT_EQ(server().count(path(kTarget)), 1);
    EXPECT_EQ(log.messages().filter("trying diff version").size(), 1) << log.text();
}

TEST_F(Difference, AnOnlinePluginTakesTheFullPackage)
{
    prepare(kOld);
    Plugin plugin(target(kOld));
    // The installed version and its difference are both available, but this mode asks for the
    // files themselves, and a difference does not hold them all.
    EXPECT_EQ(plugin.loadAndWait(KPlugin::DownloadFirst), KPlugin::Loaded);
    EXPECT_EQ(plugin.getOnlineData(), filesOf(kTarget));
}
