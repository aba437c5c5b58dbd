/*
 * Runs a table of search texts and file names through NameMatch and checks both the verdict and
 * the text it hands back. Names go in as raw bytes, which need not be valid UTF-8, and a match
 * must return the same name as QFile decodes it.
 */
#include <support/Test.h>

#include <NameMatch.h>

#include <QFile>

using tavorin::tamlofind::NameMatch;

namespace {

TEST(NameMatch, HoldsTheTextIgnoringCase)
{
    struct Case
    {
        const char *text;
        QByteArray name;
        bool matches;
    };
    const Case cases[] = {
        {"plan", "Project PLAN 3.docx", true},
        {"PLAN", "airplane.png", true},
        {"plan.docx", "a plan.docx", true},
        {"plans", "plan", false},
        {"plan", "pla n", false},
        {"", "anything", false},
        // Beyond ASCII the name is decoded, and case follows Unicode.
        {"plan", "Übersicht plan.txt", true},
        {"übersicht", "ÜBERSICHT.txt", true},
        {"ÜBER", "über.txt", true},
        {"kelvin",
         "\xE2\x84\xAA"
         "elvin.txt",
         true}, // U+212A KELVIN SIGN
        {"报告", "年度报告.docx", true},
        {"报告", "report.docx", false},
        {"plan", "caf\xE9 plan.txt", true}, // no UTF-8
    };
    for (const Case &c : cases) {
        // An empty text matches nothing, so "" against "anything" expects no value.
        const NameMatch match(QString::fromUtf8(c.text));
        const std::optional<QString> matched = match.match(std::string_view(c.name.constData(), c.name.size()));
        EXPECT_EQ(matched.has_value(), c.matches) << c.text << " in " << c.name.constData();
        if (matched) {
            // The name comes back with its case unchanged, although the comparison ignored it.
            EXPECT_EQ(*matched, QFile::decodeName(c.name));
        }
    }
}

} // namespace
