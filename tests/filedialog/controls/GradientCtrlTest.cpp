/*
 * Tests the banner KGradientCtrl: which frames it paints, how it continues a backdrop, how an
 * edited text is committed and how it fades when hidden. The fixture writes strips of plain
 * colours, builds the banner as a child of the window and shows it, so a single pixel tells the
 * state of the background or of the close button. Hiding it puts a picture in its place that
 * fades, and a signal follows at the end. A second fixture saves all three states at several
 * scales.
 */
#include "ControlTest.h"

#include <tavorin/filedialog/controls/DrawControl.h>
#include <tavorin/filedialog/controls/KGradientCtrl.h>

#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>

using namespace tavorin::test;
using namespace tavorin::filedialog;

namespace {

// The banner's strips run normal, hover, pressed; setUpBanner() and the sheet at the end rely on
// this order.
constexpr QRgb kNormal = qRgb(230, 236, 246);
constexpr QRgb kHover = qRgb(90, 130, 184);
constexpr QRgb kPressed = qRgb(60, 96, 150);
constexpr QRgb kCloseNormal = qRgb(200, 60, 60);
constexpr QRgb kCloseHover = qRgb(250, 120, 0);
constexpr QRgb kIcon = qRgb(40, 160, 80);
constexpr QRgb kBackdrop = qRgb(250, 230, 120);
constexpr QSize kBannerSize(400, 50);
constexpr int kBannerTop = 60;
// Where only the background shows: left of the icon.
constexpr QPoint kBackgroundSpot(10, 45);

class GradientCtrl : public ControlTest
{
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        setUpBanner();
    }

    // A count of 2 keeps normal and hover and drops pressed. The icon strip gets the same count,
    // as one number is passed for both.
    void setUpBanner(int frameCount = 3)
    {
        QList<QRgb> frames{kNormal, kHover, kPressed};
        frames = frames.mid(0, frameCount);
        background = writeStrip("banner_bg.png", frames, {40, 50});
        close = writeStrip("banner_close.png", {kCloseNormal, kCloseHover}, {12, 12});
        icon = writeStrip("banner_icon.png", QVector<QRgb>(frameCount, kIcon).toList(), {20, 20});
        // The fixture owns the banner although the window is its parent. Members of this class go
        // before those of its base, so the banner is destroyed first and takes itself off the
        // window's list of children.
        banner.emplace(&*window);
        ASSERT_TRUE(banner->setImages(background, close, icon, frameCount));
        banner->setScale(true, scale());
        banner->setText(QStringLiteral("Team documents"));
        banner->setGeometry(0, int(kBannerTop * scale()), int(kBannerSize.width() * scale()),
                            int(kBannerSize.height() * scale()));
        show();
    }

    [[nodiscard]] QRgb pixel(QPoint at) { return grab(&*banner).pixel(at); }
    [[nodiscard]] QRgb closePixel() { return pixel(banner->closeButtonRect().center()); }

    QString background;
    QString close;
    QString icon;
    std::optional<KGradientCtrl> banner;
};

TEST_F(GradientCtrl, PaintsTheFrameOfTheStateAndTheCloseButtonWhenHoveredOrAsked)
{
    struct Case
    {
        KGradientCtrl::State state;
        bool held;
        bool closeHover;
        bool closeShown;
        QRgb background;
        std::optional<QRgb> close; // none: the background shows there
    };
    // All four settings are written in each round, so no case inherits anything from the one
    // before. In the last case the close button is asked for without any hover and appears in its
    // hover colour.
    for (const Case &c : {
             Case{KGradientCtrl::Normal, false, false, false, kNormal, std::nullopt},
             Case{KGradientCtrl::Hover, false, false, false, kHover, kCloseNormal},
             Case{KGradientCtrl::Pressed, false, false, false, kPressed, kCloseNormal},
             Case{KGradientCtrl::Normal, true, false, false, kPressed, kCloseNormal}, // held is pressed
             Case{KGradientCtrl::Hover, false, true, false, kHover, kCloseHover},
             Case{KGradientCtrl::Normal, false, false, true, kNormal, kCloseHover},
         }) {
        SCOPED_TRACE(testing::Message() << c.state << c.held << c.closeHover << c.closeShown);
        banner->setState(c.state);
        banner->setHeld(c.held);
        banner->setCloseHover(c.closeHover);
        banner->setCloseShown(c.closeShown);
        EXPECT_EQ(pixel(kBackgroundSpot), c.background);
        EXPECT_EQ(closePixel(), c.close.value_or(c.background));
    }
}

TEST_F(GradientCtrl, ClampsThePressedFrameToAShortStrip)
{
    // The old banner goes before its strips are written again with two frames. Pressed would be
    // index 2, one past the end, and must become index 1, the hover frame.
    banner.reset();
    setUpBanner(2);
    banner->setState(KGradientCtrl::Pressed);
    EXPECT_EQ(pixel(kBackgroundSpot), kHover);
}

TEST_F(GradientCtrl, ContinuesTheBackdropOnlyWhereItLiesWithinIt)
{
    // The backdrop covers the parent's first 100 rows and the banner starts at 60, so 100 - 60 =
    // 40 of its rows fall within it.
    QImage backdrop(int(kBannerSize.width() * scale()), int(100 * scale()), QImage::Format_ARGB32);
    backdrop.fill(kBackdrop);
    banner->setBackdrop(backdrop);
    // From the parent's top 100 down: the banner's first 40 rows.
    EXPECT_EQ(pixel({10, int(39 * scale())}), kBackdrop);
    EXPECT_EQ(pixel({10, int(41 * scale())}), kNormal);
    // From 120 on, the banner lies wholly below the backdrop's 100 rows, so even its top shows its
    // own frame.
    banner->move(0, int(120 * scale()));
    EXPECT_EQ(pixel({10, 1}), kNormal);
}

TEST_F(GradientCtrl, CommitsAnEditedTextButKeepsTheOldForAnEmptyOne)
{
    QSignalSpy changed(&*banner, &KGradientCtrl::customControlsChanged);
    QLineEdit *editor = banner->editor();
    EXPECT_FALSE(banner->commitEdit(&*window)) << "no edit under way";

    editor->show();
    editor->setFocus();
    // The argument is the widget that takes the input. Only input elsewhere ends an edit, and the
    // return value tells whether one was ended.
    EXPECT_FALSE(banner->commitEdit(editor)) << "the editor itself takes the input";
    editor->clear();
    // True means that the edit ended, not that the text changed: an empty editor closes too, but
    // the old text stays and no signal is sent.
    EXPECT_TRUE(banner->commitEdit(&*window));
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(banner->text(), QStringLiteral("Team documents"));
    EXPECT_EQ(changed.count(), 0);

    editor->show();
    editor->setFocus();
    QTest::keyClicks(editor, QStringLiteral("Reports of <b>2026</b>"));
    EXPECT_TRUE(banner->commitEdit(&*window));
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(banner->text(), QStringLiteral("Reports of <b>2026</b>"));
    // The tip shows the markup as text.
    QTextDocument tip;
    tip.setHtml(banner->toolTip());
    EXPECT_EQ(tip.toPlainText(), banner->text());
    // One signal for two finished edits, as only the second changed the text.
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(GradientCtrl, FadesOutInAboutHalfASecondAndThenTellsTheDialog)
{
    QSignalSpy faded(&*banner, &KGradientCtrl::fadedOut);
    QElapsedTimer clock;
    clock.start();
    banner->hide();
    EXPECT_FALSE(banner->isVisible());
    QWidget *fade = nullptr;
    // The banner itself is invisible at once. What fades is another direct child of the window,
    // found here as the visible one that is not the banner.
    for (QWidget *child : window->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (child != &*banner && child->isVisible())
            fade = child;
    ASSERT_TRUE(fade);
    EXPECT_EQ(fade->geometry(), banner->geometry());
    QTest::qWait(200);
    // Part way: the banner shows fainter over the window's white, never darker than it was.
    const QImage partWay = grab(&*window).copy(banner->geometry());
    // Red starts at 230 and rises towards the window's 255, so a value from 230 to 254 is part of
    // the way. The picture is taken from the window, since the banner alone would not show the
    // blending.
    EXPECT_GT(qRed(partWay.pixel(kBackgroundSpot)), qRed(kNormal) - 1);
    EXPECT_LT(qRed(partWay.pixel(kBackgroundSpot)), 255);
    saveScreenshot(QStringLiteral("banner-fading"));
    ASSERT_TRUE(faded.wait(2000));
    // The limit lies below the half second, which leaves room for the timer's steps yet excludes a
    // fade that ends at once.
    EXPECT_GE(clock.elapsed(), 400);
    EXPECT_EQ(faded.count(), 1);
    EXPECT_EQ(faded.at(0).at(0).value<KGradientCtrl *>(), &*banner);
    EXPECT_FALSE(banner->editor());
    // Waits on to see that the signal is not sent a second time.
    QTest::qWait(200);
    EXPECT_EQ(faded.count(), 1);
}

TEST_F(GradientCtrl, ABannerDeletedWhileItFadesTakesItsPictureAlong)
{
    const int before = window->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly).size();
    banner->hide();
    banner.reset();
    QTest::qWait(100);
    // One child less is the banner itself. If the fading picture had stayed behind, the count
    // would equal the one before.
    EXPECT_EQ(window->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly).size(), before - 1);
}

class GradientCtrlScale : public GradientCtrl, public testing::WithParamInterface<int>
{
protected:
    // Calls the two steps directly, because GradientCtrl::SetUp() would begin with
    // ControlTest::SetUp() instead of the parameter's scale.
    void SetUp() override
    {
        setUpAt(GetParam());
        setUpBanner();
    }
};

TEST_P(GradientCtrlScale, LooksRight)
{
    QFont font = controlFont("KGradientCtrl", false, scale());
    banner->setTextFont(font);
    banner->setTextColor(qRgb(0x42, 0x42, 0x42));
    banner->setText(QStringLiteral("Team documents of the design group, shared with everyone in the company"));
    // A new QImage has undefined pixels. Its height is exactly three banners and each state is
    // drawn at its own index, at 0, 1 and 2 heights, so nothing stays unpainted.
    QImage sheet(banner->width(), banner->height() * 3, QImage::Format_ARGB32);
    QPainter painter(&sheet);
    for (const auto state : {KGradientCtrl::Normal, KGradientCtrl::Hover, KGradientCtrl::Pressed}) {
        banner->setState(state);
        painter.drawImage(0, banner->height() * int(state), grab(&*banner));
    }
    // The painter is ended before the sheet is saved, so that all drawing has reached the image
    // and nothing still paints on it.
    painter.end();
    const QString path = buildPath(QStringLiteral("screenshots/filedialog/banner-%1.png").arg(GetParam()));
    QDir().mkpath(QFileInfo(path).path());
    EXPECT_TRUE(sheet.save(path));
    // The last state, pressed, shows the close button.
    EXPECT_EQ(pixel(banner->closeButtonRect().center()), kCloseNormal);
}

INSTANTIATE_TEST_SUITE_P(Scales, GradientCtrlScale, testing::ValuesIn(kScaleDpis));

} // namespace
