#include <support/Test.h>

#include <tavorin/filedialog/controls/ControlId.h>
#include <tavorin/filedialog/frame/FrameInput_p.h>

using namespace tavorin::filedialog;
using namespace tavorin::filedialog::frameinput;

TEST(FrameInput, ResizesByCornersAndEdgesOfTheScaledWidth)
{
    const QRect window(100, 100, 930, 630); // right and bottom bounds 1030 and 730
    const struct
    {
        double scale;
        QPoint point;
        Qt::Edges edges;
    } cases[] = {
        {1.0, {105, 105}, Qt::TopEdge | Qt::LeftEdge},
        {1.0, {1025, 100}, Qt::TopEdge | Qt::RightEdge},
        {1.0, {100, 729}, Qt::BottomEdge | Qt::LeftEdge},
        {1.0, {1029, 729}, Qt::BottomEdge | Qt::RightEdge},
        // Past the corner's reach along an edge, the edge alone.
        {1.0, {107, 105}, Qt::TopEdge},
        {1.0, {106, 400}, Qt::LeftEdge},
        {1.0, {107, 400}, {}},
        {1.0, {1024, 400}, Qt::RightEdge},
        {1.0, {1023, 400}, {}},
        {1.0, {500, 106}, Qt::TopEdge},
        {1.0, {500, 724}, Qt::BottomEdge},
        {1.0, {500, 400}, {}},
        // At 1.5 the corner reaches 7 pixels and the edge 9.
        {1.5, {107, 107}, Qt::TopEdge | Qt::LeftEdge},
        {1.5, {109, 400}, Qt::LeftEdge},
        {1.5, {110, 400}, {}},
    };
    for (const auto &entry : cases)
        EXPECT_EQ(resizeEdges(window, entry.point, entry.scale), entry.edges)
            << entry.scale << " " << entry.point.x() << "," << entry.point.y();
}

TEST(FrameInput, CaptionIsTheTopBandWithoutItsFirstRowAndLastColumn)
{
    const QSize window(930, 630);
    EXPECT_TRUE(isInCaptionBand(window, {0, 1}));
    EXPECT_TRUE(isInCaptionBand(window, {928, 75}));
    EXPECT_FALSE(isInCaptionBand(window, {400, 0}));
    EXPECT_FALSE(isInCaptionBand(window, {929, 40}));
    EXPECT_FALSE(isInCaptionBand(window, {400, 76}));
}

TEST(FrameInput, MinimumSizeIsScaledAndAtMostTheScreen)
{
    EXPECT_EQ(minimumFrameSize(1.0, {1920, 1080}), QSize(930, 630));
    EXPECT_EQ(minimumFrameSize(1.5, {1920, 1080}), QSize(1395, 945));
    EXPECT_EQ(minimumFrameSize(1.5, {1280, 800}), QSize(1280, 800));
    EXPECT_EQ(minimumFrameSize(1.25, {1920, 1080}), QSize(1162, 787));
}

TEST(FrameInput, SizeGripIsOneFrameOfTheStripNearTheCorner)
{
    // A strip of two 12 by 12 frames in a window of 930 by 630: the frame ends two pixels inside the corner.
    EXPECT_EQ(sizeGripRect({930, 630}, {24, 12}), QRect(916, 616, 12, 12));
}

TEST(FrameInput, FocusRowsFollowThePage)
{
    const QVector<int> folderView = focusRow(FocusPage::FolderView, true);
    EXPECT_EQ(folderView.first(), NameCombo);
    EXPECT_EQ(folderView.last(), kOpenRowEndId);
    EXPECT_LT(folderView.indexOf(ConfirmButton), folderView.indexOf(CancelButton));
    EXPECT_LT(folderView.indexOf(PathCombo), folderView.indexOf(FolderBackButton));
    EXPECT_LT(folderView.indexOf(NavigationPane), folderView.indexOf(ShellList));
    EXPECT_EQ(focusRow(FocusPage::FolderView, false).last(), kSaveRowEndId);
    EXPECT_EQ(focusRow(FocusPage::CloudPage, true),
              QVector<int>({kCloudPageId, NavigationPane, UserLocationButton, kOpenRowEndId}));
    EXPECT_EQ(focusRow(FocusPage::SearchPage, false).first(), SearchBox);
}

TEST(FrameInput, RingSkipsWhatIsNotAvailableAndGoesRound)
{
    const QVector<int> ring = {1, 2, 3, 4};
    const auto allBut = [](QList<int> missing) { return [missing](int id) { return !missing.contains(id); }; };
    const struct
    {
        int current;
        bool forward;
        QList<int> missing;
        int expected;
    } cases[] = {
        {1, true, {}, 2},     {4, true, {}, 1},   {1, false, {}, 4},       {2, true, {3}, 4},
        {4, true, {1, 2}, 3}, {2, false, {1}, 4}, {2, true, {1, 3, 4}, 2}, // none other: stays
        {9, true, {}, -1}, // not in the ring
    };
    for (const auto &entry : cases)
        EXPECT_EQ(nextInRing(ring, entry.current, entry.forward, allBut(entry.missing)), entry.expected)
            << entry.current << (entry.forward ? " forward" : " back");
}

TEST(FrameInput, MatchesTheFirstRecordWhoseNameTheTextHolds)
{
    const std::map<int, QString> records = {{8006, "Computer"}, {8004, "Desktop"}, {7000, ""}, {8005, "documents"}};
    EXPECT_EQ(matchRecord(records, "/home/me/Documents/a.docx"), 8005);
    // In key order: Desktop (8004) before Documents (8005).
    EXPECT_EQ(matchRecord(records, "desktop/documents"), 8004);
    EXPECT_EQ(matchRecord(records, "elsewhere"), 0);
    EXPECT_EQ(matchRecord(records, QString()), 0);
}
