/*
 * Checks splitting and quoting of command lines against each other. Tables fix the splitting rules
 * first; then every short string over the critical characters is quoted and must split back into
 * itself.
 */
#include <support/Test.h>

#include <tavorin/platform/CommandLine.h>

using namespace tavorin::platform;

namespace {

struct Split
{
    QString text;
    QStringList parts;
};

} // namespace

TEST(CommandLine, SplitsArguments)
{
    const Split cases[] = {
        {" \t ", {}},
        {" a\t\tb  c ", {"a", "b", "c"}},
        {R"("a b"c "" d)", {"a bc", "", "d"}},
        {R"(a\\\b d"e f"g h\)", {R"(a\\\b)", "de fg", R"(h\)"}},
        {R"(a\\\"b c)", {R"(a\"b)", "c"}},
        {R"(a\\\\"b c" d)", {R"(a\\b c)", "d"}},
        {"\"never closed \n", {"never closed \n"}},
    };
    for (const auto &[text, parts] : cases)
        EXPECT_EQ(splitArguments(text), parts) << text;
}

TEST(CommandLine, ReadsTheProgramNameByItsOwnRule)
{
    const Split cases[] = {
        {"", {}},
        {" /a", {"", "/a"}},
        {R"("C:\a b\"x \"y)", {R"(C:\a b\x)", R"("y)"}},
    };
    for (const auto &[text, parts] : cases)
        EXPECT_EQ(splitCommandLine(text), parts) << text;
}

TEST(CommandLine, QuotesEveryShortArgumentSoThatItReadsBack)
{
    constexpr int kLongest = 5;
    QStringList arguments{""};
    // The list grows while it is walked, so strings come in order of length. The loop ends at the
    // first one of five characters, with all 3906 strings present.
    for (int i = 0; arguments[i].size() < kLongest; ++i) {
        for (const QChar c : QStringView(u"a \t\"\\"))
            arguments += arguments[i] + c;
    }

    for (const QString &argument : std::as_const(arguments)) {
        const QString quoted = quoteArgument(argument);
        // The second argument shows whether a trailing backslash or an open quote would swallow
        // what follows.
        ASSERT_EQ(splitArguments(QString(quoted + " next")), (QStringList{argument, "next"})) << quoted;
        ASSERT_TRUE(quoted == argument || isQuotedArgument(quoted)) << quoted;
        if (isQuotedArgument(argument)) {
            ASSERT_EQ(splitArguments(QString(argument + " next")).mid(1), QStringList{"next"}) << argument;
        }
    }
    EXPECT_EQ(quoteArgument(R"(C:\plain\)"), R"(C:\plain\)");
}
