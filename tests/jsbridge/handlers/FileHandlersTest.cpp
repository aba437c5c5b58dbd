/*
 * Calls the file and ini methods from a page and checks the JSON answers and the files left on
 * disk. Relative names in file calls lead to the scratch folder, where writeBytes and readBytes
 * work too; relative ini names lead to a folder under the private temp folder. Ini calls that
 * change a file are silent here when they succeed, so a script of several calls can have fewer
 * answers than calls.
 */
#include "CallingPage.h"

#include <support/ChildProcess.h>
#include <support/TestApplication.h>

#include <tavorin/platform/KnownFolders.h>
#include <tavorin/platform/Paths.h>

#include <QDir>
#include <QFile>
#include <QSettings>

#include <sys/stat.h>

using namespace tavorin::test;

namespace {

// What file.open reads at most when the page gives no maxsize.
constexpr qint64 kDefaultLimit = 10 * 1024 * 1024;

// The assertions end only this helper, so after a failure the test goes on with a missing or short
// file.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// The marker keeps a file that cannot be opened from passing as an empty one.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Nothing is escaped, so a text with a quote or a backslash would break the script it goes into.
QString quoted(const QString &text)
{
    return '\'' + text + '\'';
}

QString refusal(const char *message)
{
    return QStringLiteral(R"([{"callstatus":"error","errormsg":"%1"}])").arg(QLatin1String(message));
}

struct FileHandlers : testing::Test
{
    void SetUp() override { ASSERT_TRUE(page.open({})); }

    TestApplication application;
    CallingPage page;
};

TEST_F(FileHandlers, OpenReadsARegularFileWithinItsLimit)
{
    writeBytes(scratchPath("three"), "abc");
    writeBytes(scratchPath("empty"), {});
    // A file exactly as large as maxsize is still read, and a maxsize of 0 means zero bytes rather
    // than no limit.
    EXPECT_EQ(page.answersTo("call('file.open', {path: 'three', maxsize: 3})"),
              R"([{"callstatus":"ok","data":"YWJj","path":"three","size":"3"}])");
    EXPECT_EQ(page.answersTo("call('file.open', {path: 'empty', maxsize: 0})"),
              R"([{"callstatus":"ok","data":"","path":"empty","size":"0"}])");

    writeBytes(scratchPath("limit"), QByteArray(kDefaultLimit + 1, 'x'));
    // Holes of a quarter of a gigabyte: more than any page may read, whatever it asks for.
    writeBytes(scratchPath("huge"), {});
    ASSERT_TRUE(QFile::resize(scratchPath("huge"), 256 * 1024 * 1024 + 1));
    // Nobody writes to this pipe, so a plain blocking open would hang the call instead of failing.
    ASSERT_EQ(::mkfifo(QFile::encodeName(scratchPath("fifo")).constData(), 0600), 0);
    // A maxsize that is no number must not lift the limit: with 'many' even three bytes are too
    // large. Devices and pipes report a size of 0, so a size check alone would let '/dev/zero'
    // through to a read without end.
    const std::pair<const char *, const char *> refused[] = {
        {"{path: 'huge', maxsize: 1e12}", "file too large"},
        {"{path: 'three', maxsize: 2}", "file too large"},
        {"{path: 'three', maxsize: 'many'}", "file too large"},
        {"{path: 'limit'}", "file too large"},
        {"{path: ''}", "empty file path"},
        {"{path: 'missing'}", "file path not exists"},
        {"{path: '/dev/zero'}", "file path open failed"},
        {"{path: 'fifo'}", "file path open failed"},
        {"{path: '.'}", "file path open failed"},
    };
    for (const auto &[params, message] : refused)
        EXPECT_EQ(page.answersTo(QStringLiteral("call('file.open', %1)").arg(QLatin1String(params))), refusal(message))
            << params;
}

TEST_F(FileHandlers, ExistSeesFilesAndFolders)
{
    writeBytes(scratchPath("file"), "x");
    EXPECT_EQ(
        page.answersTo("call('file.exist', {filePath: 'file'}); call('file.exist', {filePath: '.'});"
                       "call('file.exist', {filePath: 'missing'})"),
        R"([{"callstatus":"ok","exist":true},{"callstatus":"ok","exist":true},{"callstatus":"ok","exist":false}])");
    // An empty path counts as a mistake in the call, so the answer is an error and not exist:
    // false.
    EXPECT_EQ(page.answersTo("call('file.exist', {filePath: ''})"), refusal("input json invalid"));
}

TEST_F(FileHandlers, WriteReplacesTheContentOrKeepsTheOldFile)
{
    const QString path = scratchPath("data");
    writeBytes(path, "a much longer old content");
    // The size counts the decoded bytes, and nothing of the longer old content may stay behind the
    // new one.
    EXPECT_EQ(page.answersTo("call('file.write', {path: 'data', content: btoa('new')})"),
              R"([{"callstatus":"ok","size":"3"}])");
    EXPECT_EQ(readBytes(path), "new");
    EXPECT_EQ(page.answersTo("call('file.writefile', {path: 'data', content: 'bGluZQ\\n=='})"),
              R"([{"callstatus":"ok","size":"4"}])");
    EXPECT_EQ(readBytes(path), "line");

    // Bad Base64 is refused like empty content and the old file stays, so a page cannot empty a
    // file this way.
    for (const char *content : {"''", "'%%%'", "'not base64!'"}) {
        EXPECT_EQ(page.answersTo(
                      QStringLiteral("call('file.write', {path: 'data', content: %1})").arg(QLatin1String(content))),
                  refusal("file content is empty"))
            << content;
    }
    EXPECT_EQ(readBytes(path), "line");
    // Far more than a pipe holds, which would block a writer with nobody reading.
    ASSERT_EQ(::mkfifo(QFile::encodeName(scratchPath("fifo")).constData(), 0600), 0);
    // /dev/null would take the data without an error, so its refusal shows that the kind of target
    // counts and not just the result of the write.
    for (const char *target : {"no/such/folder", "fifo", "/dev/null", "."}) {
        EXPECT_EQ(page.answersTo(QStringLiteral("call('file.write', {path: '%1', content: btoa('x'.repeat(1 << 20))})")
                                     .arg(QLatin1String(target))),
                  refusal("create file failed"))
            << target;
    }
    EXPECT_EQ(page.answersTo("call('file.create', {a: 1}); call('file.del', {a: 1})"), "[]");
}

TEST_F(FileHandlers, IniKeepsValuesInItsOwnFolder)
{
    const QString name = "pagesettings.ini";
    const QString file =
        tavorin::platform::fromPath(tavorin::platform::folders::privateTemp()) + "/kqpxinidata/" + name;
    // The file lies outside the scratch folder, so one left by an earlier run must go first.
    QFile::remove(file);
    // The "../" is dropped: both calls must end up in the same file, one in the group view and one
    // outside any group.
    EXPECT_EQ(page.answersTo("call('ini.setValues', {path: '../" + name
                             + "', group: 'view', keys: {zoom: 5, dark: true, title: 'a=b;c'}});"
                               "call('ini.setValues', {path: '"
                             + name + "', group: '', keys: {top: 'x'}})"),
              "[]");
    ASSERT_TRUE(QFile::exists(file));
    {
        // An independent reader: the value with = and ; must come back whole, although ; can start
        // a comment in an ini file. The block ends the reader before the page goes on.
        const QSettings written(file, QSettings::IniFormat);
        EXPECT_EQ(written.value("view/title").toString(), "a=b;c");
        EXPECT_EQ(written.value("top").toString(), "x");
    }

    const QString path = quoted(name);
    // Values come back as text, so 5 is "5" and true is "true". A missing or empty name gives an
    // empty text and not an error.
    EXPECT_EQ(page.answersTo("call('ini.getValues', {path: " + path
                             + ", group: 'view', keys: ['zoom', 'dark', 'title', 'missing', '']})"),
              R"([{"callstatus":"ok","data":{"":"","dark":"true","missing":"","title":"a=b;c","zoom":"5"}}])");
    // %Temp%/kqpxinidata leads to the same file as the bare name. Keys outside any group add no
    // entry to the groups, but are listed for the group ''.
    EXPECT_EQ(page.answersTo("call('ini.listGroups', {path: '%Temp%/kqpxinidata/" + name
                             + "'});"
                               "call('ini.listKeys', {path: "
                             + path
                             + ", group: 'view'});"
                               "call('ini.listKeys', {path: "
                             + path + ", group: ''})"),
              R"([{"callstatus":"ok","data":["view"]},{"callstatus":"ok","keys":["dark","title","zoom"]},)"
              R"({"callstatus":"ok","keys":["top"]}])");

    // An empty name, or one of slashes only, would stand for the whole group or file.
    EXPECT_EQ(page.answersTo("call('ini.removeValues', {path: " + path
                             + ", group: 'view', keys: ['zoom', '', '/', '//']});"
                               "call('ini.removeGroups', {path: "
                             + path
                             + ", groups: ['', '/', 'nothing']});"
                               "call('ini.listKeys', {path: "
                             + path
                             + ", group: 'view'});"
                               "call('ini.removeGroups', {path: "
                             + path
                             + ", groups: ['view']});"
                               "call('ini.listGroups', {path: "
                             + path
                             + "});"
                               "call('ini.listKeys', {path: "
                             + path + ", group: ''})"),
              R"([{"callstatus":"ok","keys":["dark","title"]},{"callstatus":"ok","data":[]},)"
              R"({"callstatus":"ok","keys":["top"]}])");
    QFile::remove(file);
}

TEST_F(FileHandlers, IniSaysWhenItCouldNotWrite)
{
    writeBytes(scratchPath("plain"), "x");
    // plain is a file, so nothing can be created below it, not even by root. The read that follows
    // must not find the value that failed to be written.
    const QString path = quoted(scratchPath("plain/settings.ini"));
    EXPECT_EQ(page.answersTo("call('ini.setValues', {path: " + path
                             + ", group: 'g', keys: {a: 1}});"
                               "call('ini.getValues', {path: "
                             + path + ", group: 'g', keys: ['a']})"),
              R"([{"callstatus":"error","errormsg":"write file failed"},{"callstatus":"ok","data":{"a":""}}])");
}

TEST_F(FileHandlers, IniFilesAreReadAndWrittenAsConfigparserDoes)
{
    // Python writes a file that the page changes, and reads back what the page wrote.
    constexpr char kPython[] = R"py(
import configparser, json, sys
ini = configparser.ConfigParser(interpolation=None)
if sys.argv[2] == "write":
    ini["view"] = {"zoom": "5", "title": "Page title"}
    ini["colours"] = {"fore": "black"}
    with open(sys.argv[1], "w") as file:
        ini.write(file)
else:
    ini.read(sys.argv[1])
    print(json.dumps({name: dict(ini[name]) for name in ini.sections()}, sort_keys=True))
)py";
    const QString file = scratchPath("shared.ini");
    // configparser writes "zoom = 5" with blanks around the equals sign, which must not become
    // part of the name or value.
    ASSERT_EQ(run("python3", {"-c", kPython, file, "write"}).exitCode, 0);

    const QString path = quoted(file);
    EXPECT_EQ(page.answersTo("call('ini.listGroups', {path: " + path
                             + "});"
                               "call('ini.getValues', {path: "
                             + path
                             + ", group: 'view', keys: ['zoom', 'title']});"
                               "call('ini.setValues', {path: "
                             + path
                             + ", group: 'view', keys: {dark: true, zoom: 6}});"
                               "call('ini.removeGroups', {path: "
                             + path + ", groups: ['colours']})"),
              R"([{"callstatus":"ok","data":["colours","view"]},)"
              R"({"callstatus":"ok","data":{"title":"Page title","zoom":"5"}}])");
    // By default configparser refuses a key that comes twice in a section, so this also shows that
    // zoom was replaced and not added again.
    const ProcessResult read = run("python3", {"-c", kPython, file, "read"});
    EXPECT_EQ(read.exitCode, 0);
    EXPECT_EQ(read.output.trimmed(), R"({"view": {"dark": "true", "title": "Page title", "zoom": "6"}})");
}

TEST_F(FileHandlers, IniForgetsAWriteThatFailed)
{
    const QString file = scratchPath("kept.ini");
    const QString path = quoted(file);
    // %1 and %2 take the name and value in write.arg(); the path is already in the text, so it
    // must hold no place markers itself.
    const QString write = "call('ini.setValues', {path: " + path + ", group: 'g', keys: {%1: '%2'}})";
    ASSERT_EQ(page.answersTo(write.arg("a", "old")), "[]");

    // A folder in the file's place refuses the write, also to root. The file then comes back as it was.
    ASSERT_TRUE(QFile::rename(file, file + ".aside"));
    ASSERT_TRUE(QDir().mkdir(file));
    EXPECT_EQ(page.answersTo(write.arg("a", "new")), refusal("write file failed"));
    // rmdir works only on an empty folder, so this also fails if the refused write left something
    // inside.
    ASSERT_TRUE(QDir().rmdir(file));
    ASSERT_TRUE(QFile::rename(file + ".aside", file));

    // The read must give the value on disk, and writing b must not carry the failed value along:
    // were it still pending, the file would end up with a=new beside b=x.
    EXPECT_EQ(
        page.answersTo("call('ini.getValues', {path: " + path + ", group: 'g', keys: ['a']});" + write.arg("b", "x")),
        R"([{"callstatus":"ok","data":{"a":"old"}}])");
    EXPECT_EQ(readBytes(file), "[g]\na=old\nb=x\n");
}

} // namespace
