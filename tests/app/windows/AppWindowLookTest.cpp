#include <support/BuildPaths.h>
#include <support/ChildProcess.h>
#include <support/OwnDisplay.h>
#include <support/Test.h>
#include <support/TestApplication.h>

#include <tavorin/app/KAppShadowBorder.h>
#include <tavorin/app/windows/KAppLoadFailedWindow.h>
#include <tavorin/app/windows/KAppLoadingWindow.h>
#include <tavorin/app/windows/KLoadingTipsLiteUI.h>
#include <tavorin/platform/Compositor.h>

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTest>

#include <memory>

using namespace tavorin::test;

namespace {

constexpr QRgb kBackdrop = 0xff808080;
// Far darker than any shade that these windows cast or are.
constexpr int kBlackish = 0x40;
// The shadow's thickness at 96 dpi, where the test runs.
constexpr int kShadow = 10;

/// The failure window without its timer, which would close it while it is looked at.
class FailedLook : public KAppLoadFailedWidget
{
public:
    FailedLook()
    {
        m_message = QStringLiteral("Network exception, Notes failed to load");
        initUI();
    }
};

/// What the screen shows of the window and the width of a shadow round it.
QImage onScreen(const QWidget &window)
{
    const QRect area = window.frameGeometry().adjusted(-kShadow, -kShadow, kShadow, kShadow);
    return QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
}

/// Leaves out `inside`, where the text is.
bool hasNothingBlack(const QImage &shot, const QRect &inside = {})
{
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            if (!inside.contains(x, y) && qGray(shot.pixel(x, y)) < kBlackish)
                return false;
        }
    }
    return true;
}

/// Under a compositor the white body casts a shadow; without one, where there is none, a line marks its edge.
bool showsItsEdge(const QWidget &window, bool composited)
{
    const QImage shot = onScreen(window);
    const int middle = shot.height() / 2;
    const QRgb body = shot.pixel(kShadow + 2, middle);
    const QRgb edge = shot.pixel(kShadow, middle);
    const QRgb outside = shot.pixel(kShadow - 1, middle);
    const bool edged = composited ? qGray(outside) < qGray(kBackdrop) : edge != body && outside == kBackdrop;
    // The corners and the margins round the content.
    const QRect content = shot.rect().adjusted(2 * kShadow, 2 * kShadow, -2 * kShadow, -2 * kShadow);
    return body == 0xffffffff && edged && hasNothingBlack(shot, content);
}

class AppWindowLook : public testing::Test
{
protected:
    AppWindowLook()
    {
        QPalette palette;
        palette.setColor(QPalette::Window, QColor(kBackdrop));
        backdrop.setPalette(palette);
        backdrop.setAutoFillBackground(true);
        backdrop.setGeometry(0, 0, 800, 600);
        backdrop.show();
    }

    OwnDisplay display;
    TestApplication application;
    QWidget backdrop;
};

TEST_F(AppWindowLook, IsRightWithOrWithoutACompositor)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&backdrop));
    std::unique_ptr<ChildProcess> compositor;
    for (const bool composited : {false, true}) {
        if (composited) {
            compositor = std::make_unique<ChildProcess>("xcompmgr");
            ASSERT_TRUE(waitFor([] { return tavorin::platform::hasCompositor(); }));
        }

        const QPointer<KAppLoadingWindow> loading = new KAppLoadingWindow(nullptr, nullptr);
        loading->move(100, 100);
        loading->show();
        FailedLook failed;
        failed.move(100, 300);
        failed.show();
        for (QWidget *window : {static_cast<QWidget *>(loading.data()), static_cast<QWidget *>(&failed)}) {
            ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
            const auto *shadow = window->findChild<KAppShadowBorder *>();
            ASSERT_TRUE(shadow);
            EXPECT_EQ(shadow->borderThickness(), kShadow);
            EXPECT_TRUE(waitFor([&] { return showsItsEdge(*window, composited); }))
                << window->metaObject()->className() << " composited: " << composited;
        }
        loading->close();

        // Its body is a translucent shade: without a compositor an opaque one, as it would fall on the windows.
        KLoadingTipsLiteUI tip(nullptr);
        tip.move(100, 450);
        tip.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&tip));
        EXPECT_TRUE(waitFor([&] { return hasNothingBlack(onScreen(tip)); })) << "composited: " << composited;
        EXPECT_EQ(tip.mask().isEmpty(), composited);
    }
}

TEST_F(AppWindowLook, FollowsACompositorThatStops)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&backdrop));
    auto compositor = std::make_unique<ChildProcess>("xcompmgr");
    ASSERT_TRUE(waitFor([] { return tavorin::platform::hasCompositor(); }));
    FailedLook failed;
    failed.move(100, 300);
    failed.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&failed));
    KLoadingTipsLiteUI tip(nullptr);
    tip.move(100, 450);
    tip.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tip));
    ASSERT_TRUE(waitFor([&] { return showsItsEdge(failed, true) && hasNothingBlack(onScreen(tip)); }));

    // Nothing moves or shows anew: the windows turn opaque by themselves, the failure window with its line.
    compositor->killNow();
    ASSERT_TRUE(waitFor([] { return !tavorin::platform::hasCompositor(); }));
    EXPECT_TRUE(waitFor([&] { return showsItsEdge(failed, false); }));
    EXPECT_TRUE(waitFor([&] { return hasNothingBlack(onScreen(tip)); }));
    const QString picture = buildPath(QStringLiteral("screenshots/app/windows-compositor-stopped.png"));
    QDir().mkpath(QFileInfo(picture).path());
    EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0, 0, 0, 500, 550).save(picture));
}

} // namespace
