#include <support/Test.h>
#include <support/plugins/Publisher.h>
#include <tavorin/pluginpkg/7z/K7z.h>
#include <tavorin/pluginpkg/patch/CUpdateBinPatchManager.h>
#include <tavorin/runtime/config/Info.h>
#include <tavorin/runtime/crypto/KDES.h>
#include <tavorin/runtime/crypto/KSignature.h>
#include <tavorin/runtime/crypto/PluginKeys_p.h>

#include <QCryptographicHash>
#include <QDomDocument>
#include <QFileInfo>

using namespace tavorin::test;

namespace {

class Packager : public testing::Test
{
protected:
    QByteArray served(const QString &path) { return readFile(publisher.server().filePath(path)); }

    static QByteArray payloadOf(const QByteArray &signedData)
    {
        EXPECT_TRUE(KSignature::instance()->verify(signedData));
        return signedData.chopped(KSignature::kSignatureSize);
    }

    static FileTree unpacked(const QByteArray &archive)
    {
        FileTree files;
        EXPECT_TRUE(K7z::extractSync(archive, &files));
        return files;
    }

    Publisher publisher;
};

TEST_F(Packager, TheLibraryVerifiesAndUnpacksAPackage)
{
    const FileTree files{{"notes.so", randomBytes(70'000)},
                         {"-C", "no option"},
                         {"@list", "no archive"},
                         {".hidden", ""},
                         {QStringLiteral("mui/\u4e2d\u6587 text"), "deep"}};
    publisher.publishPackage("notes", "1.0.0.1", files);
    EXPECT_EQ(unpacked(payloadOf(served(Publisher::packagePath("notes", "1.0.0.1")))), files);
}

TEST_F(Packager, ADifferenceIsSmallAndGivesTheNewVersion)
{
    const QByteArray first = randomBytes(100'001, 1);
    const QByteArray second = randomBytes(100'003, 2);
    const FileTree oldFiles{{"lib/moved.so", first + second},
                            {"same", second},
                            {"gone", "x"},
                            {"emptied", "text"},
                            {"filled", ""},
                            {"tiny", "a"},
                            {"zeros", QByteArray(5000, 0)}};
    const FileTree newFiles{{"lib/moved.so", "head" + second.mid(7) + "between" + first + "tail"},
                            {"same", second},
                            {"new/file", "y"},
                            {"emptied", ""},
                            {"filled", "text"},
                            {"tiny", "b"},
                            {"zeros", QByteArray(12'001, 0)}};
    publisher.publishDifference("notes", "1.0.0.1", oldFiles, "1.0.0.2", newFiles);

    const QByteArray package = served(Publisher::differencePath("notes", "1.0.0.1", "1.0.0.2"));
    EXPECT_LT(package.size(), 2000);
    writeTree(scratchPath("old"), oldFiles);
    writeTree(scratchPath("patch"), unpacked(payloadOf(package)));
    writeTree(scratchPath("new"), {{"tiny", ""}});

    CUpdateBinPatchManager manager;
    manager.setPatchOnly(true);
    manager.setOldDir(scratchPath("old").toStdWString());
    manager.setPatchDir(scratchPath("patch").toStdWString());
    manager.setNewDir(scratchPath("new").toStdWString());
    EXPECT_EQ(int(manager.run(nullptr, CUpdateBinPatchManager::kEnsemblePatches)), 0);
    EXPECT_EQ(readTree(scratchPath("new")), newFiles);
}

TEST_F(Packager, TheIndexLeadsToASignedListForEachApplication)
{
    publisher.publishList(7, {publisher.entry("notes", "1.0.0.1")}, {{"ver", "stale"}}, {"qpx", "vcs"});

    QByteArray package = served(Publisher::listPath(7));
    const QByteArray url = publisher.server().url(Publisher::listPath(7)).toLatin1();
    const QByteArray md5 = QCryptographicHash::hash(package, QCryptographicHash::Md5).toHex();
    EXPECT_EQ(
        served(Publisher::indexPath()),
        QByteArray("[pluginmgr]\r\nver=7\r\npackedurl=" + url + "\r\npackedmd5=" + md5 + "\r\nurl=" + url + "\r\n"));

    package = payloadOf(package);
    ASSERT_TRUE(zrt::KDES::decrypt(tavorin::pluginkeys::cipherKey(), package));
    const FileTree lists = unpacked(package);
    ASSERT_EQ(lists.keys(), (QStringList{"qpx/plugin.plg", "vcs/plugin.plg"}));

    QDomDocument document;
    ASSERT_TRUE(document.setContent(payloadOf(lists.first())));
    EXPECT_EQ(document.documentElement().attribute("ver"), "7");
    EXPECT_EQ(document.documentElement().attribute("version"), zrt::info::version());
    EXPECT_EQ(document.documentElement().firstChildElement("plugin").attribute("name"), "notes");
}

TEST_F(Packager, KeepsAKeyPrivateAndRefusesToLoseItOrToLeaveTheSite)
{
    Publisher::packager({"make-key", "--key", "key.pem"});
    const QByteArray key = readFile("key.pem");
    EXPECT_FALSE(QFileInfo("key.pem").permission(QFile::ReadOther));

    writeFile("files/a", "a");
    for (const QStringList &arguments : QVector<QStringList>{
             {"make-key", "--key=key.pem"},
             {"package", "--key=key.pem", "--site=site", "../notes", "1.0.0.1", "files"},
             {"package", "--key=key.pem", "--site=site", "notes", "1.0", "files"},
             {"package", "--key=key.pem", "--site=site", "notes", "1.0.0.1", "missing"},
             {"package", "--key=missing.pem", "--site=site", "notes", "1.0.0.1", "files"},
         }) {
        EXPECT_EQ(run(sourcePath("tools/package_plugins.py"), arguments).exitCode, 1) << arguments.join(u' ');
    }
    EXPECT_EQ(readFile("key.pem"), key);
    EXPECT_FALSE(QFileInfo::exists("site"));
}

} // namespace
