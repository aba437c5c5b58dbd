#include <support/OwnDisplay.h>
#include <support/Test.h>
#include <support/TestApplication.h>

#include <tavorin/platform/WindowState.h>

#include <QTest>
#include <QWidget>

using namespace tavorin::test;

namespace {

QByteArray windowState(const QWidget &window)
{
    return run(QStringLiteral("xprop"), {"-id", QString::number(window.winId()), "_NET_WM_STATE"}).output;
}

} // namespace

TEST(WindowState, AWithdrawnWindowComesBackWithoutTheHiddenMarkThatAWindowManagerLeftOnIt)
{
    const OwnDisplay display;
    const TestApplication application;
    QWidget window;
    window.setGeometry(100, 100, 200, 150);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.hide();
    // As a window manager leaves it on a window that it minimised with its owner.
    ASSERT_EQ(run(QStringLiteral("xprop"),
                  {"-id", QString::number(window.winId()), "-f", "_NET_WM_STATE", "32a", "-set", "_NET_WM_STATE",
                   "_NET_WM_STATE_HIDDEN"})
                  .exitCode,
              0);
    ASSERT_TRUE(windowState(window).contains("_NET_WM_STATE_HIDDEN"));

    tavorin::platform::clearWithdrawnState(window.winId());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_FALSE(windowState(window).contains("_NET_WM_STATE_HIDDEN")) << windowState(window).constData();
}
