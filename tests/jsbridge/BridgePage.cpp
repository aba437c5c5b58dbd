#include "BridgePage.h"

#include "BridgeHost.h"

#include <support/Test.h>

#include <QJsonDocument>

namespace tavorin::test {
namespace {

constexpr char kDocument[] = R"html(<meta charset="utf-8"><script>
var entry = "%1", isBase64 = %2, log = [], roundsLeft = 0;
var unknown = {callstatus: "error", errormsg: "the method doesn't exist or the params doesn't match"};
var hostile = "');log.push('out');(' \\');log.push('out');// \" \\\" \\n \n\r\t\0\u2028 \x252 \x251 中文 \ud83d\ude00 \\";

function fromBase64(text) { return decodeURIComponent(escape(atob(text))); }
function decoded(text) { return isBase64 ? fromBase64(text) : text; }
function send(text) { external[entry](isBase64 ? btoa(unescape(encodeURIComponent(text))) : text); }
function call(method, params) { send(JSON.stringify({method: method, params: params, callback: "onResult"})); }
function ok(result) { return {callstatus: "ok", result: result}; }
function state(logined, sid) { return {result: {logined: logined, sid: sid}}; }

function onResult(text) { log.push(JSON.parse(decoded(text))); }
function userStateChanged(text) { log.push(JSON.parse(fromBase64(text))); }
function a(text) { log.push(["a", decoded(text)]); }
function b(text) { log.push(["b", decoded(text)]); }
window.alert = function (text) { log.push(["alert", text]); };
window.onerror = function (text) { log.push(["error", text]); };

function nextRound() {
    if (--roundsLeft > 0)
        send(JSON.stringify({method: "acknowledge", callback: "nextRound"}));
}
</script><script>%3</script>)html";

/// The bridge keeps its order, so a few calls in turn outlast whatever the earlier ones have queued.
constexpr char kSettle[] = "roundsLeft = 4; nextRound()";

QString asJson(const QVariant &value)
{
    return QString::fromUtf8(QJsonDocument::fromVariant(value).toJson(QJsonDocument::Compact));
}

} // namespace

BridgePage::BridgePage(const Road &road)
    : TestPage(road.engine)
    , m_road(road)
    , m_root(new HostRoot(&web()))
{
    m_root->init();
    m_root->jsConnect();
}

void BridgePage::run(const QString &script)
{
    ASSERT_TRUE(show(QString(kDocument).arg(QLatin1String(m_road.entry), QString::number(m_road.isBase64), script)));
    settle();
}

void BridgePage::settle()
{
    if (!m_root)
        return;
    evaluate(kSettle);
    EXPECT_TRUE(test::waitFor([this] { return !m_root || evaluate("roundsLeft == 0").toBool(); }));
}

void BridgePage::expectLog(const QString &expected)
{
    EXPECT_EQ(asJson(evaluate("log")), asJson(evaluate(expected)));
}

} // namespace tavorin::test
