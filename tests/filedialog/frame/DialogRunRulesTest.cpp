#include <support/Test.h>

#include <tavorin/filedialog/frame/DialogRunRules_p.h>

using namespace tavorin::filedialog;

TEST(DialogRunRules, SecurityPairsFollowTheHostsPairs)
{
    const struct
    {
        QString pairs;
        QString security;
        int firstSecurityIndex;
    } cases[] = {
        {"Word|*.docx", "Secure|*.sdoc", 2},
        // A list that ends with a bar gets no second one; its empty last part counts.
        {"Word|*.docx|", "Secure|*.sdoc", 2},
        {"", "Secure|*.sdoc", 1},
        {"Word|*.docx|Old|*.doc", "", -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(firstSecurityFilterIndex(c.pairs, c.security), c.firstSecurityIndex) << c.pairs;
}

TEST(DialogRunRules, TheReportedTypeAndItsDescription)
{
    const QString pairs = QStringLiteral("Word|*.docx|PDF|*.pdf");
    EXPECT_EQ(filterDescription(pairs, 2), "PDF");
    EXPECT_EQ(filterDescription(pairs, 1), "Word");
    for (const int beyond : {0, -1, 3})
        EXPECT_TRUE(filterDescription(pairs, beyond).isNull()) << beyond;

    // Only a run that caches the document's state, on the first security type, reports the type asked for.
    EXPECT_EQ(reportedFilterIndex(3, 1, 3, true), 1);
    EXPECT_EQ(reportedFilterIndex(3, -1, 3, true), 3);
    EXPECT_EQ(reportedFilterIndex(3, 1, 3, false), 3);
    EXPECT_EQ(reportedFilterIndex(2, 1, 3, true), 2);
}

TEST(DialogRunRules, InitialNamesAndExtensions)
{
    EXPECT_EQ(joinInitialPath("/home/u/docs", "report"), "/home/u/docs/report");
    EXPECT_EQ(joinInitialPath("/home/u/docs/", "report"), "/home/u/docs/report");
    // A host may hand the document's whole path as its name.
    EXPECT_EQ(joinInitialPath("/home/u/docs", "/tmp/x/report"), "/tmp/x/report");
    EXPECT_EQ(joinInitialPath("/home/u/docs", "\\report"), "/home/u/docs/\\report");
    EXPECT_EQ(joinInitialPath("/", "report"), "/report");
    EXPECT_EQ(joinInitialPath("/home//u", "a\\b"), "/home/u/a\\b");

    const struct
    {
        QString name;
        QString replaced;
    } cases[] = {
        {"report.doc", "report.docx"},
        {"/home/u/v1.2/report.doc", "/home/u/v1.2/report.docx"},
        {"report", "report"},
        // Only the last path component has an extension.
        {"./a", "./a"},
        {"a.b/c", "a.b/c"},
        {"report.", "report.docx"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(replaceExtension(c.name, "docx"), c.replaced) << c.name;
}

TEST(DialogRunRules, PairsInTheFormOfQtsDialog)
{
    const struct
    {
        QString pairs;
        QString qt;
    } cases[] = {
        {"Word|*.qpx|All|*.*", "Word (*.qpx);;All (*)"},
        {"Word (*.docx)|*.docx; *.doc", "Word (*.docx *.doc)"},
        {"Word 97 (compatible)|*.doc", "Word 97 (compatible) (*.doc)"},
        {"|*.txt|Nothing||Broken", "*.txt"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(qtFilterFromPairs(c.pairs), c.qt) << c.pairs;

    EXPECT_EQ(qtSelectedFilter("Word|*.qpx|Text|*.txt", "Text"), "Text (*.txt)");
    EXPECT_EQ(qtSelectedFilter("Word|*.qpx", "Text (*.txt)"), "Text (*.txt)");
}
