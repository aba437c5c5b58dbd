#include <support/Benchmark.h>
#include <support/PageLoop.h>
#include <support/TestApplication.h>
#include <support/web/TestPage.h>

#include <tavorin/jsbridge/KxWebViewAsynJSObject.h>

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QWebFrame>
#include <QWebView>

#include <type_traits>

namespace {

/// "common.file.open" reads at most this much unless the page allows more.
constexpr qint64 kFileSize = 10 * 1024 * 1024;
/// Room in the answer for all but the data.
constexpr int kFrame = 1024;

/// Both sides get the same call and must send the whole file back in the same answer.
constexpr char kPage[] = R"(<script>
var expected = 0;
function start(path, size) {
    external.fromJSAsynCall(
        JSON.stringify({method: "common.file.open", params: {path: path}, callback: "onAnswer"}));
    expected = size;
}
function onAnswer(text) {
    var answer = JSON.parse(text);
    loop.finish(answer.size == String(expected) && answer.data.length == Math.ceil(expected / 3) * 4);
}
</script>)";

/// What any host would do: read the file, put it into the answer's JSON as Base64 and hand that to the page as one
/// string. The call is not read: it names the only file there is.
class BareSlot : public QObject
{
    Q_OBJECT

public:
    BareSlot(QObject *parent, KxWebViewContainer *web)
        : QObject(parent)
        , m_frame(static_cast<QWebView *>(web->getWebView())->page()->mainFrame())
    {
    }

    QString path;

public Q_SLOTS:
    void fromJSAsynCall(const QString &) { QMetaObject::invokeMethod(this, &BareSlot::answer, Qt::QueuedConnection); }

private:
    void answer()
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return;
        const QByteArray data = file.readAll();
        const QByteArray base64 = data.toBase64();
        const QByteArray name = path.toLatin1();
        const QByteArray size = QByteArray::number(data.size());
        // Base64 and the other members need no escapes, neither in JSON nor in a single-quoted script string.
        const QLatin1String members[] = {
            QLatin1String(R"(onAnswer('{"callstatus":"ok","data":")"),
            QLatin1String(base64),
            QLatin1String(R"(","path":")"),
            QLatin1String(name),
            QLatin1String(R"(","size":")"),
            QLatin1String(size),
            QLatin1String(R"("}'))"),
        };
        QString script;
        script.reserve(base64.size() + kFrame);
        for (const QLatin1String member : members)
            script += member;
        m_frame->evaluateJavaScript(script);
    }

    QWebFrame *m_frame;
};

/// QtWebKit holds on to the first application object that it sees, so all runs share one that never ends.
void ensureApplication()
{
    if (!QCoreApplication::instance())
        new tavorin::test::TestApplication;
}

/// A file of random bytes in `folder`, or nothing when it cannot be written.
QString bigFile(const QTemporaryDir &folder)
{
    const QString path = folder.filePath(QStringLiteral("big.bin"));
    QFile file(path);
    QByteArray bytes(kFileSize, Qt::Uninitialized);
    QRandomGenerator(1).fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / sizeof(quint32));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

template<typename Root>
void readInTurn(benchmark::State &state)
{
    ensureApplication();
    const QTemporaryDir folder;
    const QString path = bigFile(folder);
    PageLoop loop;
    tavorin::test::TestPage page;
    auto *root = new Root(&page.web(), &page.web());
    if constexpr (std::is_same_v<Root, BareSlot>)
        root->path = path;
    page.web().setJavaScriptObject("external", root);
    page.web().setJavaScriptObject("loop", &loop);
    if (path.isEmpty() || !page.show(kPage))
        state.SkipWithError("The page or its file could not be made");

    const QString start =
        QStringLiteral("start(%1, %2)").arg(tavorin::test::scriptLiteral(path), QString::number(kFileSize));
    for (auto _ : state) {
        page.web().executeJavaScript(start);
        if (loop.exec() != EXIT_SUCCESS)
            state.SkipWithError("The page got a wrong answer");
    }
}

} // namespace

TAVORIN_COMPARE("bridge-file", readInTurn<KxWebViewAsynJSObject>, readInTurn<BareSlot>);

#include "BridgeFileBenchmark.moc"
