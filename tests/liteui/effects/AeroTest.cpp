/*
 * Runs the window effects against a real X server, where each test decides if and when xcompmgr
 * starts. The tests compare what KAeroManager returns with the state it leaves behind: the
 * widget's attributes, the native window's alpha channel and the X properties that xprop reads
 * from outside the process. Refused calls matter as much as granted ones, since a refusal must
 * leave the widget opaque.
 */
#include <support/ChildProcess.h>
#include <support/OwnDisplay.h>
#include <support/Test.h>
#include <support/TestApplication.h>

#include <tavorin/liteui/effects/KAeroManager.h>
#include <tavorin/platform/WindowEffects.h>

#include <QWidget>
#include <QWindow>

#include <optional>

using namespace tavorin::test;

namespace {

constexpr char kBlurProperty[] = "_KDE_NET_WM_BLUR_BEHIND_REGION";

/// The value that xprop shows of a window's property, or "not found.".
QByteArray propertyOf(WId window, const char *name)
{
    return run("xprop", {"-id", QString::number(window), QString::fromLatin1(name)}).output.trimmed();
}

class Aero : public testing::Test
{
protected:
    OwnDisplay display;
    TestApplication application;
    // Empty until a test asks for it, so that the state without a compositor can be checked first.
    // Being last, it is destroyed before the application and the display.
    std::optional<ChildProcess> compositor;

    void startCompositor()
    {
        compositor.emplace("xcompmgr");
        // The process is running before it has taken over compositing, so the tests must wait for
        // the manager to see it. A timeout fails the test but returns only from this helper.
        ASSERT_TRUE(waitFor(&KAeroManager::isCompositionEnabled));
    }
};

// Both attributes have to be set; the tests use this to see that they come and go with the effect.
bool isTranslucent(const QWidget &widget)
{
    return widget.testAttribute(Qt::WA_TranslucentBackground) && widget.testAttribute(Qt::WA_NoSystemBackground);
}

} // namespace

TEST_F(Aero, CompositionFollowsTheCompositor)
{
    QWidget window;
    // Creates the native window now, while nothing composites, so that it has no alpha channel.
    window.winId();
    EXPECT_FALSE(KAeroManager::isCompositionEnabled());
    EXPECT_FALSE(KAeroManager::extendFrameIntoClientArea(&window, QMargins(-1, -1, -1, -1)));
    EXPECT_FALSE(isTranslucent(window));
    EXPECT_FALSE(KAeroManager::extendFrameIntoClientArea(window.winId(), -1, -1, -1, -1));
    EXPECT_FALSE(KAeroManager::extendFrameIntoClientArea(static_cast<QWidget *>(nullptr), 0, 0, 0, 0));

    startCompositor();
    const WId opaque = window.winId();
    // Given a bare id, the call has no widget whose native window could be replaced, so it has to
    // refuse.
    EXPECT_FALSE(KAeroManager::extendFrameIntoClientArea(opaque, -1, -1, -1, -1)) << "It has no alpha channel";
    // The window had its native window already: it gets a new one that can be blended.
    EXPECT_TRUE(KAeroManager::extendFrameIntoClientArea(&window, -1, -1, -1, -1));
    EXPECT_TRUE(isTranslucent(window));
    EXPECT_TRUE(tavorin::platform::hasAlphaChannel(window.winId()));
    // The id is asked for again, because `opaque` names the window that was replaced.
    EXPECT_TRUE(KAeroManager::extendFrameIntoClientArea(window.winId(), -1, -1, -1, -1));

    compositor->killNow();
    ASSERT_TRUE(waitFor([] { return !KAeroManager::isCompositionEnabled(); }));
    // The refusal also takes back what the earlier success had set, down to the alpha channel.
    EXPECT_FALSE(KAeroManager::extendFrameIntoClientArea(&window, 0, 0, 0, 0));
    EXPECT_FALSE(isTranslucent(window));
    EXPECT_FALSE(tavorin::platform::hasAlphaChannel(window.winId()));
}

TEST_F(Aero, AsksForTheBlurOnlyWhereTheCompositorOffersIt)
{
    startCompositor();
    QWidget window;
    // Compositing alone is not enough: xcompmgr does not announce the blur.
    EXPECT_FALSE(KAeroManager::isSupportBlurWindow());
    EXPECT_FALSE(KAeroManager::enableBlurBehindWindow(&window, true));
    EXPECT_FALSE(isTranslucent(window)) << "A failure changes nothing";
    EXPECT_FALSE(KAeroManager::enableBlurBehindWindow(nullptr, true));

    // What a compositor with blur announces.
    ASSERT_EQ(
        run("xprop", {"-root", "-f", "_NET_SUPPORTED", "32a", "-set", "_NET_SUPPORTED", QLatin1String(kBlurProperty)})
            .exitCode,
        0);
    EXPECT_TRUE(KAeroManager::isSupportBlurWindow());
    ASSERT_TRUE(KAeroManager::enableBlurBehindWindow(&window, true));
    EXPECT_TRUE(isTranslucent(window));
    // The property is present with an empty value; the blank that xprop prints after the equals
    // sign is gone through trimmed().
    EXPECT_EQ(propertyOf(window.winId(), kBlurProperty), QByteArray(kBlurProperty) + "(CARDINAL) =");

    ASSERT_TRUE(KAeroManager::enableBlurBehindWindow(&window, false));
    EXPECT_FALSE(isTranslucent(window));
    // Switching off must delete the property, as an empty one would still count as a request.
    EXPECT_TRUE(propertyOf(window.winId(), kBlurProperty).endsWith("not found."));
}

TEST_F(Aero, NamesTheContentsOfARedirectedWindow)
{
    QWidget window;
    window.resize(40, 30);
    window.show();
    // X can name the contents of a window only while it is viewable, so it has to be on the screen
    // first.
    ASSERT_TRUE(waitFor([&] { return window.windowHandle() && window.windowHandle()->isExposed(); }));
    EXPECT_EQ(KAeroManager::getSharedSurfaceHandle(window.winId()), nullptr) << "Nothing redirects it";

    startCompositor();
    void *pixmap = nullptr;
    // Polled, since the windows may be redirected a little after the compositor is first noticed.
    EXPECT_TRUE(waitFor([&] { return (pixmap = KAeroManager::getSharedSurfaceHandle(window.winId())) != nullptr; }));
    EXPECT_EQ(KAeroManager::getSharedSurfaceHandle(0), nullptr);
}

TEST_F(Aero, AnswersNeutrallyWhatTheDesktopDoesNotOffer)
{
    QWidget window;
    // No compositor runs in this test. An invalid rectangle and false are the neutral answers, and
    // the null widget must get the same one as a real widget.
    EXPECT_FALSE(KAeroManager::getWindowSystemButtonRect(&window).isValid());
    EXPECT_FALSE(KAeroManager::getWindowSystemButtonRect(nullptr).isValid());
    qintptr result = 0;
    EXPECT_FALSE(KAeroManager::DwmDefWindowProc(window.winId(), 0, 0, 0, &result));
}
