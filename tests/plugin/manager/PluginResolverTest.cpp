#include "ManagerFixture.h"

#include <support/plugins/StoredList.h>

#include <tavorin/plugin/PluginNames_p.h>
#include <tavorin/plugin/PluginResolver.h>
#include <tavorin/pluginpkg/Attribute.h>
#include <tavorin/pluginpkg/AttributeFile_p.h>
#include <tavorin/runtime/settings/KCommonSettings.h>

#include <future>

namespace tavorin::test {
namespace {

class PluginResolver : public ManagerFixture
{
protected:
    QString writeList(const QVector<ListAttributes> &entries, const QString &application = "qpx")
    {
        return writeFile(listsPath(application + "/plugin.plg"), storedList(m_publisher.listText(1, entries)));
    }

    static QString install(const QString &name, const QString &version, QString Attribute::*field = &Attribute::desc,
                           const QString &value = {})
    {
        Attribute record;
        record.name = name;
        record.version = version;
        record.type = "dll";
        record.host = "another";
        record.files = QStringList{"file"};
        record.*field = value;
        const QString folder = pluginVersionFolder(name, version);
        writeFile(folder + "/file", "content");
        EXPECT_TRUE(writePluginAttrFile(folder, record, {}));
        return folder;
    }
};

TEST_F(PluginResolver, KeepsTheFirstValidListThatItIsToldOf)
{
    const QString folder = install("notes", "1.0.0.1");
    const QString path = writeList({m_publisher.entry("notes", "1.0.0.1")});
    const QByteArray sound = readFile(path);
    writeFile(path, QByteArray(sound).replace(0, 1, "??"));
    EXPECT_EQ(zrt::getPluginPath("notes"), installationPath("addons/notes"));
    EXPECT_EQ(zrt::pluginPlgFilePath(), "");
    EXPECT_FALSE(zrt::updatePluginPlg());

    writeFile(path, sound);
    EXPECT_EQ(zrt::getPluginPath("notes"), installationPath("addons/notes"));
    EXPECT_FALSE(zrt::isPluginConfiged("notes"));
    EXPECT_TRUE(zrt::updatePluginPlg());
    EXPECT_TRUE(zrt::isPluginConfiged("notes"));
    EXPECT_EQ(zrt::pluginPlgFilePath(), path);

    writeList({});
    EXPECT_FALSE(zrt::updatePluginPlg());
    EXPECT_EQ(zrt::getPluginPath2("notes"), folder);
}

TEST_F(PluginResolver, PassesOverVersionsThatAreNotIntactFromAnyThread)
{
    writeList({m_publisher.entry("notes", "6", {{"fallback_version", "5;4;;3;2;x/../notes_0;1"}}),
               m_publisher.entry("sheets", "1", {{"host", "vcs"}})});
    install("notes", "5", &Attribute::abandon, "yes");
    install("notes", "4", &Attribute::check_filelist, "missing");
    install("notes", "3", &Attribute::version, "4");
    install("notes", "2", &Attribute::name, "other");
    install("notes", "x");
    install("notes", "x/../notes_0");
    const QString intact = install("notes", "1");
    install("sheets", "1");

    auto fromAnotherThread = std::async(std::launch::async, zrt::getPluginPath, QString("notes"));
    EXPECT_EQ(zrt::getPluginPath("notes"), intact);
    EXPECT_EQ(fromAnotherThread.get(), intact);
    QString path;
    EXPECT_FALSE(zrt::hasPlugin("sheets", path));
    EXPECT_FALSE(zrt::isPluginConfiged("sheets"));
}

TEST_F(PluginResolver, FindsTheNewestPresentVersionOfAllApplications)
{
    KCommonSettings settings;
    settings.setValue("Version", Publisher::kSuiteVersion);
    settings.setValue("InstallRoot", sandboxRoot());
    writeList({m_publisher.entry("notes", "1.0.0.11")}, "dravo");
    writeList({m_publisher.entry("notes", "1.0.0.9")}, "qpx");
    writeList({m_publisher.entry("notes", "1.0.0.10", {{"host", "pzx"}})}, "pzx");
    writeList({m_publisher.entry("notes", "1.0")}, "vcs");
    EXPECT_EQ(zrt::getPluginPath3("notes"), installationPath("addons/notes"));

    for (const QString &version : QStringList{"1.0", "1.0.0.9", "1.0.0.10"}) {
        const QString folder = install("notes", version);
        EXPECT_EQ(zrt::getPluginPath3("notes"), folder);
    }
}

} // namespace
} // namespace tavorin::test
