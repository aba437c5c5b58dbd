#include <support/Benchmark.h>
#include <support/PageLoop.h>
#include <support/TestApplication.h>
#include <support/web/TestPage.h>

#include <tavorin/jsbridge/KxWebViewAsynJSObject.h>

#include <QWebFrame>
#include <QWebView>

namespace {

/// Each answer starts the next call. Both sides get the same calls and send the same answers.
constexpr char kPage[] = R"(<script>
var callsLeft = 0;
function start() { callsLeft = 5000; next(); }
function next() {
    external.fromJSAsynCall(JSON.stringify(
        {method: "common.event.removeEventListener", params: {eventName: "saved"}, callback: "onAnswer"}));
}
function onAnswer(text) {
    if (JSON.parse(text).removedCount !== 0)
        loop.finish(false);
    else if (--callsLeft > 0)
        next();
    else
        loop.finish(true);
}
</script>)";

/// The least that QtWebKit needs: it reads nothing of the call, and its answer is ready-made.
class BareSlot : public QObject
{
    Q_OBJECT

public:
    BareSlot(QObject *parent, KxWebViewContainer *web)
        : QObject(parent)
        , m_frame(static_cast<QWebView *>(web->getWebView())->page()->mainFrame())
    {
    }

public Q_SLOTS:
    void fromJSAsynCall(const QString &)
    {
        const auto answer = [this] {
            m_frame->evaluateJavaScript(QStringLiteral(R"(onAnswer('{"callstatus":"ok","removedCount":0}'))"));
        };
        QMetaObject::invokeMethod(this, answer, Qt::QueuedConnection);
    }

private:
    QWebFrame *m_frame;
};

/// QtWebKit holds on to the first application object that it sees, so all runs share one that never ends.
void ensureApplication()
{
    if (!QCoreApplication::instance())
        new tavorin::test::TestApplication;
}

template<typename Root>
void callInTurn(benchmark::State &state)
{
    ensureApplication();
    PageLoop loop;
    tavorin::test::TestPage page;
    page.web().setJavaScriptObject("external", new Root(&page.web(), &page.web()));
    page.web().setJavaScriptObject("loop", &loop);
    if (!page.show(kPage))
        state.SkipWithError("The page did not load");

    for (auto _ : state) {
        page.web().executeJavaScript("start()");
        if (loop.exec() != EXIT_SUCCESS)
            state.SkipWithError("The page got a wrong answer");
    }
}

} // namespace

TAVORIN_COMPARE("bridge-call", callInTurn<KxWebViewAsynJSObject>, callInTurn<BareSlot>);

#include "BridgeCallBenchmark.moc"
