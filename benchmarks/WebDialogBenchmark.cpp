#include <support/Benchmark.h>
#include <support/Sandbox.h>
#include <support/TestApplication.h>
#include <support/TestFiles.h>

#include <tavorin/jsbridge/KxCommonJsApi.h>
#include <tavorin/webview/KxWebViewContainer.h>
#include <tavorin/webview/widgets/KxCommonWebDialog.h>

#include <QDialog>
#include <QEventLoop>
#include <QFile>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 320;
constexpr int kShadowThickness = 10;
constexpr std::chrono::seconds kPatience{30};
constexpr char kPainted[] = "painted";

/// Says on the console once the frame after the page's load has been drawn: a callback of the next frame runs before
/// that frame is drawn, so the one of the frame after it follows the drawing.
constexpr char kPage[] = R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Share</title>
<style>
body { margin: 0; font: 13px sans-serif; background: #f5f6f8; color: #424242; }
header { padding: 14px 20px; font-size: 16px; background: #ffffff; border-bottom: 1px solid #e3e6eb; }
main { padding: 16px 20px; }
button { background: #417ff9; color: #ffffff; border: 0; border-radius: 4px; padding: 6px 18px; }
</style></head>
<body>
<header>Share the document</header>
<main><p>Anyone with the link can view the document.</p><input value="https://127.0.0.1/d/42"> <button>Copy</button></main>
<script>
%1
window.addEventListener("load", function () {
    requestAnimationFrame(function () { requestAnimationFrame(function () { console.log("painted"); }); });
});
</script>
</body></html>)";

/// A page with QWebChannel makes its channel as its first script.
constexpr char kPeerChannel[] =
    "new QWebChannel(qt.webChannelTransport, function (channel) { window.peer = channel; });";

class Root : public tavorin::KxCommonJsApi
{
public:
    using KxCommonJsApi::KxCommonJsApi;

    QWidget *newWidgetParent() override { return nullptr; }
    tavorin::KxCommonWebDialog *createNewWidget(QWidget *, int, int, bool, bool) override { return nullptr; }

    static KxCommonJsApi *make(KxWebViewContainer *container) { return new Root(container); }
};

class ChromiumDialog : public tavorin::KxCommonWebDialog
{
public:
    ChromiumDialog()
        : KxCommonWebDialog(&Root::make, nullptr, kWidth, kHeight, false, true, kShadowThickness)
    {
    }

protected:
    KxWebViewImplementationType webviewType() override { return KxWebViewImplementationType::Cef; }
};

/// Ends once a page has loaded and said that its first frame is drawn, or fails after a while.
class OpenLoop : public QEventLoop
{
public:
    OpenLoop()
    {
        QTimer::singleShot(kPatience, this, [this] { exit(EXIT_FAILURE); });
    }

    void onLoaded(bool succeeded)
    {
        m_loaded = succeeded;
        finishIfDone();
    }
    void onConsole(const QString &message)
    {
        m_painted = m_painted || message == QLatin1String(kPainted);
        finishIfDone();
    }

private:
    void finishIfDone()
    {
        if (m_loaded && m_painted)
            exit(EXIT_SUCCESS);
    }

    bool m_loaded = false;
    bool m_painted = false;
};

class PeerPage : public QWebEnginePage
{
public:
    PeerPage(OpenLoop &loop, QObject *parent)
        : QWebEnginePage(parent)
        , m_loop(loop)
    {
    }

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &message, int, const QString &) override
    {
        m_loop.onConsole(message);
    }

private:
    OpenLoop &m_loop;
};

QUrl pageUrl(const QString &name, const char *firstScript)
{
    return QUrl::fromLocalFile(tavorin::test::writeFile(
        tavorin::test::scratchPath(name), QString::fromLatin1(kPage).arg(QLatin1String(firstScript)).toUtf8()));
}

void ensureApplication()
{
    if (!QCoreApplication::instance())
        new tavorin::test::TestApplication;
}

/// The dialog is deleted within each turn, as closing deletes ours, so that the next one starts afresh.
void deleteClosed()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void openOurs(benchmark::State &state)
{
    ensureApplication();
    const QUrl url = pageUrl("ours.html", "");
    for (auto _ : state) {
        OpenLoop loop;
        auto *dialog = new ChromiumDialog;
        dialog->init(url.toString());
        KxWebViewContainer *web = dialog->webViewContainer();
        QObject::connect(web, &KxWebViewContainer::consoleMessage, &loop, &OpenLoop::onConsole);
        QObject::connect(web, &KxWebViewContainer::loadFinished, &loop, [&loop, web, url](bool succeeded) {
            if (web->getMainFrameLoadedUrl() == url)
                loop.onLoaded(succeeded);
        });
        dialog->showWindow();
        if (loop.exec() != EXIT_SUCCESS || web->getImplementationType() != KxWebViewImplementationType::Cef)
            state.SkipWithError("The dialog's page did not show in Chromium");
        dialog->close();
        deleteClosed();
    }
}

void openPeer(benchmark::State &state)
{
    ensureApplication();
    const QUrl url = pageUrl("peer.html", kPeerChannel);
    QFile library(":/qtwebchannel/qwebchannel.js");
    if (!library.open(QIODevice::ReadOnly))
        state.SkipWithError("QWebChannel's script is missing");
    QWebEngineScript channelScript;
    channelScript.setSourceCode(QString::fromUtf8(library.readAll()));
    channelScript.setInjectionPoint(QWebEngineScript::DocumentCreation);
    channelScript.setWorldId(QWebEngineScript::MainWorld);

    for (auto _ : state) {
        OpenLoop loop;
        auto *dialog = new QDialog;
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        auto *layout = new QVBoxLayout(dialog);
        layout->setContentsMargins({});
        auto *view = new QWebEngineView(dialog);
        auto *page = new PeerPage(loop, view);
        auto *channel = new QWebChannel(page);
        channel->registerObject("peer", new QObject(page));
        page->setWebChannel(channel);
        page->scripts().insert(channelScript);
        view->setPage(page);
        layout->addWidget(view);
        QObject::connect(page, &QWebEnginePage::loadFinished, &loop, &OpenLoop::onLoaded);
        dialog->resize(kWidth + 2 * kShadowThickness, kHeight + 2 * kShadowThickness);
        page->load(url);
        dialog->show();
        if (loop.exec() != EXIT_SUCCESS)
            state.SkipWithError("The dialog's page did not show");
        dialog->close();
        deleteClosed();
    }
}

} // namespace

TAVORIN_COMPARE("web-dialog-open", openOurs, openPeer);
