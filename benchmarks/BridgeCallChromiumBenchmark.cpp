/*
 * Times chains of calls from a Chromium page into C++, once through a KxCommonJsApi object and
 * once through a bare QWebChannel. Both sides load the same page template and differ in how next()
 * sends a call and how its answer comes back. An iteration starts the chain in the page and then
 * blocks in an event loop until the page logs a line that begins with "finished:". The console is
 * how the page reports its result, so it must be wired to the loop before the page loads.
 */
#include <support/Benchmark.h>
#include <support/TestApplication.h>
#include <support/web/TestPage.h>

#include <tavorin/jsbridge/KxCommonJsApi.h>

#include <QEventLoop>
#include <QFile>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>

namespace {

// Calls in one iteration. The next call leaves only when the previous answer has been checked, so
// an iteration measures 2000 round trips in a row, not calls in parallel.
constexpr int kCalls = 2000;
constexpr char kAnswer[] = R"({"callstatus":"ok","removedCount":0})";

/// Each answer starts the next call, and the last one tells the console. Both pages make the same calls and check the
/// same answers; ours go through the bridge, the peer's through a bare QWebChannel object.
constexpr char kPage[] = R"(<script>
var callsLeft = 0;
var call = JSON.stringify({method: "common.event.removeEventListener", params: {eventName: "saved"},
                           callback: "onAnswer"});
function start() { callsLeft = %1; next(); }
function finish(succeeded) { console.log("finished:" + succeeded); }
function check(answer) {
    if (JSON.parse(answer).removedCount !== 0)
        finish(false);
    else if (--callsLeft > 0)
        next();
    else
        finish(true);
}
%2
</script>)";

// This side sends and receives Base64, so the cost of btoa() and atob() is part of the measured
// time. onAnswer is the name that the call's "callback" member gives.
constexpr char kOurCalls[] = R"(
function next() { external.jsAsynCall(btoa(call)); }
function onAnswer(text) { check(atob(text)); })";

// The channel hands over its objects asynchronously. The page therefore logs "finished:ready" once
// peer is set, as next() would fail on null before that.
constexpr char kPeerCalls[] = R"(
var peer = null;
new QWebChannel(qt.webChannelTransport, function (channel) { peer = channel.objects.peer; finish("ready"); });
function next() { peer.call(call, check); })";

// Offers no widgets: both overrides return null, so whoever asks for a parent or a dialog gets
// none.
class Root : public tavorin::KxCommonJsApi
{
public:
    using KxCommonJsApi::KxCommonJsApi;

    QWidget *newWidgetParent() override { return nullptr; }
    tavorin::KxCommonWebDialog *createNewWidget(QWidget *, int, int, bool, bool) override { return nullptr; }
};

/// The least that a page needs of QWebChannel: a slot whose answer is ready-made.
class BareSlot : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    Q_INVOKABLE QString call(const QString &) { return QString::fromLatin1(kAnswer); }
};

/// Ends when a page's console says that it has finished.
class Loop : public QEventLoop
{
public:
    // Lines without the prefix are ignored, so other console output does not end the wait.
    // "finished:false" has to end it too, with a failure, or exec() would never return after a
    // wrong answer.
    void onConsole(const QString &message)
    {
        if (message == QLatin1String("finished:true"))
            exit(EXIT_SUCCESS);
        else if (message.startsWith(QLatin1String("finished:")))
            exit(message == QLatin1String("finished:ready") ? EXIT_SUCCESS : EXIT_FAILURE);
    }
};

class PeerPage : public QWebEnginePage
{
public:
    // Keeps a reference to the loop, which must therefore outlive the page.
    PeerPage(QWebEngineProfile *profile, Loop &loop)
        : QWebEnginePage(profile)
        , m_loop(loop)
    {
    }

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &message, int, const QString &) override
    {
        m_loop.onConsole(message);
    }

private:
    Loop &m_loop;
};

void ensureApplication()
{
    // The instance is never deleted, and later calls find it and do nothing, so both benchmarks
    // share it.
    if (!QCoreApplication::instance())
        new tavorin::test::TestApplication;
}

void run(benchmark::State &state, Loop &loop, const std::function<void()> &start)
{
    for (auto _ : state) {
        start();
        if (loop.exec() != EXIT_SUCCESS)
            state.SkipWithError("The page got a wrong answer");
    }
}

void bridgeCalls(benchmark::State &state)
{
    ensureApplication();
    Loop loop;
    tavorin::test::TestPage page(KxWebViewImplementationType::Cef);
    // Here console lines arrive by signal, while the peer's page overrides a virtual; both end in
    // onConsole().
    QObject::connect(&page.web(), &KxWebViewContainer::consoleMessage, &loop, &Loop::onConsole);
    auto *root = new Root(&page.web());
    root->init();
    root->jsConnect();
    if (!page.show(QString::fromLatin1(kPage).arg(QString::number(kCalls), QLatin1String(kOurCalls))))
        state.SkipWithError("The page did not load");
    run(state, loop, [&] { page.web().executeJavaScript("start()"); });
}

void bareChannelCalls(benchmark::State &state)
{
    ensureApplication();
    Loop loop;
    // Declared before the page because a profile must outlive its pages; locals are destroyed in
    // reverse order.
    QWebEngineProfile profile;
    PeerPage page(&profile, loop);
    QWebEngineView view;
    view.setPage(&page);
    QWebChannel channel;
    BareSlot peer;
    channel.registerObject("peer", &peer);
    // Set before the page loads, since the page's script uses qt.webChannelTransport as soon as it
    // runs.
    page.setWebChannel(&channel);
    QFile library(":/qtwebchannel/qwebchannel.js");
    if (!library.open(QIODevice::ReadOnly))
        state.SkipWithError("QWebChannel's script is missing");
    // The page's inline script needs the QWebChannel class at once. Injection at document creation
    // puts it there in time, and the main world is the one that the page's own scripts see; in an
    // isolated world the name would be undefined for them.
    QWebEngineScript script;
    script.setSourceCode(QString::fromUtf8(library.readAll()));
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::MainWorld);
    page.scripts().insert(script);
    view.show();
    page.setHtml(QString::fromLatin1(kPage).arg(QString::number(kCalls), QLatin1String(kPeerCalls)),
                 QUrl("http://127.0.0.1:1/"));
    // Waits for "finished:ready", so that connecting the channel is not timed and start() finds
    // its peer.
    if (loop.exec() != EXIT_SUCCESS)
        state.SkipWithError("The page did not connect");
    // runJavaScript() returns without waiting for the script; the chain then runs while exec()
    // handles events.
    run(state, loop, [&] { page.runJavaScript("start()"); });
    view.setPage(nullptr);
}

} // namespace

TAVORIN_COMPARE("bridge-call-chromium", bridgeCalls, bareChannelCalls);

#include "BridgeCallChromiumBenchmark.moc"
