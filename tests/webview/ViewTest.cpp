#include "WebTest.h"

#include <tavorin/platform/registry/RegistrySettings.h>

#include <QBuffer>
#include <QSignalSpy>
#include <QWebFrame>
#include <QWebInspector>
#include <QWebPage>
#include <qtestkeyboard.h>

namespace tavorin::test {
namespace {

using View = WebTest;

bool showsInspector(const QWidget *view)
{
    const auto *inspector = view->findChild<QWebInspector *>();
    return inspector && inspector->isVisible();
}

void pressInspectorKey(QWidget *view)
{
    QTest::keyClick(view, Qt::Key_F8, Qt::ControlModifier);
}

TEST(ScaledView, ZoomsOnTopOfTheDisplaysScale)
{
    qputenv("QT_FONT_DPI", "120");
    const TestApplication application;
    TestPage page;
    EXPECT_EQ(page.web().getZoomLevel(), 1.25);
    page.web().setZoomLevel(1.5);
    EXPECT_EQ(page.web().getZoomLevel(), 1.875);
}

TEST_F(View, HidesEachScrollBar)
{
    ASSERT_TRUE(m_page.load(m_server.put("/a.html", "<!doctype html><p style='width: 3000px; height: 3000px'>")));
    const auto bars = [&] {
        return m_page.evaluate(
            "var root = document.documentElement;"
            "(root.clientHeight < innerHeight ? 'x' : '') + (root.clientWidth < innerWidth ? 'y' : '')");
    };
    EXPECT_EQ(bars(), "xy");
    m_web.disableXScrollBar(true);
    EXPECT_EQ(bars(), "y");
    m_web.disableScrollBar(true);
    EXPECT_EQ(bars(), "");
    m_web.disableXScrollBar(false);
    ASSERT_TRUE(m_page.reload());
    EXPECT_EQ(bars(), "x");
}

TEST_F(View, ReportsThePagesIcon)
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::red);
    QBuffer png;
    ASSERT_TRUE(image.save(&png, "PNG"));
    m_server.put("/icon.png", png.data());
    QColor color;
    QObject receiver;
    QObject::connect(&m_web, &KxWebViewContainer::faviconChange, &receiver,
                     [&](const QList<QIcon> &icons) { color = icons.first().pixmap(16).toImage().pixelColor(1, 1); });

    ASSERT_TRUE(m_page.load(m_server.put("/a.html", "<link rel=icon href=icon.png>")));
    EXPECT_TRUE(waitFor([&] { return color == Qt::red; }));
}

TEST_F(View, ShowsAPageObjectOfTheHost)
{
    QObject notAPage;
    m_web.setPage(&notAPage);
    ASSERT_TRUE(m_page.show("<title>own</title>"));

    auto page = std::make_unique<QWebPage>();
    m_web.setPage(page.get());
    m_web.setErrorPage("about:blank");
    const QSignalSpy statuses(&m_web, &KxWebViewContainer::loadFinishedWithCode);
    ASSERT_TRUE(m_page.load(m_server.put("/a.html", "<title>a</title>")));
    EXPECT_EQ(page->mainFrame()->title(), "a");
    EXPECT_EQ(m_page.evaluate("document.title"), "a");
    EXPECT_EQ(statuses.count(), 1);

    page.reset();
    EXPECT_TRUE(m_web.getMainFrameLoadedUrl().isEmpty());
}

TEST_F(View, OpensTheInspectorForTheHostButNotForTheKeyboard)
{
    QWidget *view = m_web.getWebView();
    pressInspectorKey(view);
    EXPECT_FALSE(showsInspector(view));

    m_web.showWebDebugger();
    ASSERT_TRUE(showsInspector(view));
    EXPECT_TRUE(view->findChild<QWebInspector *>()->isWindow());
    m_page.hide();
    EXPECT_FALSE(showsInspector(view));
}

TEST_F(View, TogglesTheInspectorByKeyWhenDebuggingIsOn)
{
    platform::RegistrySettings("HKCU/SOFTWARE/Fennick/Office/6.0/plugins/workhall").setValue("WebDebugger", true);
    m_page.setWindowFlags(Qt::Tool);
    m_page.setVisible(true);
    QWidget *view = m_web.getWebView();

    pressInspectorKey(view);
    ASSERT_TRUE(showsInspector(view));
    EXPECT_FALSE(view->findChild<QWebInspector *>()->isWindow());
    pressInspectorKey(view);
    EXPECT_FALSE(showsInspector(view));
}

} // namespace
} // namespace tavorin::test
