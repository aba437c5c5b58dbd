/*
 * Puts the files behind the registry under stress: writes from several processes and threads, a
 * kill in the middle of writing, changes by an outside tool, damage and missing permissions. The
 * parent process judges the outcome through its own keys, while child processes run the roles
 * declared here and act on the same files. Child and parent agree on the data through one pattern,
 * a number stored under its own decimal name, so whatever was written can be recomputed when it is
 * checked. The order of steps matters in most tests, because a file has to be made, damaged or
 * closed off before the process under test looks at it.
 */
#include <support/Test.h>

#include <tavorin/platform/registry/Registry.h>
#include <tavorin/platform/registry/RegistryDamage.h>

#include <QFile>

#include <list>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace tavorin::test;
using tavorin::platform::RegistryKey;
using tavorin::platform::RegistryRoot;
using tavorin::platform::RegistryValue;
using tavorin::platform::takeRegistryDamageReports;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

constexpr int kValuesPerWriter = 30;

const RegistryKey kUserKey(RegistryRoot::CurrentUser, "Software\\Test");
const RegistryKey kMachineKey(RegistryRoot::LocalMachine, "Software\\Test");

// The root alone decides the file; the path below it plays no part.
QString fileOf(const RegistryKey &key)
{
    return QString::fromStdString(tavorin::platform::registryFile(key.root()));
}

// Writer "a" with number 7 sets the value "7" to dword 7 in Software\Test\a. Writers with
// different names therefore share the file but not a key, and none can hide the loss of another's
// value.
bool writeNumber(const QString &writer, int number)
{
    return kUserKey.subKey(writer.toStdString()).setValue(std::to_string(number), RegistryValue::fromDword(number));
}

void writeNumbers(const QString &writer)
{
    for (int number = 0; number < kValuesPerWriter; ++number)
        ASSERT_TRUE(writeNumber(writer, number));
}

// The count is exclusive: 30 checks the numbers 0 to 29.
void expectNumbers(const QString &writer, int count)
{
    for (int number = 0; number < count; ++number) {
        ASSERT_EQ(kUserKey.subKey(writer.toStdString()).value(std::to_string(number)), RegistryValue::fromDword(number))
            << writer << ' ' << number;
    }
}

/// Lets several processes loose on the user's hive at the same moment, and checks all that they wrote.
void writeFromProcesses()
{
    const QStringList names{"a", "b", "c", "d"};
    std::list<ChildProcess> writers;
    for (const QString &name : names)
        writers.emplace_back(ChildProcess::Role{"writeOnCue"}, QStringList{name});
    // The writers are released after the last one has reported, or the first could be done before
    // the others have started.
    for (ChildProcess &writer : writers)
        ASSERT_EQ(writer.nextLine(), "ready");
    for (ChildProcess &writer : writers)
        writer.closeWriteChannel();
    // Waiting in a loop of its own keeps the writers running side by side. It would put them one
    // after another if it were joined with the release above.
    for (ChildProcess &writer : writers)
        EXPECT_EQ(writer.finish().exitCode, 0);
    // This covers what the main threads wrote; values of the "-thread" writers are left to the
    // caller.
    for (const QString &name : names)
        expectNumbers(name, kValuesPerWriter);
}

} // namespace

TAVORIN_TEST_ROLE(writeOnCue)
{
    say("ready");
    waitForEndOfInput();
    // The jthread joins when it goes out of scope, so the role does not return before both threads
    // have written. Two threads in one process thus compete with each other as well as with the
    // other processes.
    const std::jthread other(writeNumbers, QString(arguments.first() + "-thread"));
    writeNumbers(arguments.first());
    return 0;
}

TAVORIN_TEST_ROLE(writeUntilKilled)
{
    // There is no upper bound: the loop ends by the kill or by a failed write. A line is said
    // after the write has succeeded, so each line read by the parent stands for a value that must
    // survive.
    for (int number = 0; writeNumber("killed", number); ++number)
        say("committed");
    return 1;
}

TAVORIN_TEST_ROLE(writeText)
{
    return kUserKey.setValue("name", RegistryValue::fromText(arguments.first().toStdString())) ? 0 : 1;
}

TAVORIN_TEST_ROLE(useMachineHiveAsStranger)
{
    constexpr uid_t kNobody = 65534;
    // Root may write whatever the file's mode says, so the role gives up that right first. Any
    // other user goes on as is.
    if (::geteuid() == 0 && ::seteuid(kNobody) != 0)
        return 1;
    EXPECT_FALSE(kMachineKey.setValue("name", RegistryValue::fromText("changed")));
    EXPECT_EQ(kMachineKey.text("name"), "shared");
    // The real user id was left alone above, which makes the way back possible. Success gives 0,
    // and that is the exit code the test expects.
    return ::seteuid(::getuid());
}

TEST(RegistryHive, ProcessesWriteAtOnceAndAKilledOneLosesNothingCommitted)
{
    ChildProcess victim(ChildProcess::Role{"writeUntilKilled"});
    for (int number = 0; number < kValuesPerWriter; ++number)
        ASSERT_EQ(victim.nextLine(), "committed");
    victim.killNow();
    // Lines that were still in the pipe count too. With 12 of them the sum is 42, and the numbers
    // 0 to 41 must be there. A write that was not yet announced is not asked for.
    const int committed = kValuesPerWriter + victim.readAll().count('\n');

    // The writers start on the file just as the killed process left it.
    writeFromProcesses();
    expectNumbers("killed", committed);
    expectNumbers("a-thread", kValuesPerWriter);
    EXPECT_EQ(run("sqlite3", {fileOf(kUserKey), "PRAGMA integrity_check"}).output, "ok\n");
}

TEST(RegistryHive, AReaderIsNeverOutOfDate)
{
    // Looking before the file exists makes sure that a remembered absence would show up in the
    // loop below.
    EXPECT_EQ(kUserKey.text("name"), std::nullopt);
    for (const QString &text : QStringList{"created", "changed", "changed again"}) {
        ASSERT_EQ(runRole("writeText", {text}).exitCode, 0);
        EXPECT_EQ(kUserKey.text("name"), text.toStdString());
    }

    // As the deployment guide tells an administrator to do it.
    const QString sql = R"(REPLACE INTO entries VALUES ('SOFTWARE\TEST\', 'NAME', 'name', 1, x'30000000'))";
    // The four bytes are "0" and a terminator in UTF-16, low byte first, hence the text "0" below.
    ASSERT_EQ(run("sqlite3", {fileOf(kUserKey), sql}).exitCode, 0);
    EXPECT_EQ(kUserKey.text("name"), "0");

    // A handle that is still open would go on reading the removed file, so the new file at the
    // same path has to be noticed.
    ASSERT_TRUE(fs::remove(fileOf(kUserKey).toStdString()));
    ASSERT_EQ(runRole("writeText", {"replaced"}).exitCode, 0);
    EXPECT_EQ(kUserKey.text("name"), "replaced");
}

TEST(RegistryHive, OnlyAWriteCreatesAFileAndItsModeIgnoresTheUmask)
{
    const auto modeOf = [](const fs::path &path) { return static_cast<int>(fs::status(path).permissions()); };
    const fs::path userFile = fileOf(kUserKey).toStdString();
    const fs::path machineFile = fileOf(kMachineKey).toStdString();
    EXPECT_TRUE(fileOf(kUserKey).startsWith(qEnvironmentVariable("XDG_CONFIG_HOME")));
    EXPECT_TRUE(fileOf(kMachineKey).startsWith(qEnvironmentVariable("XDG_CONFIG_DIRS")));

    EXPECT_FALSE(kUserKey.exists());
    // Removing what is absent succeeds, and must not create even the folder.
    EXPECT_TRUE(kUserKey.removeTree());
    EXPECT_FALSE(fs::exists(userFile.parent_path()));

    ::umask(0);
    // With no umask at all the mode has to be narrowed to 0600; the strict umask further down
    // would cut 0644 to 0600 if it were obeyed.
    ASSERT_TRUE(kUserKey.setValue("name", {}));
    EXPECT_EQ(modeOf(userFile), 0600);
    // SQLite keeps recent writes in this file, so it needs the same protection as the hive.
    EXPECT_EQ(modeOf(userFile.string() + "-wal"), 0600);

    ::umask(0077);
    ASSERT_TRUE(kMachineKey.setValue("name", {}));
    EXPECT_EQ(modeOf(machineFile), 0644);
    EXPECT_EQ(modeOf(machineFile.parent_path().parent_path()), 0755);
}

TEST(RegistryHive, TheMachinesHiveIsReadWhereItCannotBeWritten)
{
    ASSERT_TRUE(kMachineKey.setValue("name", RegistryValue::fromText("shared")));
    for (const QString &folder : {sandboxRoot(), qEnvironmentVariable("XDG_CONFIG_DIRS")})
        fs::permissions(folder.toStdString(), fs::perms{0755});
    // The value has to be stored before this, as the mode takes the write permission from the
    // owner too.
    fs::permissions(fileOf(kMachineKey).toStdString(), fs::perms{0444});

    EXPECT_EQ(runRole("useMachineHiveAsStranger").exitCode, 0);
}

TEST(RegistryHive, ADamagedFileIsMovedAsideAndReported)
{
    const QString file = fileOf(kUserKey);
    ASSERT_EQ(runRole("writeText", {"lost"}).exitCode, 0);
    const QByteArray sound = readFile(file);
    constexpr int kPageSize = 4096;
    // The first damage leaves 4096 bytes intact, and SQLite's header with them, so the file still
    // begins like a database. The second one lacks even the header.
    const QByteArray damages[] = {
        sound.left(kPageSize) + randomBytes(sound.size() - kPageSize),
        "this is no database, and never was",
    };

    int number = 0;
    for (const QByteArray &damage : damages) {
        const QString movedTo = file + ".damaged-" + QString::number(++number);
        writeFile(file, damage);

        EXPECT_EQ(kUserKey.text("name"), std::nullopt);
        EXPECT_EQ(readFile(movedTo), damage);
        // Exactly one report in each round also shows that taking the reports empties the list.
        EXPECT_THAT(takeRegistryDamageReports(), ElementsAre(HasSubstr(movedTo.toStdString())));
    }
    EXPECT_TRUE(kUserKey.setValue("name", RegistryValue::fromText("new")));
    EXPECT_EQ(kUserKey.text("name"), "new");
}

TEST(RegistryHive, ProcessesThatMeetTheSameDamageMoveItOnce)
{
    // The same size gives the same bytes again, which is what the comparison below relies on.
    const QString file = writeFile(fileOf(kUserKey), randomBytes(10000));
    writeFromProcesses();
    EXPECT_EQ(readFile(file + ".damaged-1"), randomBytes(10000));
    EXPECT_FALSE(QFile::exists(file + ".damaged-2"));
}

TEST(RegistryHive, AFileThatCannotBeOpenedFailsWritesIsLeftAloneAndIsReportedOnce)
{
    // A folder in the file's place cannot be opened as a database, not even by root.
    fs::create_directories(fileOf(kUserKey).toStdString());
    EXPECT_FALSE(kUserKey.setValue("name", {}));
    EXPECT_FALSE(kUserKey.value("name"));
    // The failed write and the failed read before this share a single report.
    const std::vector<std::string> reports = takeRegistryDamageReports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_THAT(reports[0], HasSubstr(fileOf(kUserKey).toStdString() + " cannot be read"));
    EXPECT_TRUE(fs::is_directory(fileOf(kUserKey).toStdString()));
}
