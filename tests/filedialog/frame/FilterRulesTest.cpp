#include <support/Test.h>

#include <tavorin/filedialog/frame/FilterRules_p.h>

using namespace tavorin::filedialog;

namespace {

const QString kWord = QStringLiteral("Word|*.docx;*.doc");

struct NameCase
{
    const char *name;
    int filterIndex;
    QString filters;
    const char *expected;
};

} // namespace

TEST(FilterRules, NameFollowsTheChosenType)
{
    const QString twoTypes = QStringLiteral("Word|*.docx;*.doc|PDF|*.pdf");
    const NameCase cases[] = {
        {"report", 1, kWord, "report.docx"},
        {"report.doc", 1, kWord, "report.doc"},
        {"report.docx", 1, kWord, "report.docx"},
        {"notes.txt", 1, kWord, "notes.txt.docx"},
        {"report.", 1, kWord, "report.docx"},
        {"\"report\"", 1, kWord, "\"report\""},
        {"v1.2", 1, kWord, "v1.2.docx"},
        {"report", 0, twoTypes, "report.docx"},
        {"report", 2, twoTypes, "report.pdf"},
        {"report", 3, twoTypes, "report"},
        {"report", -1, twoTypes, "report"},
        {"report", 1, QStringLiteral("All|*.*"), "report"},
        {"report", 1, QStringLiteral("All|*"), "report"},
        {"report", 1, QStringLiteral("Word|*.docx; *.doc|All|*.*"), "report.docx"},
        {"report.doc", 1, QStringLiteral("Word|*.docx; *.doc"), "report.doc"},
        {"report", 1, QStringLiteral("Word| *.docx ; *.doc"), "report.docx"},
        {"report.DOCX", 1, kWord, "report.DOCX.docx"},
        // Only the last component of a path has the extension.
        {"a.b/c", 1, kWord, "a.b/c.docx"},
        {"./a", 1, kWord, "./a.docx"},
        // A mask character in a typed extension is taken literally.
        {"x.d*cx", 1, kWord, "x.d*cx.docx"},
        {"", 1, kWord, ""},
        {"report", 1, QString(), "report"},
        // An extension of several parts, and a mask character in the filter's.
        {"backup", 1, QStringLiteral("Archive|*.tar.gz"), "backup.tar.gz"},
        {"backup.tar.gz", 1, QStringLiteral("Archive|*.tar.gz"), "backup.tar.gz"},
        {"backup.gz", 1, QStringLiteral("Archive|*.tar.gz"), "backup.gz.tar.gz"},
        {"report.doc", 1, QStringLiteral("Word|*.do?"), "report.doc"},
        {"report", 1, QStringLiteral("Word|*.do?"), "report"},
    };
    for (const NameCase &test : cases) {
        QString name = QString::fromUtf8(test.name);
        const bool changed = FilterRules::applyFilterToName(name, test.filterIndex, test.filters);
        EXPECT_EQ(name, QString::fromUtf8(test.expected)) << test.name << " " << test.filterIndex;
        EXPECT_EQ(changed, name != QString::fromUtf8(test.name)) << test.name;
    }
}

TEST(FilterRules, AnotherTypeReplacesTheExtension)
{
    const QString pdf = QStringLiteral("PDF|*.pdf");
    const NameCase cases[] = {
        {"report.doc", 1, pdf, "report.pdf"},
        {"v1.2.docx", 1, pdf, "v1.2.pdf"},
        {"report.", 1, pdf, "report.pdf"},
        {"report.pdf", 1, pdf, "report.pdf"},
        // Without an extension of its own a name waits for the confirmation.
        {"report", 1, pdf, "report"},
        {"a.b/c", 1, pdf, "a.b/c"},
        {".txt", 1, pdf, ".txt"},
        {"a/.txt", 1, pdf, "a/.txt"},
        {"\"a.doc\"", 1, pdf, "\"a.doc\""},
        {"report.doc", 1, QStringLiteral("All|*.*"), "report.doc"},
    };
    for (const NameCase &test : cases) {
        QString name = QString::fromUtf8(test.name);
        const bool changed = FilterRules::applyOtherFilterToName(name, test.filterIndex, test.filters);
        EXPECT_EQ(name, QString::fromUtf8(test.expected)) << test.name;
        EXPECT_EQ(changed, name != QString::fromUtf8(test.name)) << test.name;
    }
    EXPECT_TRUE(FilterRules::hasExtension(QStringLiteral("a/b.c")));
    EXPECT_FALSE(FilterRules::hasExtension(QStringLiteral("a.b/c")));
    EXPECT_FALSE(FilterRules::hasExtension(QStringLiteral("report.")));
}

TEST(FilterRules, PairsAndTheirIndexes)
{
    const QList<FilterRules::FilterPair> pairs = FilterRules::parsePairs(QStringLiteral("Word|*.docx|Text|*.txt|"));
    ASSERT_EQ(pairs.size(), 2);
    EXPECT_EQ(pairs.at(1).description, QStringLiteral("Text"));
    EXPECT_EQ(pairs.at(1).pattern, QStringLiteral("*.txt"));
    EXPECT_TRUE(FilterRules::parsePairs({}).isEmpty());

    EXPECT_EQ(FilterRules::pairCount(kWord), 1);
    EXPECT_EQ(FilterRules::pairCount(QStringLiteral("Word|*.docx|")), 1);
    EXPECT_EQ(FilterRules::pairCount({}), 0);

    // The security pairs follow with one bar between.
    EXPECT_EQ(FilterRules::combinePairs(kWord, QStringLiteral("S|*.s")), QStringLiteral("Word|*.docx;*.doc|S|*.s"));
    EXPECT_EQ(FilterRules::combinePairs(QStringLiteral("Word|*.docx|"), QStringLiteral("S|*.s")),
              QStringLiteral("Word|*.docx|S|*.s"));
    EXPECT_EQ(FilterRules::combinePairs({}, QStringLiteral("S|*.s")), QStringLiteral("S|*.s"));
    EXPECT_EQ(FilterRules::combinePairs(kWord, {}), kWord);

    EXPECT_EQ(FilterRules::pairPosition(0, 3), 0);
    EXPECT_EQ(FilterRules::pairPosition(1, 3), 0);
    EXPECT_EQ(FilterRules::pairPosition(3, 3), 2);
    EXPECT_EQ(FilterRules::pairPosition(4, 3), 0);
    EXPECT_EQ(FilterRules::pairPosition(-1, 3), 0);
}

TEST(FilterRules, MasksForTheFolderView)
{
    EXPECT_EQ(FilterRules::folderMasks(QStringLiteral("*.docx;*.doc")), QStringList({"*.docx", "*.doc"}));
    EXPECT_EQ(FilterRules::folderMasks(QStringLiteral("*.docx; *.doc ")), QStringList({"*.docx", "*.doc"}));
    // "*.*" would hide names without a dot.
    EXPECT_EQ(FilterRules::folderMasks(QStringLiteral("*.*")), QStringList({"*"}));
    EXPECT_EQ(FilterRules::folderMasks(QStringLiteral("*.txt;*.*")), QStringList({"*"}));
    EXPECT_EQ(FilterRules::folderMasks({}), QStringList({"*"}));

    EXPECT_TRUE(FilterRules::isMask(QStringLiteral("*.txt")));
    EXPECT_TRUE(FilterRules::isMask(QStringLiteral("report?.doc")));
    EXPECT_FALSE(FilterRules::isMask(QStringLiteral("report.doc")));
}

TEST(FilterRules, ExtensionMapIgnoresCase)
{
    const QSet<QString> map = FilterRules::extensionMap(QStringLiteral("Word|*.DOCX;*.doc|Text|*.txt"));
    EXPECT_EQ(map, QSet<QString>({".docx", ".doc", ".txt"}));
    EXPECT_TRUE(FilterRules::hasKnownExtension(map, QStringLiteral("Report.Docx")));
    EXPECT_FALSE(FilterRules::hasKnownExtension(map, QStringLiteral("report.pdf")));
    EXPECT_FALSE(FilterRules::hasKnownExtension(map, QStringLiteral("README")));
    EXPECT_FALSE(FilterRules::hasKnownExtension(map, QStringLiteral("a.docx/b")));

    const QSet<QString> all = FilterRules::extensionMap(QStringLiteral("Word|*.docx|All|*.*"));
    EXPECT_TRUE(FilterRules::hasKnownExtension(all, QStringLiteral("a.pdf")));

    const QSet<QString> compound = FilterRules::extensionMap(QStringLiteral("Archive|*.TAR.GZ;*.t?z|Any|*."));
    EXPECT_EQ(compound, QSet<QString>({".tar.gz", ".t?z"}));
    EXPECT_TRUE(FilterRules::hasKnownExtension(compound, QStringLiteral("/home/u/Backup.tar.gz")));
    EXPECT_TRUE(FilterRules::hasKnownExtension(compound, QStringLiteral("backup.tgz")));
    EXPECT_FALSE(FilterRules::hasKnownExtension(compound, QStringLiteral("backup.gz")));
    EXPECT_FALSE(FilterRules::hasKnownExtension(compound, QStringLiteral("backup.tar.gz.part")));
    EXPECT_FALSE(FilterRules::hasKnownExtension(compound, QStringLiteral("x.tar.gz/backup")));
}

TEST(FilterRules, TypesOfTheApplications)
{
    EXPECT_TRUE(FilterRules::isTemplatePath(QStringLiteral("QPX"), QStringLiteral("/t/a.QPT")));
    EXPECT_TRUE(FilterRules::isTemplatePath(QStringLiteral("vcs"), QStringLiteral("/t/a.xltx")));
    EXPECT_FALSE(FilterRules::isTemplatePath(QStringLiteral("vcs"), QStringLiteral("/t/a.dotx")));
    EXPECT_FALSE(FilterRules::isTemplatePath(QStringLiteral("pdf"), QStringLiteral("/t/a.dotx")));

    EXPECT_TRUE(FilterRules::isTemplateType(QStringLiteral("pzx"), QStringLiteral("Template (*.pot)")));
    EXPECT_FALSE(FilterRules::isTemplateType(QStringLiteral("pzx"), QStringLiteral("Show (*.pptx)")));
    EXPECT_FALSE(FilterRules::isTemplateType(QStringLiteral("pdf"), QStringLiteral("Template (*.dot)")));

    EXPECT_EQ(FilterRules::ooxmlSuffix(QStringLiteral("Vcs")), QStringLiteral("xlsx"));
    EXPECT_EQ(FilterRules::ooxmlSuffix(QStringLiteral("other")), QString());

    const std::pair<const char *, const char *> tags[] = {
        {"qpxoffice", "_qpx"}, {"qpx", "_qpx"}, {"QPX", "_qpx"}, {"pzx", "_pzx"},
        {"vcs", "_vcs"},       {"pdf", "_pdf"}, {"other", ""},   {"", ""},
    };
    for (const auto &[app, tag] : tags)
        EXPECT_EQ(FilterRules::appImageTag(QLatin1String(app)), QLatin1String(tag)) << app;

    EXPECT_TRUE(FilterRules::isExtDataType(QStringLiteral("Word (*.docm)"), QStringLiteral("qpx")));
    EXPECT_FALSE(FilterRules::isExtDataType(QStringLiteral("Word 97 (*.doc)"), QStringLiteral("qpx")));
    EXPECT_FALSE(FilterRules::isExtDataType(QStringLiteral("Word (*.docx)"), QStringLiteral("other")));
}

TEST(FilterRules, TheTypeThatKeepsExtensionData)
{
    const QString filters = QStringLiteral("Old|*.doc|Word|*.docx");
    EXPECT_EQ(FilterRules::findOoxmlEntry(filters.split('|'), QStringLiteral("qpx")), 3);
    EXPECT_EQ(FilterRules::extensionDataFilterIndex(filters, QStringLiteral("qpx"), 1), 2);
    EXPECT_EQ(FilterRules::extensionDataFilterIndex(filters, QStringLiteral("qpx"), 2), 0);
    EXPECT_EQ(FilterRules::extensionDataFilterIndex(QStringLiteral("Book|*.xlsx"), QStringLiteral("VCS"), 0), 1);
    EXPECT_EQ(FilterRules::extensionDataFilterIndex(QStringLiteral("Old|*.doc"), QStringLiteral("qpx"), 1), 0);
    // Without a suffix of its own an application finds no type, instead of the first.
    EXPECT_EQ(FilterRules::findOoxmlEntry(filters.split('|'), QStringLiteral("other")), -1);
    EXPECT_EQ(FilterRules::extensionDataFilterIndex(filters, QStringLiteral("other"), 1), 0);
}

TEST(FilterRules, PairsFoundByDescriptionAndTheCompatibilityTypes)
{
    const QString filters = QStringLiteral("Word|*.docx|QPX Online Security Document Format (*.docx)|*.docx");
    EXPECT_EQ(FilterRules::pairStartingWith(filters, QStringLiteral("QPX Online Security Document Format")), 1);
    EXPECT_EQ(FilterRules::pairStartingWith(kWord, QStringLiteral("QPX Online Security Document Format")), -1);
    EXPECT_EQ(FilterRules::pairStartingWith(kWord, {}), -1);

    EXPECT_TRUE(FilterRules::offersCompatibilityCheck(QStringLiteral("*.doc;*.docx")));
    EXPECT_TRUE(FilterRules::offersCompatibilityCheck(QStringLiteral("*.dotm")));
    EXPECT_FALSE(FilterRules::offersCompatibilityCheck(QStringLiteral("*.docx;*.doc")));
    EXPECT_FALSE(FilterRules::offersCompatibilityCheck(QStringLiteral("*.DOCX")));
}
