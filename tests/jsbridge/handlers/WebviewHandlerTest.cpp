#include "CallingPage.h"

#include <support/ChildProcess.h>
#include <support/OwnDisplay.h>
#include <support/TestApplication.h>
#include <support/TestFiles.h>
#include <support/Wait.h>

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QScreen>
#include <QUrl>
#include <QWindow>

using namespace tavorin::test;

namespace {

const QString kUmlauts = QStringLiteral("zwölf");

// Reads the back end's drag areas, which only its subclasses may.
struct DragAreas : KxAbstractWebViewContainer
{
    using KxAbstractWebViewContainer::dragAreas;
};

QString base64(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toBase64());
}

TEST(WebviewHandler, WritesTheClipboardAndReadsItBackInBase64)
{
    // The clipboard is the display's: tests that share one would change it.
    const OwnDisplay display;
    TestApplication application;
    CallingPage page;
    ASSERT_TRUE(page.open({}));

    // A later entry of a kind replaces the earlier one; an entry that is no object counts for nothing.
    EXPECT_EQ(page.answersTo("call('webview.setClipboardData', {dataArray: [{type: 'text/plain', data: 'first'}, 7, {},"
                             "{type: 'text/plain', data: 'zwölf'}, {type: 'application/json', data: '{\"a\":1}'}]})"),
              R"([{"callstatus":"ok"}])");
    const QMimeData *stored = QApplication::clipboard()->mimeData();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->text(), kUmlauts);
    EXPECT_EQ(stored->data("application/json"), R"({"a":1})");
    EXPECT_EQ(page.answersTo("call('webview.getClipboardData')"),
              QString(R"([{"callstatus":"ok","dataArray":[{"data":"%1","type":"text/plain"}]}])")
                  .arg(base64(kUmlauts.toUtf8())));

    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(QColor(10, 20, 30));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    page.answersTo(QString("call('webview.setClipboardData', {dataArray: [{type: 'image/base64', data: '%1'},"
                           "{type: 'text/html', data: '<b>x</b>'}]})")
                       .arg(base64(png)));
    const QString answer = page.answersTo("call('webview.getClipboardData')");
    ASSERT_TRUE(page.evaluate(QString("var got = %1[0].dataArray;"
                                      "got.length == 2 && got[0].type == 'text/html' && got[1].type == 'image/base64'")
                                  .arg(answer))
                    .toBool())
        << answer.toStdString();
    EXPECT_EQ(QByteArray::fromBase64(page.evaluate("got[0].data").toByteArray()), "<b>x</b>");
    const QImage back = QImage::fromData(QByteArray::fromBase64(page.evaluate("got[1].data").toByteArray()), "PNG");
    EXPECT_EQ(back.convertToFormat(QImage::Format_ARGB32), image);

    // A picture that a few bytes describe, larger than any screen, is not made.
    const QByteArray svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="9000" height="9000"/>)";
    page.answersTo(QString("call('webview.setClipboardData', {dataArray: [{type: 'image/base64', data: '%1'}]})")
                       .arg(base64(svg)));
    ASSERT_TRUE(QApplication::clipboard()->mimeData());
    EXPECT_TRUE(qvariant_cast<QImage>(QApplication::clipboard()->mimeData()->imageData()).isNull());

    // No entries leave the clipboard empty.
    EXPECT_EQ(page.answersTo("call('webview.setClipboardData', {}); call('webview.getClipboardData')"),
              R"([{"callstatus":"ok"},{"callstatus":"ok","dataArray":[]}])");
}

TEST(WebviewHandler, ActsOnTheViewAndItsWindow)
{
    TestApplication application;
    CallingPage page;
    ASSERT_TRUE(page.open({}));
    const QList<QRect> &areas = (page.web().getPrivate()->*(&DragAreas::dragAreas))();

    // Numbers that no widget can have are cut to those that it can, whose sums stay numbers.
    page.answersTo("call('webview.addDragArea', {left: 5, top: 6, width: 7, height: 8});"
                   "call('webview.addDragArea', {width: 30, height: 40});"
                   "call('webview.addDragArea', {left: 2147483647, top: -1e12, width: 2147483647, height: 1})");
    EXPECT_EQ(areas,
              (QList<QRect>{{5, 6, 7, 8}, {0, 0, 30, 40}, {QWIDGETSIZE_MAX, -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX, 1}}));
    // Only a call that asks for it gets the bare default answer.
    EXPECT_EQ(page.answersTo("call('webview.clearDragArea')"), "[]");
    EXPECT_TRUE(areas.isEmpty());

    QWidget *window = page.web().getWebView()->window();
    ASSERT_TRUE(window->isVisible());
    page.answersTo("call('webview.close')");
    EXPECT_FALSE(window->isVisible());
}

/// A page of the test's own display, with a window manager, which alone can minimise, maximise and make full screen.
class WebviewWindow : private OwnDisplay, public testing::TestWithParam<KxWebViewImplementationType>
{
protected:
    void SetUp() override
    {
        // It counts its loads in the name of its window, which outlives a reload.
        const QString file = scratchPath("page.html");
        writeFile(file, "<script>window.name = String(Number(window.name || 0) + 1)</script>");
        page.emplace(GetParam());
        root = new KxWebViewAsynJSObject(&page->web(), &page->web());
        ASSERT_TRUE(page->load(QUrl::fromLocalFile(file).toString()));
        window = page->web().getWebView()->window();
        ASSERT_TRUE(waitFor([this] { return window->windowHandle()->isExposed(); }));
    }

    /// Calls a method of "common.webview" as a page does, without waiting.
    void call(const char *method, const char *params = "{}")
    {
        root->fromJSAsynCall(QStringLiteral(R"({"method": "common.webview.%1", "params": %2})")
                                 .arg(QLatin1String(method), QLatin1String(params)));
    }

    [[nodiscard]] bool fillsTheScreen() const { return window->geometry() == window->screen()->geometry(); }

    TestApplication application;
    const WindowManager windowManager;
    std::optional<TestPage> page;
    KxWebViewAsynJSObject *root = nullptr;
    QWidget *window = nullptr;
};

TEST_P(WebviewWindow, RefreshesMaximisesAndMinimisesTheWindow)
{
    call("refresh");
    EXPECT_TRUE(page->waitFor("window.name == '2'"));

    call("maximize");
    ASSERT_TRUE(waitFor([this] { return window->frameGeometry().width() == window->screen()->geometry().width(); }));
    EXPECT_TRUE(window->isMaximized());
    EXPECT_FALSE(fillsTheScreen());

    call("minimize");
    EXPECT_TRUE(waitFor([this] { return !window->windowHandle()->isExposed(); }));
    EXPECT_TRUE(window->isMinimized());
}

TEST_P(WebviewWindow, FullScreenIsLeftWithoutAFlag)
{
    call("setFullScreen", "{\"fullScreen\": true}");
    if (GetParam() == KxWebViewImplementationType::QtWebKit) {
        // The engine has no full-screen mode: the call does nothing, as a later call shows.
        call("refresh");
        EXPECT_TRUE(page->waitFor("window.name == '2'"));
        EXPECT_FALSE(window->isFullScreen());
        return;
    }
    ASSERT_TRUE(waitFor([this] { return fillsTheScreen(); }));
    EXPECT_TRUE(window->isFullScreen());
    call("setFullScreen");
    EXPECT_TRUE(waitFor([this] { return !window->isFullScreen() && !fillsTheScreen(); }));
}

INSTANTIATE_TEST_SUITE_P(Engines, WebviewWindow,
                         testing::Values(KxWebViewImplementationType::QtWebKit, KxWebViewImplementationType::Cef),
                         [](const auto &info) {
                             return info.param == KxWebViewImplementationType::Cef ? "Chromium" : "WebKit";
                         });

} // namespace
