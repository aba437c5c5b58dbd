#include <support/Test.h>

#include <tavorin/filedialog/search/SearchRules_p.h>

using namespace tavorin::filedialog;
using namespace tavorin::filedialog::searchrules;

TEST(SearchRules, OnlyTheBlanksAtTheEndAreLeftOut)
{
    const struct
    {
        const char *typed;
        const char *searched;
    } cases[] = {
        {"  two  ", "  two"}, {"report", "report"}, {"   ", ""}, {"", ""}, {"a\t", "a\t"}, {"a b ", "a b"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(searchText(QString::fromUtf8(c.typed)), QString::fromUtf8(c.searched)) << c.typed;
}

TEST(SearchRules, SizesAreWholeKilobytesOfAtLeastOne)
{
    const struct
    {
        qint64 bytes;
        const char *text;
    } cases[] = {
        {0, "1 KB"},
        {1024, "1 KB"},
        {1025, "1 KB"},
        {2048, "2 KB"},
        // Past 32 bits, as large files are.
        {5LL * 1024 * 1024 * 1024, "5242880 KB"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(sizeText(c.bytes), QString::fromUtf8(c.text)) << c.bytes;
}

TEST(SearchRules, DatesHaveNoLeadingZeros)
{
    const QDateTime time(QDate(2024, 3, 5), QTime(9, 7, 3), Qt::LocalTime);
    EXPECT_EQ(modifiedText(time), QStringLiteral("2024/3/5 9:7:3"));
    EXPECT_EQ(modifiedText(QDateTime(QDate(2023, 12, 31), QTime(23, 59, 58), Qt::LocalTime)),
              QStringLiteral("2023/12/31 23:59:58"));
}

TEST(SearchRules, TheBoxStandsAtTheRightOfThePathRowUnlessThatIsCrowded)
{
    const QRect pathBox(222, 43, 218, 24);
    const QRect viewMenu(540, 45, 29, 20);
    // Wide: 20 from the right edge, its bottom that of the path box.
    EXPECT_EQ(searchBoxRect(930, pathBox, viewMenu, 1.0), QRect(637, 39, 273, 28));
    // Narrow: from a pixel right of the view-menu button to 12 from the edge.
    EXPECT_EQ(searchBoxRect(800, pathBox, viewMenu, 1.0), QRect(570, 39, 218, 28));
    // Scaled, lengths are truncated.
    EXPECT_EQ(searchBoxRect(1500, QRect(0, 64, 300, 36), {}, 1.5).size(), QSize(409, 42));
    EXPECT_EQ(unplacedSearchBoxRect(2.0), QRect(0, 0, 546, 56));
}

TEST(SearchRules, AFittedColumnHoldsItsTextWhereItIsDrawnAtEveryScale)
{
    const struct
    {
        int column;
        int text;
        double scale;
        int width;
    } cases[] = {
        // The text 8 in, and 10 after it.
        {1, 200, 1.0, 218},
        {1, 200, 2.0, 236},
        // The name after its icon: 4 round the 16 of the icon in a row of 24, then 10.
        {0, 200, 1.0, 240},
        {0, 200, 2.0, 280},
        // Never narrower than 80 design pixels.
        {3, 10, 1.0, 80},
        {3, 10, 2.0, 160},
        {3, 10, 1.5, 120},
    };
    for (const auto &c : cases) {
        const int rowHeight = int(24 * c.scale);
        EXPECT_EQ(fittedColumnWidth(c.column, c.text, rowHeight, c.scale), c.width) << c.column << " at " << c.scale;
        const int textLeft = c.column == 0 ? nameCellLayout(rowHeight, c.scale).textLeft : cellTextLeft(c.scale);
        EXPECT_GE(c.width, textLeft + c.text) << "the text fits where it is drawn";
    }
    EXPECT_EQ(nameCellLayout(48, 2.0).icon, QRect(16, 8, 32, 32));
}

TEST(SearchRules, TheColumnsGiveWayToANarrowListPathFirst)
{
    const QVector<int> design{200, 300, 100, 100, 200};
    const struct
    {
        int available;
        QVector<int> widths;
    } cases[] = {
        {900, design},
        {2000, design},
        {780, {200, 180, 100, 100, 200}},
        // The path at its least, then the name, the date, the type and the size.
        {600, {120, 80, 100, 100, 200}},
        {440, {80, 80, 100, 100, 80}},
        {400, {80, 80, 80, 80, 80}},
        {100, {80, 80, 80, 80, 80}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(columnWidthsToFit(design, c.available, 80), c.widths) << c.available;
    // A column that is not inserted has nothing to give.
    EXPECT_EQ(columnWidthsToFit({200, 0, 100}, 250, 80), QVector<int>({150, 0, 100}));
}

TEST(SearchRules, AStatePageBreaksItsTextWhereTheTranslationSays)
{
    const QRect area(0, 0, 400, 300);
    const StatePageLayout noResult = statePageLayout(PageState::NoResult, area, QSize(120, 100), "None found", 1.0);
    EXPECT_EQ(noResult.image, QRect(140, 70, 120, 100));
    EXPECT_EQ(noResult.lines, QStringList{"None found"});
    EXPECT_EQ(noResult.lineTops, QList<int>{200});

    const StatePageLayout failure =
        statePageLayout(PageState::AccessFailure, area, QSize(120, 100), "Cannot read\\r\\nAsk for access", 2.0);
    EXPECT_EQ(failure.image, QRect(80, 50, 240, 200));
    EXPECT_EQ(failure.lines, QStringList({"Cannot read", "Ask for access"}));
    EXPECT_EQ(failure.lineTops, QList<int>({250, 300}));
}
