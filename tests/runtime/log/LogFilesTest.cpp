/*
 * Writes daily files and snapshots into a scratch folder and reads them back through the reader
 * script, so that scrambling, the order of lines and the restarts of the ordinary area are checked
 * from end to end. The LogWriter tests add a thread that takes blocks until finish() is called.
 * Other tests cover the lock on the snapshot, the clean-up of old days and the number of days to
 * keep.
 */
#include "LogReader.h"

#include <tavorin/platform/File.h>
#include <tavorin/platform/Paths.h>
#include <tavorin/platform/registry/RegistrySettings.h>
#include <tavorin/runtime/log/LogBuffer_p.h>
#include <tavorin/runtime/log/LogSwitches_p.h>
#include <tavorin/runtime/log/LogWriter_p.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>

#include <sys/stat.h>

using namespace tavorin;
using namespace tavorin::test;
using platform::File;
using platform::toPath;

namespace {

LogFiles scratchFiles()
{
    return {toPath(scratchPath()), "log_app"};
}

QString dailyFile(QDate day)
{
    return scratchPath(QStringLiteral("kflog/%1/log_app_%2")
                           .arg(day.toString(Qt::ISODate), QString::number(QCoreApplication::applicationPid())));
}

QString lineWith(const QString &message)
{
    return "2021-03-04 05:06:07.089\tWarning\t1\tTag\t" + message;
}

std::string blockOf(const QString &line)
{
    return line.toStdString() + '\n';
}

} // namespace

TEST(LogFiles, ScramblingLeavesAShortTailAlone)
{
    std::string tail = "1234567";
    scrambleLogBlock(tail);
    EXPECT_EQ(tail, "1234567");

    // Nine bytes are one group of eight and a tail of one. A first match at 8 means that no digit
    // is left before the tail; a second pass restores the text.
    std::string block = "123456789";
    scrambleLogBlock(block);
    EXPECT_EQ(block.find_first_of("123456789"), 8);
    scrambleLogBlock(block);
    EXPECT_EQ(block, "123456789");
}

TEST(LogFiles, ReaderRealignsAfterBlocksOfEveryLength)
{
    const QDate day(2021, 3, 4);
    const LogFiles files = scratchFiles();
    QStringList lines;
    // Seventeen consecutive lengths cover every tail from 0 to 7 bytes at least twice, and the
    // reader has to find its place again after each.
    for (int length = 0; length <= 16; ++length) {
        lines.append(lineWith(QString(length, u'x') + u'\u6587'));
        files.appendToDay(day, blockOf(lines.last()));
    }
    files.appendToDay(day.addDays(1), blockOf(lineWith("after midnight")));

    EXPECT_FALSE(readFile(dailyFile(day)).contains("Warning"));
    EXPECT_EQ(readLog({dailyFile(day)}), lines);
    EXPECT_EQ(readLog({dailyFile(day.addDays(1))}), QStringList{lineWith("after midnight")});
}

TEST(LogFiles, ReaderPutsARestartedAreaInOrderAndRefusesOtherFiles)
{
    // Each round of the area ends where its last whole line ends, so the round before the current one may be followed
    // by the end of a still older round: a piece of a line, or a whole line that happens to start there.
    constexpr std::size_t kOrdinarySize = 1843200;
    // This is 39 bytes with the newline, so a message padded to 1000 - 39 = 961 characters gives a
    // line of exactly 1000 bytes.
    constexpr int kPrefixLength = sizeof("2021-03-04 05:06:07.089\tWarning\t1\tTag\t\n") - 1;
    constexpr int kLength = 1000;
    constexpr int kLinesInRound = kOrdinarySize / kLength;
    const struct
    {
        const char *name;
        int lineCount;
        std::function<int(int number)> lengthOf;
    } cases[] = {
        // The second round ends 414 bytes before the first.
        {"piece of a line", 5000, [](int number) { return kLength - 200 + number * 7907 % 400; }},
        // The second round ends where the last line of the first begins.
        {"whole line", 4000,
         [](int number) {
             return number == 2 * kLinesInRound ? kLength + static_cast<int>(kOrdinarySize % kLength) + 1 : kLength;
         }},
    };
    for (const auto &[name, lineCount, lengthOf] : cases) {
        const auto numbered = [&lengthOf](int number) {
            const QDateTime time = QDateTime(QDate(2021, 3, 4), QTime(5, 6)).addMSecs(number);
            return QStringList{time.toString("yyyy-MM-dd hh:mm:ss.zzz"), "Warning", "1", "Tag",
                               QString::number(number).rightJustified(lengthOf(number) - kPrefixLength)}
                .join(u'\t');
        };
        LogBuffer buffer = LogBuffer::create().value();
        for (int number = 1; number <= lineCount; ++number)
            buffer.appendOrdinary(blockOf(numbered(number)));
        scratchFiles().writeSnapshot(std::string(buffer.bytes()));

        const QStringList lines = readLog({scratchPath("log_app")});
        // Keeps the loop below from passing on a nearly empty list. The loop counts back from the
        // newest line and allows no gap, but leaves open how many of the oldest are lost.
        ASSERT_GT(lines.size(), kLinesInRound * 2 / 3) << name;
        for (int age = 0; age < lines.size(); ++age)
            ASSERT_EQ(lines[lines.size() - 1 - age], numbered(lineCount - age)) << name;
    }

    // A whole snapshot has 2048064 bytes, so 5000 are only its beginning.
    EXPECT_EQ(runLogReader({writeFile(scratchPath("cut"), readFile(scratchPath("log_app")).left(5000))}).exitCode, 1);
    EXPECT_EQ(runLogReader({writeFile(scratchPath("noise"), randomBytes(5000))}).exitCode, 1);
}

TEST(LogFiles, SnapshotGivesWayToAnotherWriter)
{
    // `other` holds the lock during the call, so writeSnapshot() finds the file taken and leaves
    // it as it is.
    std::optional<File> other = File::open(toPath(writeFile(scratchPath("log_app"), "theirs")), File::Mode::ReadWrite);
    ASSERT_TRUE(other->tryLock(File::Lock::Exclusive));
    scratchFiles().writeSnapshot("our own");
    EXPECT_EQ(readFile(scratchPath("log_app")), "theirs");
}

TEST(LogFiles, CleanUpKeepsTheNewestDaysAndFollowsNoLink)
{
    for (const QString &day : QStringList{"2020-12-30", "2020-12-31", "2021-01-01", "2021-01-02", "2021-01-10"})
        writeFile(scratchPath("kflog/" + day + "/deep/file"), "x");
    writeFile(scratchPath("outside/precious"), "x");
    QFile::link(scratchPath("outside"), scratchPath("kflog/2020-12-30/link"));
    // A link in place of a day is not counted as one and stays, though its date is the oldest. The
    // link inside 2020-12-30 goes with its folder, but what it points to must survive.
    QFile::link(scratchPath("outside"), scratchPath("kflog/2019-01-01"));
    const auto days = [] { return QDir(scratchPath("kflog")).entryList(QDir::Dirs | QDir::NoDotAndDotDot); };

    // Five days are fewer than seven, so the five folders and the link remain.
    scratchFiles().removeOldDays(7);
    EXPECT_EQ(days().size(), 6);
    scratchFiles().removeOldDays(2);
    EXPECT_EQ(days(), QStringList({"2019-01-01", "2021-01-02", "2021-01-10"}));
    EXPECT_TRUE(QFile::exists(scratchPath("outside/precious")));
}

TEST(LogFiles, ABadNumberOfDaysMeansSeven)
{
    platform::RegistrySettings common(R"(HKCU\Software\Fennick\Office\6.0\Common)");
    EXPECT_EQ(LogSwitches::read().daysKept, 7);
    // 0 is a valid number; a negative, empty, partly numeric or too large text falls back to 7.
    const std::pair<QString, int> cases[] = {{"2", 2}, {"0", 0}, {"-1", 7}, {"", 7}, {"3x", 7}, {"99999999999", 7}};
    for (const auto &[text, days] : cases) {
        common.setValue("fulllogdays", text);
        EXPECT_EQ(LogSwitches::read().daysKept, days) << text;
    }
}

TEST(LogWriter, WritesABurstOfBlocksInOrderAndNothingAfterItsEnd)
{
    LogWriter writer(scratchFiles(), 7);
    QStringList lines;
    std::vector<std::string> blocks;
    for (int number = 0; number < 50; ++number) {
        lines.append(lineWith(QString::number(number)));
        blocks.push_back(blockOf(lines.last()));
    }
    for (const std::string &block : std::span(blocks).first(blocks.size() - 1))
        writer.submit(block);
    // The last block goes in with finish(), which has to return only after the queue is written,
    // since the files are read right below. What is submitted later is ignored.
    writer.finish(blocks.back());
    writer.submit(blockOf(lineWith("too late")));

    EXPECT_EQ(readLog(dailyFilesIn(scratchPath())), lines);
}

TEST(LogWriter, AbandonsAThreadThatIsStuck)
{
    // Opening a pipe for writing blocks until somebody reads it. Tomorrow's is for a run across midnight.
    const QDate today = QDate::currentDate();
    for (const QString &path : {dailyFile(today), dailyFile(today.addDays(1))}) {
        QDir().mkpath(QFileInfo(path).path());
        ASSERT_EQ(::mkfifo(toPath(path).c_str(), S_IRWXU), 0);
    }
    LogWriter writer(scratchFiles(), 7);
    // The thread hangs while opening the pipe, so finish() has to give up waiting. If it did not,
    // the test would show it by not ending, not by a failed check.
    writer.finish(blockOf(lineWith("stuck")));
    SUCCEED() << "finish() returned";
}
