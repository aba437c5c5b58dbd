/*
 * Opens KTooltipCtrl against a line edit as a closable tip, a recommendation and a card, and
 * checks place, outline, pixels and lifetime. The window is shown and the anchor placed before a
 * tip is created, because the expected positions come from the anchor's rectangle on the screen.
 * Expected sizes are rebuilt from the same control font, and grab() delivers the image for the
 * pixel checks. An icon file has to be written before the tip that should show it is created. The
 * last suite draws all three styles on one sheet for each DPI.
 */
#include "ControlTest.h"
#include "ResourceImages.h"

#include <tavorin/filedialog/controls/ColorRef.h>
#include <tavorin/filedialog/controls/DrawControl.h>
#include <tavorin/filedialog/controls/KTooltipCtrl.h>
#include <tavorin/liteui/KLiteStyle.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QPainter>
#include <QTest>

using namespace tavorin::test;
using namespace tavorin::filedialog;

namespace {

constexpr QRgb kWhite = qRgb(255, 255, 255);
constexpr QRgb kIcon = qRgb(230, 120, 20);

// The anchor is a child of the window, which deletes it, so the fixture keeps a plain pointer.
class Tooltip : public ControlTest
{
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        anchor = new QLineEdit(&*window);
        anchor->setGeometry(20, 20, 200, 24);
        show();
        window->activateWindow();
        // Keyboard focus takes effect in an active window, so the wait comes before setFocus();
        // otherwise a later hasFocus() check could fail for the wrong reason.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&*window));
        anchor->setFocus();
    }

    // Tips are windows of their own, so positions are compared in screen coordinates. QRect's
    // right() and bottom() name the last pixel inside, hence the "+ 1" in the tests: with left 100
    // and width 200, right() is 299 and the edge is 300.
    [[nodiscard]] QRect anchorRect() const { return {anchor->mapToGlobal(QPoint()), anchor->size()}; }

    /// Whether the image has a pixel darker than mid-grey within the rows.
    static bool hasInk(const QImage &image, int top, int bottom)
    {
        // The row range is cut to the image and excludes bottom; a range outside the image finds
        // no ink.
        for (int y = std::max(0, top); y < std::min(bottom, image.height()); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // Neither the frame, grey 201, nor the test icon, grey 142, counts as ink, while
                // the card's text colour, grey 102, does.
                if (qGray(image.pixel(x, y)) < 128)
                    return true;
            }
        }
        return false;
    }

    QLineEdit *anchor = nullptr;
};

TEST_F(Tooltip, AClosableTipStandsBelowItsAnchorTakesNoFocusAndClosesByItsCross)
{
    KTooltipCtrl tip;
    const QString text = QStringLiteral("<b>Report</b>.docx");
    ASSERT_TRUE(tip.create(anchor, text, false, scale(), KTooltipCtrl::Closable));
    QWidget *tipWindow = tip.window();
    ASSERT_TRUE(tipWindow && tipWindow->isVisible());
    EXPECT_TRUE(anchor->hasFocus());
    EXPECT_TRUE(window->isActiveWindow());

    // The file name is measured as it stands, markup and all.
    const QSize line = QFontMetrics(controlFont("KTooltipCtrl", false, scale())).size(Qt::TextSingleLine, text);
    // The tip is the text plus fixed margins: a line of 100 by 17 gives a window of 120 by 47.
    EXPECT_EQ(tipWindow->size(), line + QSize(20, 30));
    // The window starts 50 pixels in from the anchor's left and 10 rows above its lower edge, so
    // it overlaps the anchor.
    EXPECT_EQ(tipWindow->pos(), QPoint(anchorRect().left() + 50, anchorRect().bottom() + 1 - 10));
    EXPECT_TRUE(tip.shape().contains(QPoint(30, 1))) << "the pointer";
    // The topmost rows belong to the pointer alone; beside it the window is cut away. The mask has
    // to be this same region, or the cut parts would still show and take clicks.
    EXPECT_FALSE(tip.shape().contains(QPoint(10, 1)));
    EXPECT_EQ(tipWindow->mask(), tip.shape());

    QImage image = grab(tipWindow);
    EXPECT_EQ(image.pixel(0, 10), fromColorRef(0xC9C9C9));
    EXPECT_EQ(image.pixel(tipWindow->width() - 1, 10), fromColorRef(0xC9C9C9));
    EXPECT_EQ(image.pixel(5, 8), kWhite);
    const QRect cross = tip.closeRect();
    // The cross is a scaled 6 pixel square with three columns free to its right. At scale 1 and a
    // width of 120 it starts at x = 111 and ends at 116.
    EXPECT_EQ(cross, QRect(tipWindow->width() - 3 - int(6 * scale()), 8, int(6 * scale()), int(6 * scale())));
    EXPECT_EQ(image.pixel(cross.topLeft()), fromColorRef(0x939393));

    // The cross is repainted some time after the mouse has moved, so its colour is polled from
    // fresh grabs instead of being read once.
    ASSERT_TRUE(moveMouseUntil(tipWindow, cross.center(),
                               [&] { return grab(tipWindow).pixel(cross.topLeft()) == fromColorRef(0xC9C9C9); }));
    EXPECT_EQ(tipWindow->cursor().shape(), Qt::PointingHandCursor);
    ASSERT_TRUE(moveMouseUntil(tipWindow, QPoint(5, 20),
                               [&] { return grab(tipWindow).pixel(cross.topLeft()) == fromColorRef(0x939393); }));

    QTest::mouseClick(tipWindow, Qt::LeftButton, {}, QPoint(5, 20));
    EXPECT_EQ(tip.window(), tipWindow) << "only the cross closes it";
    QTest::mouseClick(tipWindow, Qt::LeftButton, {}, cross.center());
    EXPECT_EQ(tip.window(), nullptr);
    // window() is null as soon as the click returns, yet the old widget is still read here. Its
    // deletion therefore has to wait until after the click has been handled.
    EXPECT_FALSE(tipWindow->isVisible());

    // The same object can open a tip again after it was closed, and destroy() takes it down
    // without a click.
    ASSERT_TRUE(tip.create(anchor, text, true, scale(), KTooltipCtrl::Closable));
    EXPECT_TRUE(tip.window()->isVisible());
    tip.destroy();
    EXPECT_EQ(tip.window(), nullptr);
}

TEST_F(Tooltip, FollowsItsAnchorWhileShown)
{
    KTooltipCtrl tip;
    ASSERT_TRUE(tip.create(anchor, QStringLiteral("Name"), false, scale(), KTooltipCtrl::Recommendation, "docx"));
    // The result is computed from the live anchor and tip at each call. The tip's right edge
    // stands 24 pixels beyond the anchor's: with the anchor's edge at 300 and a tip 150 wide, x is
    // 174.
    const auto expected = [&] {
        return QPoint(anchorRect().right() + 1 - tip.window()->width() + 24, anchorRect().bottom() + 1 - 10);
    };
    EXPECT_EQ(tip.window()->pos(), expected());

    window->move(window->pos() + QPoint(40, 30));
    ASSERT_TRUE(waitFor([&] { return tip.window()->pos() == expected(); }));

    tip.window()->hide();
    const QPoint hiddenAt = tip.window()->pos();
    window->move(window->pos() + QPoint(25, 0));
    // Waits until the anchor's move has arrived. Before that the tip would be in its right place
    // anyway, and the unchanged position below would prove nothing.
    ASSERT_TRUE(waitFor([&] { return anchorRect().right() + 1 - tip.window()->width() + 24 != hiddenAt.x(); }));
    // Even a direct call leaves a hidden tip where it was.
    tip.reposition();
    EXPECT_EQ(tip.window()->pos(), hiddenAt);
}

TEST_F(Tooltip, ACardWrapsLongTextAndGrowsToIt)
{
    KTooltipCtrl tip;
    const QString text = QStringLiteral("Files of this type open in the document editor; the latest version is kept "
                                        "in the cloud and on this computer.");
    ASSERT_TRUE(tip.create(anchor, text, false, scale(), KTooltipCtrl::Card));
    const QFontMetrics metrics(controlFont("KTooltipCtrl", false, scale()));
    const int box = int(KLiteStyle::dpiScaled(176));
    // The text wraps within the scaled 176 pixel box; the 24 are a margin of 12 on either side.
    EXPECT_LE(tip.window()->width(), box + 24);
    EXPECT_GT(tip.window()->height(), int(KLiteStyle::dpiScaled(48)) + 24) << "three lines or more";
    // An empty mask means that none is set: a card is a full rectangle without a pointer.
    EXPECT_TRUE(tip.window()->mask().isEmpty());
    // The card is centred on a point 10 scaled pixels right of the anchor's right edge. The halves
    // stay fractional until the end: at scale 1, an edge at 300 and a width of 201 give 310 -
    // 100.5 = 209.5, cut to 209.
    EXPECT_EQ(tip.window()->pos(),
              QPoint(int(anchorRect().right() + 1 + KLiteStyle::dpiScaled(10) - tip.window()->width() / 2.0),
                     int(anchorRect().bottom() + 1 + KLiteStyle::dpiScaled(8))));

    const QImage image = grab(tip.window());
    EXPECT_EQ(image.pixel(0, 0), fromColorRef(0xA5A5A5));
    EXPECT_EQ(image.pixel(6, 6), kWhite);
    // Smoothed glyph edges blend towards white, so the darkest pixel is the text colour itself;
    // any black text would push it below 102.
    int darkest = 255;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            darkest = std::min(darkest, qGray(image.pixel(x, y)));
    }
    EXPECT_EQ(darkest, qGray(fromColorRef(0x666666))) << "grey text, no black";
    // The strip just above the 12 pixel bottom margin is where the last line stands. It would be
    // blank if the card were higher than its text or the line were not drawn.
    EXPECT_TRUE(hasInk(image, image.height() - 12 - metrics.height(), image.height() - 12)) << "the last line";
}

TEST_F(Tooltip, ARecommendationShowsItsIconAndBothLinesAlsoWithoutTheIcon)
{
    // The run without the icon has to come first, since the file written for the second run stays
    // in place.
    for (const bool withIcon : {false, true}) {
        SCOPED_TRACE(withIcon);
        if (withIcon)
            writeResourceImage("tipicon.png", kIcon, QSize(16, 16));
        KTooltipCtrl tip;
        ASSERT_TRUE(tip.create(anchor, QStringLiteral("Documents keep their layout."), false, scale(),
                               KTooltipCtrl::Recommendation, QStringLiteral("docx")));
        const QImage image = grab(tip.window());
        // The top 8 rows hold the pointer and the rest is halved, one line of text in each half.
        // With a height of 58 the halves meet at row 33.
        const int middle = 8 + (image.height() - 8) / 2;
        EXPECT_TRUE(hasInk(image, 8, middle));
        EXPECT_TRUE(hasInk(image, middle, image.height()));
        EXPECT_EQ(image.pixel(12, 20), withIcon ? kIcon : kWhite);
        EXPECT_TRUE(tip.shape().contains(QPoint(image.width() - 120, 1))) << "the pointer near the right";
        EXPECT_EQ(image.pixel(image.width() - 1, image.height() / 2), fromColorRef(0xC9C9C9));
    }
}

TEST_F(Tooltip, TheRecommendationNamesItsFormatInBold)
{
    writeResourceImage("tipicon.png", kIcon, QSize(16, 16));
    // Making a control's font installs the library's translations.
    const QFont font = controlFont("KTooltipCtrl", false, scale());
    const QString heading = QCoreApplication::translate("KTooltipCtrl", "Recommended save as specify format");
    // Without the placeholder arg() would leave the title out, and the two lines compared below
    // would no longer hold the same words.
    ASSERT_TRUE(heading.contains(QStringLiteral("%1"))) << heading.toStdString();
    const QString title = QStringLiteral("Portable Document Format");

    // The same words on both lines: the heading names the title, and it carries more ink, bold also in a face that
    // has no bold of its own.
    KTooltipCtrl tip;
    ASSERT_TRUE(tip.create(anchor, heading.arg(title), false, scale(), KTooltipCtrl::Recommendation, title));
    // Ink is counted from here on, to the right of the icon: at scale 1 that is 16 + 20 = 36.
    const int column = scaledLength(16, scale()) + 20;
    // Bold text is taken to be at least as wide as the normal face, so the normal width gives the
    // lower bound.
    EXPECT_GE(tip.window()->width(), column + QFontMetrics(font).horizontalAdvance(heading.arg(title)) + 10);
    const QImage image = grab(tip.window());
    const int middle = 8 + (image.height() - 8) / 2;
    // Counts the dark pixels from row top up to but not including bottom; each true comparison
    // adds one.
    const auto ink = [&](int top, int bottom) {
        int dark = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = column; x < image.width() - 2; ++x)
                dark += qGray(image.pixel(x, y)) < 128;
        }
        return dark;
    };
    // The heading needs more than 110 percent of the normal line's ink, so small differences in
    // smoothing do not pass as bold: 500 dark pixels below call for at least 551 above.
    EXPECT_GT(ink(9, middle), ink(middle, image.height() - 2) * 11 / 10);
}

TEST_F(Tooltip, TheMenuTheHintsAndTheWaitingWindowUseTheTranslatedFace)
{
    for (const char *context : {"KDrawMenu", "KTooltipCtrl", "KImagePlayDlg"}) {
        for (const bool small : {false, true}) {
            SCOPED_TRACE(std::string(context) + (small ? " small" : " normal"));
            // The scale is fixed at 1.0 because the family alone is compared.
            EXPECT_EQ(controlFont(context, small, 1.0).family(), "WenQuanYi Micro Hei");
        }
    }
}

// Does without the activation and focus of Tooltip::SetUp(), as this suite takes pictures and
// checks no focus. The anchor keeps its unscaled geometry at every DPI.
class TooltipScale : public Tooltip, public testing::WithParamInterface<int>
{
protected:
    void SetUp() override
    {
        setUpAt(GetParam());
        anchor = new QLineEdit(&*window);
        anchor->setGeometry(20, 20, 200, 24);
        writeResourceImage("tipicon.png", kIcon, QSize(16, 16));
        show();
    }
};

TEST_P(TooltipScale, LooksRight)
{
    KTooltipCtrl closable;
    KTooltipCtrl recommendation;
    KTooltipCtrl card;
    ASSERT_TRUE(closable.create(anchor, QStringLiteral("Saved in <i>Cloud</i> & shared"), false, scale(),
                                KTooltipCtrl::Closable));
    ASSERT_TRUE(recommendation.create(anchor, QStringLiteral("Keeps the layout for other readers."), false, scale(),
                                      KTooltipCtrl::Recommendation, QStringLiteral("PDF")));
    ASSERT_TRUE(card.create(anchor, QStringLiteral("Recent folders of this computer and of your cloud documents."),
                            false, scale(), KTooltipCtrl::Card));
    QImage sheet(1300, 200, QImage::Format_ARGB32);
    // A colour that no tip is expected to have makes the cut-away parts stand out on the sheet.
    sheet.fill(qRgb(120, 160, 120));
    QPainter painter(&sheet);
    int x = 4;
    for (const KTooltipCtrl *tip : {&closable, &recommendation, &card}) {
        // Clips to shape() and not to the window's mask, since the card's mask is empty and would
        // clip the whole card away.
        painter.setClipRegion(tip->shape().translated(x, 4));
        painter.drawImage(x, 4, grab(tip->window()));
        // Leaves 8 pixels between tips: the first starts at 4, and if it is 150 wide the next
        // starts at 162.
        x += tip->window()->width() + 8;
    }
    painter.end();
    const QString path = buildPath(QStringLiteral("screenshots/filedialog/tips-%1.png").arg(GetParam()));
    QDir().mkpath(QFileInfo(path).path());
    // The test itself fails only if a tip cannot be created or the sheet cannot be saved; the look
    // is left to whoever opens the picture.
    EXPECT_TRUE(sheet.save(path));
}

INSTANTIATE_TEST_SUITE_P(Scales, TooltipScale, testing::ValuesIn(kScaleDpis));

} // namespace
