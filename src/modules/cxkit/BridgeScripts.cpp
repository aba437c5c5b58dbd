#include "BridgeScripts.h"

#include <tavorin/runtime/json/ScriptText.h>

#include <QFile>
#include <QWebEngineScript>

namespace cxkit {
namespace {

constexpr char kCallPrefix[] = "jsAsynCall(\"";
constexpr char kCallSuffix[] = "\")";
constexpr char kChannelLibrary[] = ":/qtwebchannel/qwebchannel.js";

// QWebChannel stays inside the function: the page's globals get only window.cefQuery. The calls of one script go
// in one message, so that the host takes them in one turn, as it does those of a QtWebKit page.
// The client never tells the host that it is idle: the relay has no properties to update, and Qt's channel, once its
// client is idle, wakes the GUI thread every 50 ms for as long as the page lives to look for property updates.
constexpr char kBridgeScript[] = R"js((function () {
%1
var relay = null, queue = [], isFlushScheduled = false;
function flush() {
    isFlushScheduled = false;
    if (relay && queue.length)
        relay.query(queue.splice(0));
}
window.cefQuery = function (query) {
    queue.push(String(query && query.request));
    if (relay && !isFlushScheduled) {
        isFlushScheduled = true;
        Promise.resolve().then(flush);
    }
    return 0;
};
if (window.qt && qt.webChannelTransport) {
    new QWebChannel(qt.webChannelTransport, function (channel) {
        var exec = channel.exec;
        channel.exec = function (message, callback) {
            if (message.type !== QWebChannelMessageTypes.idle)
                exec(message, callback);
        };
        relay = channel.objects.%2;
        flush();
    });
}
})();
%3)js";

constexpr char kExceptionListener[] = R"js(window.addEventListener("error", function (event) {
    console.error(%1 + JSON.stringify({message: String(event.message), source: String(event.filename || ""),
        line: event.lineno || 0, column: event.colno || 0,
        stack: event.error && event.error.stack ? String(event.error.stack).split("\n") : []}));
});)js";

constexpr char kScrollBarStyle[] = R"js((function () {
var style = document.createElement("style");
style.textContent = "%1";
(document.head || document.documentElement).appendChild(style);
})();)js";

constexpr char kHideHorizontal[] = "::-webkit-scrollbar:horizontal{display:none}body{overflow-x:hidden}";
constexpr char kHideVertical[] = "::-webkit-scrollbar:vertical{display:none}body{overflow-y:hidden}";

QString readChannelLibrary()
{
    QFile file(QString::fromLatin1(kChannelLibrary));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QWebEngineScript script(const QString &name, const QString &source, QWebEngineScript::InjectionPoint point,
                        bool subFrames)
{
    QWebEngineScript result;
    result.setName(name);
    result.setSourceCode(source);
    result.setInjectionPoint(point);
    result.setWorldId(QWebEngineScript::MainWorld);
    result.setRunsOnSubFrames(subFrames);
    return result;
}

} // namespace

void BridgeRelay::query(const QVariantList &requests)
{
    for (const QVariant &request : requests) {
        const std::optional<QString> argument = asyncCallArgument(request.toString());
        // The root may end during a call.
        if (argument && m_root)
            QMetaObject::invokeMethod(m_root, "jsAsynCall", Q_ARG(QString, *argument));
    }
}

std::optional<QString> asyncCallArgument(const QString &request)
{
    if (!request.startsWith(QLatin1String(kCallPrefix)) || !request.endsWith(QLatin1String(kCallSuffix)))
        return std::nullopt;
    const int prefix = int(qstrlen(kCallPrefix));
    const int length = request.size() - prefix - int(qstrlen(kCallSuffix));
    if (length < 0)
        return std::nullopt;
    const QString argument = request.mid(prefix, length);
    if (argument.contains(u'"'))
        return std::nullopt;
    return argument;
}

QWebEngineScript bridgeScript(const QStringList &rootScripts)
{
    static const QString library = readChannelLibrary();
    return script(QStringLiteral("kx-bridge"),
                  QString::fromLatin1(kBridgeScript)
                      .arg(library, QLatin1String(BridgeRelay::kName), rootScripts.join(QStringLiteral(";\n"))),
                  QWebEngineScript::DocumentCreation, false);
}

QWebEngineScript exceptionListenerScript(const QString &marker)
{
    return script(QStringLiteral("kx-exceptions"),
                  QString::fromLatin1(kExceptionListener).arg(tavorin::scriptStringLiteral(marker)),
                  QWebEngineScript::DocumentCreation, true);
}

QWebEngineScript scrollBarScript(bool hideHorizontal, bool hideVertical)
{
    const QString style =
        QLatin1String(hideHorizontal ? kHideHorizontal : "") + QLatin1String(hideVertical ? kHideVertical : "");
    return script(QStringLiteral("kx-scrollbars"), QString::fromLatin1(kScrollBarStyle).arg(style),
                  QWebEngineScript::DocumentReady, true);
}

QWebEngineScript documentScript(const QString &name, const QString &code)
{
    return script(name, code, QWebEngineScript::DocumentCreation, true);
}

} // namespace cxkit
