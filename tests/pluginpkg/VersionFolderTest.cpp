/*
 * Checks the record file in a version folder, the comparison of files with a recorded time, and
 * the search for installed versions. Records are written with writePluginAttrFile() and read back,
 * or put together by hand where a test needs a form that this function would not write. Times of
 * files are set explicitly, because the checks turn on whether a file is newer than its record.
 */
#include <support/Test.h>
#include <support/TestApplication.h>

#include <tavorin/plugin/PluginNames_p.h>
#include <tavorin/pluginpkg/AttributeFile_p.h>
#include <tavorin/pluginpkg/PoolSearch_p.h>
#include <tavorin/pluginpkg/StorageFreshness_p.h>
#include <tavorin/runtime/crypto/KDES.h>
#include <tavorin/runtime/crypto/PluginKeys_p.h>

#include <QDomDocument>
#include <QFile>

using namespace tavorin;
using namespace tavorin::test;

namespace {

Attribute recordOf(const QString &name, const QString &version)
{
    Attribute record;
    record.name = name;
    record.version = version;
    return record;
}

// The time is set after the content has been written, since writing would move it to the present
// again.
void writeFileAt(const QString &path, const QDateTime &time)
{
    QFile file(writeFile(path, "content"));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite) && file.setFileTime(time, QFile::FileModificationTime));
}

} // namespace

TEST(AttributeFile, IsEncipheredXmlThatReadsBack)
{
    Attribute record = recordOf("notes", "1.0.0.2");
    record.params = QStringLiteral("größe=1");
    record.desc = "<a & b>";
    // Both fields are set so that the list of attribute names below can show that neither is
    // written.
    record.diff_list = record.url_diff = "never written";
    record.files = QStringList{" spaced.txt", "data/b"};
    ASSERT_TRUE(writePluginAttrFile(scratchPath(), record, "1.0.0.1"));

    // A second implementation deciphers the file, so that an error shared by the enciphering and
    // deciphering code cannot hide. With -nopad the fill bytes of the last block stay in the
    // output.
    QByteArray text = run("openssl",
                          {"enc", "-d", "-des-ecb", "-nopad", "-provider", "legacy", "-provider", "default", "-K",
                           QString::fromLatin1(QByteArray("Tq4#mZr9").toHex()), "-in", scratchPath("__attr.plg")})
                          .output;
    // Drops whatever follows the last line break, or the fill bytes would keep the XML from being
    // parsed.
    text.truncate(text.lastIndexOf('\n'));
    QDomDocument document;
    ASSERT_TRUE(document.setContent(text)) << text.toStdString();
    const QDomElement root = document.documentElement();
    QStringList names;
    for (int i = 0; i < root.attributes().size(); ++i)
        names << root.attributes().item(i).nodeName();
    EXPECT_THAT(names,
                testing::UnorderedElementsAreArray(QStringList{"host", "name", "version", "type", "mode", "url", "time",
                                                               "params", "desc", "diffversion"}));
    EXPECT_EQ(root.attribute("params"), "Z3LDtsOfZT0x");

    Attribute read;
    // Values set before reading show what the file overrides. It has no tag attribute, so tag
    // keeps "default", while the empty type attribute replaces the value.
    read.tag = read.type = "default";
    ASSERT_TRUE(readPluginAttrFile(scratchPath(), read));
    EXPECT_EQ(read.params, record.params);
    EXPECT_EQ(read.desc, record.desc);
    EXPECT_EQ(read.files, record.files);
    EXPECT_EQ(read.tag, "default");
    EXPECT_EQ(read.type, "");

    // One byte less leaves a length that is no multiple of the cipher's 8-byte block, and reading
    // fails.
    writeFile(scratchPath("__attr.plg"), readFile(scratchPath("__attr.plg")).chopped(1));
    EXPECT_FALSE(readPluginAttrFile(scratchPath(), read));
}

TEST(StorageFreshness, HoldsTheListedFilesAgainstTheRecordedTime)
{
    const QString time = "2020-06-01 12:00:00";
    const QDateTime recorded(QDate(2020, 6, 1), QTime(12, 0));
    // Two seconds after the recorded time still count as unchanged, three do not.
    for (const QString &name : QStringList{"module.so", "intact/a.txt"})
        writeFileAt(scratchPath(name), recorded.addSecs(2));
    for (const QString &name : QStringList{"changed/deep/b.txt", "intact/Download.7z", "intact/__attr.plg"})
        writeFileAt(scratchPath(name), recorded.addSecs(3));
    // The link leads back to its own folder, so a search that followed it would never come to an
    // end.
    ASSERT_TRUE(QFile::link(".", scratchPath("intact/circle")));
    // Creating entries has changed the folder's own time, so this has to come after all of them.
    ASSERT_EQ(run("touch", {"-d", time, scratchPath("intact")}).exitCode, 0);

    // module.dll is satisfied by module.so, and backslashes separate folders. Within a listed
    // folder, Download.7z and __attr.plg are passed over although they are three seconds late, but
    // Download.7z listed by itself does count. An empty item, as after the last semicolon, fails
    // the whole list.
    const std::pair<QString, bool> cases[] = {
        {"module.dll;intact\\a.txt", true},
        {"intact", true},
        {"<NONE>", true},
        {"intact/Download.7z", false},
        {"module.so;missing", false},
        {"changed", false},
        {"module.so;", false},
        {"*.*", false},
        {"", false},
    };
    for (const auto &[list, isIntact] : cases)
        EXPECT_EQ(isStorageUnmodifiedSince(scratchPath(), time, list), isIntact) << list;
    EXPECT_FALSE(isStorageUnmodifiedSince(scratchPath(), "no time", "module.so"));
    // A list that asks for no files still needs the folder to exist.
    EXPECT_FALSE(isStorageUnmodifiedSince(scratchPath("missing"), time, "<none>"));
}

TEST(PoolSearch, FindsVersionsByTheirFoldersAndChecksThemByTheirRecords)
{
    using enum KPluginStorageChecker::Result;
    const TestApplication application;
    const auto folder = [](const QString &version) { return pluginVersionFolder("x", version); };
    const auto check = [&](const QString &version) {
        return KPluginStorageChecker::run("x", version, folder(version));
    };

    ASSERT_TRUE(writePluginAttrFile(folder("1.0.0.1"), recordOf("x", "1.0.0.1"), {}));
    writeFile(folder("1.0.0.2") + "/no-record", {});
    EXPECT_FALSE(hasOtherLocalVersion("x", "1.0.0.1"));
    EXPECT_TRUE(hasOtherLocalVersion("x", "1.0.0.2"));
    // The name is taken literally, not as a pattern for folders.
    EXPECT_FALSE(hasOtherLocalVersion("*", "1.0.0.2"));

    ASSERT_TRUE(writePluginAttrFile(folder("1.0.0.3"), recordOf("y", "1.0.0.3"), {}));
    ASSERT_TRUE(writePluginAttrFile(folder("1.0.0.4"), recordOf("x", "1.0.0.5"), {}));
    ASSERT_TRUE(writePluginAttrFile(folder("1.0.6"), recordOf("x", "1.0.6"), {}));
    EXPECT_THAT(KPluginStorageFinder::availableVersions("x", "1.0.0.4"),
                testing::UnorderedElementsAreArray(QStringList{"1.0.0.1", "1.0.0.3"}));

    EXPECT_EQ(check("1.0.0.0"), DirNotExists);
    EXPECT_EQ(check("1.0.0.1"), Passed);
    EXPECT_EQ(check("1.0.0.2"), GetAttrFailed);
    EXPECT_EQ(check("1.0.0.3"), NameMismatch);
    EXPECT_EQ(check("1.0.0.4"), VersionMismatch);
    // Written by hand to get a time without the hours, which the checker must tell apart from a
    // record it cannot read.
    QByteArray undated = R"(<plugin name="x" version="1.0.0.5" time="2020-06-01"/>)";
    ASSERT_TRUE(zrt::KDES::encrypt(pluginkeys::cipherKey(), undated));
    writeFile(attributeFilePath(folder("1.0.0.5")), undated);
    EXPECT_EQ(check("1.0.0.5"), TimeInvalid);
    // The record lists no files, yet a later file anywhere in the folder turns the result from
    // Passed to Modified.
    writeFileAt(folder("1.0.0.1") + "/later", QDateTime::currentDateTime().addDays(1));
    EXPECT_EQ(check("1.0.0.1"), Modified);
}
