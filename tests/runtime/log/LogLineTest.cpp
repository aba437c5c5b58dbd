/*
 * Checks the text of a log line: local time, level, thread, tag and message, separated by tabs and
 * ended by a newline.
 */
#include <support/Test.h>

#include <tavorin/runtime/log/LogLine_p.h>

#include <ctime>

using namespace std::chrono;
using namespace tavorin;

TEST(LogLine, HoldsLocalTimeLevelThreadTagAndMessageInUtf8)
{
    // The sign is reversed in this notation: EAST-8 is 8 hours ahead of UTC, so 15:59:59 becomes
    // 23:59:59. The second call below passes midnight with the same formatter, and its lone
    // surrogate becomes U+FFFD.
    qputenv("TZ", "EAST-8");
    ::tzset();
    const auto time = sys_days(2021y / March / 4) + 15h + 59min + 59s;
    LogLineFormatter formatter;

    EXPECT_EQ(formatter.format({L"Warning", L"Tag", L"a\u00e9\u6587\U0001F600z"}, time + 7ms, 42),
              "2021-03-04 23:59:59.007\tWarning\t42\tTag\ta\u00e9\u6587\U0001F600z\n");
    EXPECT_EQ(formatter.format({L"Debug", L"", L"\xD800!"}, time + 1999ms, 7),
              "2021-03-05 00:00:00.999\tDebug\t7\t\t\uFFFD!\n");
}

TEST(LogLine, CutsAMessageAfterAThousandCharacters)
{
    LogLineFormatter formatter;
    const auto lineFor = [&](std::size_t length) {
        return std::string(formatter.format({L"Info", L"Tag", std::wstring(length, L'\u00e9')}, {}, 1));
    };
    // The character takes two bytes in UTF-8, so the limit counts characters, not bytes.
    const std::string kept = QString(1000, u'\u00e9').toStdString();

    EXPECT_THAT(lineFor(1000), testing::EndsWith("\tTag\t" + kept + "\n"));
    EXPECT_THAT(lineFor(1001), testing::EndsWith("\tTag\t(str was cut, total len: )" + kept + "1001)\n"));
}
