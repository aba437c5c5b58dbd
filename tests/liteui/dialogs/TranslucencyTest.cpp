/*
 * Puts a message dialog and an update box over a grey backdrop on a private X display and judges
 * them by pixels grabbed from the screen, with xcompmgr running and without it. The grabs come
 * from the root window, since that holds the blended result, which a rendering of the widget alone
 * would not show. The tests start or end the compositor process, wait until the platform layer
 * reports the change, then poll the grabs and the windows' masks until they fit.
 */
#include "Dialogs.h"

#include <support/BuildPaths.h>
#include <support/OwnDisplay.h>

#include <tavorin/liteui/dialogs/KLiteMessageContentDlg.h>
#include <tavorin/liteui/dialogs/UpdateFullPacketMsgBox.h>
#include <tavorin/platform/Compositor.h>

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <algorithm>
#include <utility>

using namespace tavorin::test;

namespace {

/// On a display of its own, since the compositor that it starts would reach the windows of other tests.
class Translucency : public testing::Test
{
protected:
    // Members are built in this order and destroyed in reverse. The application connects to the
    // display that it finds when it is built, so the display has to exist before it and outlive
    // it.
    OwnDisplay display;
    TestApplication application;
    ShippedSkin skin;
};

// Grey 128, from which both a shadow, which is darker, and the plain outline of grey 180 can be
// told apart.
constexpr QRgb kBackdrop = 0xff808080;
// Far darker than the drop shadow makes the backdrop.
constexpr int kBlackish = 0x40;
// At 96 dpi, where the test runs.
constexpr int kDialogShadow = 20;
constexpr int kDialogRadius = 8;
constexpr int kBoxRadius = 4;
constexpr int kBoxShadow = 10;
constexpr QRgb kOutline = 0xffb4b4b4;

/// The darkest and the lightest grey in the ring of that thickness round the window, on the screen.
std::pair<int, int> greysAround(const QWidget &window, int thickness)
{
    // For a window at (100, 100) and a thickness of 10 the grab starts at (90, 90), and `inside`
    // then leaves out the window itself. The window must lie at least that far from the screen's
    // edges, or part of the ring is off the screen.
    const QRect ring = window.frameGeometry().adjusted(-thickness, -thickness, thickness, thickness);
    const QImage shot =
        QGuiApplication::primaryScreen()->grabWindow(0, ring.x(), ring.y(), ring.width(), ring.height()).toImage();
    const QRect inside = shot.rect().adjusted(thickness, thickness, -thickness, -thickness);
    int darkest = 255;
    int lightest = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            if (inside.contains(x, y))
                continue;
            darkest = std::min(darkest, qGray(shot.pixel(x, y)));
            lightest = std::max(lightest, qGray(shot.pixel(x, y)));
        }
    }
    return {darkest, lightest};
}

/// Whether the window shows its white body and, around it and in its round corners, nothing near black. The body
/// lies `margin` inside the window.
bool looksRight(const QWidget &window, int margin, int radius)
{
    const QImage shot = QGuiApplication::primaryScreen()
                            ->grabWindow(0, window.x(), window.y(), window.width(), window.height())
                            .toImage();
    const QRect body = shot.rect().adjusted(margin, margin, -margin, -margin);
    // With a margin of 20 and a radius of 8 this reads row 28, the first below the round corners.
    // A screen that still shows the grey backdrop fails here, instead of passing because nothing
    // on it is black.
    if (shot.pixel(body.center().x(), body.top() + radius) != 0xffffffff)
        return false;
    const QRect inner = body.adjusted(radius, radius, -radius, -radius);
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            // In a dialog 400 pixels wide the body spans columns 20 to 379 and `inner` 28 to 371.
            // Pixel (22, 25) is left of `inner` and above it, so it counts as a corner. Halfway
            // down, column 22 is merely left of it and may hold dark content.
            const bool edge = !body.contains(x, y)
                || ((x < inner.left() || x > inner.right()) && (y < inner.top() || y > inner.bottom()));
            if (edge && qGray(shot.pixel(x, y)) < kBlackish)
                return false;
        }
    }
    return true;
}

/// Grey behind the windows, where the screen is black.
struct Backdrop : QWidget
{
    Backdrop()
    {
        QPalette palette;
        palette.setColor(QPalette::Window, QColor(kBackdrop));
        setPalette(palette);
        setAutoFillBackground(true);
        setGeometry(0, 0, 800, 600);
        show();
        // ASSERT_TRUE returns from the function, which a constructor does not allow, so a failure
        // is recorded here and the test goes on.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(this));
    }
};

TEST_F(Translucency, ShowsNothingBlackWithOrWithoutACompositor)
{
    // Shown before the windows under test, so that they are stacked above it.
    const Backdrop backdrop;

    std::unique_ptr<ChildProcess> compositor;
    // The bare pass comes first, because the compositor outlives the pass that starts it.
    for (const bool composited : {false, true}) {
        if (composited) {
            compositor = std::make_unique<ChildProcess>("xcompmgr");
            ASSERT_TRUE(waitFor([] { return tavorin::platform::hasCompositor(); }));
        }

        KLiteMessageContentDlg dialog;
        dialog.setContentTitle("Title");
        dialog.move(100, 100);
        dialog.showDlg();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        // An exposed window may not have its pixels on the screen yet, hence the polling. The
        // margin is 20 because the dialog draws its shadow inside its own window; the box below
        // has none.
        EXPECT_TRUE(waitFor([&] { return looksRight(dialog, kDialogShadow, kDialogRadius); })) << composited;
        // Without blending the corners must be cut off by a mask; with it they are transparent and
        // no mask may remain.
        EXPECT_EQ(dialog.mask().isEmpty(), composited);
        // The box takes the same place, and the grabs would otherwise pick up the dialog.
        dialog.hide();

        UpdateFullPacketMsgBox box;
        box.move(100, 100);
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
        EXPECT_TRUE(waitFor([&] { return looksRight(box, 0, kBoxRadius); })) << composited;
        EXPECT_EQ(box.mask().isEmpty(), composited);
        // Its shadow is a window of its own, which shows only where it can blend, and else is a grey outline.
        const auto shadowShows = [&] {
            const auto [darkest, lightest] = greysAround(box, kBoxShadow);
            // With a compositor the shadow must darken part of the ring and fade out to the
            // untouched 128 within 10 pixels. Without one the outline of 180 is lighter than the
            // backdrop, so only the absence of black is checked.
            return darkest >= kBlackish && (!composited || (lightest == qGray(kBackdrop) && darkest < lightest));
        };
        EXPECT_TRUE(waitFor(shadowShows)) << composited;
        const QRect place = box.frameGeometry();
        EXPECT_TRUE(waitFor([&] {
            const QImage edge =
                QGuiApplication::primaryScreen()->grabWindow(0, place.left() - 1, place.center().y(), 1, 1).toImage();
            return composited ? qGray(edge.pixel(0, 0)) < qGray(kBackdrop) : edge.pixel(0, 0) == kOutline;
        })) << composited;
        const QString picture = buildPath(QStringLiteral("screenshots/liteui/update-box-%1.png")
                                              .arg(QLatin1String(composited ? "composited" : "bare")));
        QDir().mkpath(QFileInfo(picture).path());
        EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0, 0, 0, 800, 600).save(picture));
    }
}

TEST_F(Translucency, FollowsACompositorThatStopsOrStartsWhileShown)
{
    const Backdrop backdrop;
    auto compositor = std::make_unique<ChildProcess>("xcompmgr");
    ASSERT_TRUE(waitFor([] { return tavorin::platform::hasCompositor(); }));
    KLiteMessageContentDlg dialog;
    dialog.setContentTitle("Title");
    dialog.move(100, 100);
    dialog.showDlg();
    UpdateFullPacketMsgBox box;
    // Both windows show at once here, and looksRight() reads the screen, so they must not overlap.
    box.move(100, 350);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog) && QTest::qWaitForWindowExposed(&box));
    ASSERT_TRUE(
        waitFor([&] { return looksRight(dialog, kDialogShadow, kDialogRadius) && looksRight(box, 0, kBoxRadius); }));

    // Nothing moves or shows again: the windows follow by themselves.
    compositor.reset();
    ASSERT_TRUE(waitFor([] { return !tavorin::platform::hasCompositor(); }));
    // The look and the mask are polled together, since the compositor's end can be noticed here
    // before the windows have reacted to it.
    EXPECT_TRUE(waitFor([&] { return looksRight(dialog, kDialogShadow, kDialogRadius) && !dialog.mask().isEmpty(); }));
    EXPECT_TRUE(waitFor([&] { return looksRight(box, 0, kBoxRadius) && !box.mask().isEmpty(); }));

    compositor = std::make_unique<ChildProcess>("xcompmgr");
    EXPECT_TRUE(waitFor([&] { return dialog.mask().isEmpty() && box.mask().isEmpty(); }));
}

} // namespace
