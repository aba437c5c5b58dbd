/*
 * Checks when a plug-in version in the pool counts as valid, how it is abandoned and emptied, how
 * a fallback version is chosen, and how a file in the place of the plug-in root is moved away.
 * install() sets up a version folder with its record, and touchTomorrow() makes a file newer than
 * that record. A storage keeps the result of its check, so after a change on disk a test calls
 * resetCheck() or makes a new storage.
 */
#include <support/Test.h>
#include <support/TestApplication.h>

#include <diag/usage/Records.h>

#include <tavorin/plugin/PluginNames_p.h>
#include <tavorin/pluginpkg/AttributeFile_p.h>
#include <tavorin/pluginpkg/KPluginStorage_p.h>
#include <tavorin/pluginpkg/KxPluginDirFixer_p.h>
#include <tavorin/runtime/crypto/KDES.h>
#include <tavorin/runtime/crypto/PluginKeys_p.h>

#include <QDir>
#include <QFileInfo>

using namespace tavorin;
using namespace tavorin::test;

namespace {

Attribute recordOf(const QString &version)
{
    Attribute record;
    record.name = "notes";
    record.version = version;
    record.type = "dll";
    record.host = "common";
    return record;
}

/// As an update leaves a version: its files, then its record, which lists them.
QString install(const Attribute &record, const FileTree &files = {{"module.so", "code"}})
{
    const QString folder = pluginVersionFolder(record.name, record.version);
    // The files have to be there before the record gets its time, because a listed file that is
    // newer than its record counts as modified.
    writeTree(folder, files);
    // The file list goes into a copy, so that the caller's record still looks like a configured
    // one, without files.
    Attribute stored = record;
    stored.files = files.keys();
    EXPECT_TRUE(writePluginAttrFile(folder, stored, {}));
    return folder;
}

// A whole day ahead is well beyond the few seconds that the comparison of times tolerates.
void touchTomorrow(const QString &path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addDays(1), QFile::FileModificationTime));
}

TEST(KPluginStorage, APoolCopyCountsWhileTheFilesThatItsRecordNamesAreUnchanged)
{
    const TestApplication application;
    const Attribute record = recordOf("1.0.0.2");
    KPluginPoolStorage storage(record, /*setup=*/false, /*online=*/false);
    EXPECT_FALSE(storage.isValid());
    // The version's folder exists after the first check, although nothing has been installed in it
    // yet.
    EXPECT_TRUE(QFileInfo(storage.poolPath()).isDir());

    const QString folder = install(record);
    EXPECT_FALSE(storage.isValid()) << "the disk is looked at once";
    storage.resetCheck();
    EXPECT_TRUE(storage.isValid());
    EXPECT_EQ(storage.workPath(), folder);
    EXPECT_FALSE(storage.isModified());

    touchTomorrow(folder + "/module.so");
    KPluginPoolStorage modified(record, false, false);
    // isModified() only reports what a check has found and starts none itself. isInvalid() does
    // check, after which the changed file shows.
    EXPECT_FALSE(modified.isModified()) << "before any check";
    EXPECT_TRUE(modified.isInvalid());
    EXPECT_TRUE(modified.isModified());

    // A record without files or a check list vouches for nothing, except where the suite installed the plug-in.
    install(record, {});
    // The touched module.so is still in the folder, but the new record lists no files, and that
    // alone makes the copy invalid.
    EXPECT_FALSE(KPluginPoolStorage(record, false, false).isValid());
    KPluginPoolStorage shipped(record, /*setup=*/true, false);
    EXPECT_TRUE(shipped.isValid());
    // With setup the plug-in is used from the installation folder, not from the pool.
    EXPECT_EQ(shipped.workPath(), installationPath("addons/notes"));
}

TEST(KPluginStorage, AnOnlineCopyIsValidAndNeverTouchesTheDisk)
{
    const TestApplication application;
    const Attribute record = recordOf("1.0.0.2");
    // The folder holds a file but no record, which would not be enough for a copy that is not
    // online.
    const QString module = writeFile(pluginVersionFolder("notes", "1.0.0.2") + "/module.dll", "code");
    KPluginPoolStorage storage(record, false, /*online=*/true);

    EXPECT_TRUE(storage.isValid());
    EXPECT_FALSE(storage.isAbandoned());
    // Removing reports success although it leaves the file alone, as nothing on disk belongs to an
    // online copy.
    EXPECT_TRUE(storage.removeFiles());
    EXPECT_TRUE(QFileInfo::exists(module));
    storage.abandon();
    EXPECT_TRUE(storage.isAbandoned());
    // The mark exists only in the storage object: no record is written for it.
    EXPECT_FALSE(QFileInfo::exists(attributeFilePath(storage.poolPath())));
}

TEST(KPluginStorage, AbandoningRewritesTheRecordFromTheConfiguredOne)
{
    const TestApplication application;
    Attribute stored = recordOf("1.0.0.2");
    stored.desc = "stored";
    const QString folder = install(stored);
    Attribute configured = recordOf("1.0.0.2");
    configured.desc = "configured";
    // An old time that must not reach the file: abandoning stamps the record with the current
    // time.
    configured.time = "2000-01-01 00:00:00";
    // In this format the order of the text is the order of the times, so the strings can be
    // compared directly below.
    const QString started = QDateTime::currentDateTime().toString("yyyy-MM-dd hh:mm:ss");

    KPluginPoolStorage storage(configured, false, false);
    EXPECT_FALSE(storage.isAbandoned());
    storage.abandon();
    EXPECT_TRUE(storage.isAbandoned());
    EXPECT_EQ(storage.attribute().abandon, "yes");

    Attribute written;
    ASSERT_TRUE(readPluginAttrFile(folder, written));
    EXPECT_EQ(written.abandon, "yes");
    EXPECT_EQ(written.desc, "configured");
    // The installed record listed module.so. An empty list shows that the whole record was
    // replaced, not just its abandon mark.
    EXPECT_TRUE(written.files.isEmpty());
    EXPECT_GE(written.time, started);
    QByteArray text = readFile(attributeFilePath(folder));
    ASSERT_TRUE(zrt::KDES::decrypt(pluginkeys::cipherKey(), text));
    // The attribute is left out altogether, not written with an empty value.
    EXPECT_FALSE(text.contains("diffversion"));
    // The configured record carries no abandon mark, so a new storage can only have learned of it
    // from the disk.
    EXPECT_TRUE(KPluginPoolStorage(configured, false, false).isAbandoned());
}

TEST(KPluginStorage, RemovesCodeSettingsAndPackagesAtTheTopOfTheFolderInAnyCase)
{
    const TestApplication application;
    const Attribute record = recordOf("1.0.0.2");
    // Three ways to be spared: another suffix, a place in a subfolder, and a name in which .dll is
    // not the last suffix.
    const FileTree kept{{"keep.txt", "kept"}, {"sub/deep.dll", "kept"}, {"module.dll.p7s", "kept"}};
    FileTree files = kept;
    for (const char *name : {"a.XML", "b.Dll", "c.so", "d.rbx", "e.rb", "f.exe", "g.ini", "h.7z"})
        files.insert(QString::fromLatin1(name), "removed");
    const QString folder = install(record, files);

    EXPECT_TRUE(KPluginPoolStorage(record, false, false).removeFiles());
    FileTree left = readTree(folder);
    // The record itself survives the removal. It is taken out here so that the rest can be
    // compared.
    EXPECT_TRUE(left.remove(QString(kAttributeFileName.toString())));
    EXPECT_EQ(left, kept);

    // A folder with a matching name cannot be removed as a file, and that makes removeFiles()
    // report failure.
    ASSERT_TRUE(QDir().mkpath(folder + "/settings.ini"));
    EXPECT_FALSE(KPluginPoolStorage(record, false, false).removeFiles());
}

TEST(KPluginStorage, AFallbackIsTheFirstIntactVersionOfTheList)
{
    const TestApplication application;
    Attribute configured = recordOf("1.0.0.4");
    configured.fallback_version = "1.0.0.9;;1.0.0.3;1.0.0.2";
    const QString older = install(recordOf("1.0.0.2"));
    const QString newer = install(recordOf("1.0.0.3"));

    KFallBackPoolStorage fallback(configured, false, false);
    EXPECT_TRUE(fallback.isValid());
    EXPECT_EQ(fallback.workPath(), newer);
    // Only workPath() moves to the fallback. poolPath() stays with the configured version, and
    // isInvalid() speaks of that one too.
    EXPECT_EQ(fallback.poolPath(), pluginVersionFolder("notes", "1.0.0.4"));
    EXPECT_TRUE(fallback.isInvalid()) << "the configured version itself is missing";

    touchTomorrow(newer + "/module.so");
    EXPECT_EQ(KFallBackPoolStorage(configured, false, false).workPath(), older);
    EXPECT_EQ(fallback.workPath(), newer) << "chosen once";

    configured.fallback_version = "1.0.0.3;../notes_1.0.0.2";
    KFallBackPoolStorage none(configured, false, false);
    EXPECT_FALSE(none.isValid());
    EXPECT_EQ(none.workPath(), "");
}

TEST(KxPluginDirFixer, MovesAFileOutOfThePlaceOfThePluginRoot)
{
    setConsent(true);
    const TestApplication application;
    const QString root = userPluginRoot();
    const QString parent = QFileInfo(root).path();
    // Finds the files beside the root that carry its name with an underscore and something more,
    // which is how a moved file is named.
    const auto blockers = [&] { return QDir(parent).entryList({QFileInfo(root).fileName() + "_*"}, QDir::Files); };
    writeFile(root, "in the way");

    // The function passed in says whether the manager is ending. If so, the fixer leaves
    // everything as it is.
    KxPluginDirFixer([] { return true; }).run();
    EXPECT_TRUE(QFileInfo(root).isFile()) << "not while the manager ends";

    KxPluginDirFixer([] { return false; }).run();
    ASSERT_EQ(blockers().size(), 1);
    EXPECT_THAT(blockers().first().toStdString(), testing::MatchesRegex("qpx_[0-9a-f]{32}"));
    // The file is renamed, not deleted, and keeps its content.
    EXPECT_EQ(readFile(parent + '/' + blockers().first()), "in the way");
    const QJsonArray reports = spooledRecords();
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports.at(0)["values"]["infotype"].toString(), "0");
    EXPECT_EQ(reports.at(0)["values"]["errorcode"].toString(), "100");
    EXPECT_EQ(reports.at(0)["values"]["extrainfo"].toString(), "1");

    // The report itself went into a folder where the root should be, which stays.
    ASSERT_TRUE(QFileInfo(root).isDir());
    // The root is a folder by now, so a second run neither moves nor reports anything.
    KxPluginDirFixer([] { return false; }).run();
    EXPECT_EQ(blockers().size(), 1);
    EXPECT_EQ(spooledRecords().size(), 1);
}

} // namespace
