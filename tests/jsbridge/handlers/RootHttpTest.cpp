#include "EchoServer.h"

#include <support/LogCapture.h>
#include <support/TestApplication.h>
#include <support/web/TestPage.h>

#include <tavorin/jsbridge/KxCommonJsApi.h>
#include <tavorin/runtime/config/Deployment.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>

using namespace tavorin;
using namespace tavorin::test;

namespace {

class HttpRoot : public KxCommonJsApi
{
public:
    using KxCommonJsApi::KxCommonJsApi;
    using KxCommonJsApi::networkAccessManager;

    QWidget *newWidgetParent() override { return nullptr; }
    KxCommonWebDialog *createNewWidget(QWidget *, int, int, bool, bool) override { return nullptr; }
};

/// A page whose "got" logs the Base64 answers, decoded, and whose call() takes the method and its params.
constexpr char kScript[] = R"(<script>
    var answers = [], server = %1;
    function decoded(text) { return decodeURIComponent(escape(atob(text))); }
    function got(text) { answers.push(decoded(text)); }
    function saved(text) { answers.push("saved " + decoded(text)); }
    function failed(text) { answers.push("failed " + decoded(text)); }
    function merged(first, second) { for (var key in second) first[key] = second[key]; return first; }
    function call(method, params) { external.fromJSAsynCall(JSON.stringify({method: method, params: params})); }
</script>)";

struct RootHttp : testing::Test
{
    RootHttp()
        : root(new HttpRoot(&page.web()))
    {
        page.web().setJavaScriptObject("external", root);
    }

    void SetUp() override { ASSERT_TRUE(page.show(QString(kScript).arg(scriptLiteral(server.url())))); }

    /// Calls `method` with `params` and the callback "got", and answers the first answer.
    QString answerTo(const QString &method, const QString &params)
    {
        page.evaluate(QStringLiteral("call('%1', merged({callback: 'got'}, %2))").arg(method, params));
        EXPECT_TRUE(page.waitFor("answers.length > 0")) << method << params;
        return page.evaluate("answers.shift()").toString();
    }

    /// What the echo server was sent.
    QJsonObject echoOf(const QString &method, const QString &params)
    {
        const QString answer = answerTo(method, "merged({url: server + '/echo', timeout: 60000}, " + params + ")");
        const QJsonObject result = QJsonDocument::fromJson(answer.toUtf8()).object()["result"].toObject();
        EXPECT_EQ(result["error_code"], "SUCCESS") << answer;
        return result["data"].toObject();
    }

    TestApplication application;
    EchoServer server;
    TestPage page;
    HttpRoot *root;
};

TEST_F(RootHttp, RequestsAnswerTheBodyAndAnErrorCode)
{
    const std::pair<const char *, const char *> cases[] = {
        {"{url: server + '/answer?body=' + encodeURIComponent('[1,{\"a\":\"中\"}]'), timeout: 60000}",
         R"({"result":{"data":[1,{"a":"\u4e2d"}],"error_code":"SUCCESS"}})"},
        {"{url: server + '/answer?body=not%20json', timeout: 60000}",
         R"({"result":{"data":"","error_code":"INVALID_JSON"}})"},
        {"{url: server + '/answer?body=' + new Array(2000).join('%5B'), timeout: 60000}",
         R"({"result":{"data":"","error_code":"INVALID_JSON"}})"},
        {"{url: server + '/answer?status=404&body=%7B%7D', timeout: 60000}",
         R"({"result":{"data":"","error_code":"NETWORK_ERROR"}})"},
        {"{url: server + '/slow', timeout: 100}", R"({"result":{"data":"","error_code":"NETWORK_TIMEOUT"}})"},
        // Longer than a timer holds, which is still long.
        {"{url: server + '/slow?ms=300', timeout: 4294967296, type: 'text'}", "late"},
        // Without a time-out a request ends at the next turn of the event loop, not never.
        {"{url: server + '/slow'}", R"({"result":{"data":"","error_code":"NETWORK_TIMEOUT"}})"},
        {"{url: server + '/answer?body=中文%7B', timeout: 60000, type: 'text'}", "中文{"},
        // A redirect would carry the page's headers and cookies to wherever it leads.
        {"{url: server + '/redirect', timeout: 60000, type: 'text', header: {Authorization: 'secret'}}", "moved"},
        {"{url: server + '/answer?status=500', timeout: 60000, type: 'text'}",
         R"({"result":{"error_code":"NETWORK_ERROR"}})"},
        {"{url: 'file:///etc/hostname', timeout: 60000}", R"({"result":{"data":"","error_code":"NETWORK_ERROR"}})"},
        {"{url: 'file:///etc/hostname', timeout: 60000, type: 'text'}", R"({"result":{"error_code":"NETWORK_ERROR"}})"},
        {"{url: server + '/echo', timeout: 60000, header: {'X-A': 'a\\r\\nX-B: b'}}",
         R"({"result":{"data":"","error_code":"INVALID_PARAM_VALUE"}})"},
        {"{url: server + '/echo', timeout: 60000, cookie: {a: '1\\nb'}}",
         R"({"result":{"data":"","error_code":"INVALID_PARAM_VALUE"}})"},
    };
    for (const auto &[params, answer] : cases)
        EXPECT_EQ(answerTo("httpGet", QString::fromUtf8(params)), QString::fromUtf8(answer)) << params;
    EXPECT_EQ(
        answerTo("httpDelete", "{url: server + '/answer?body=' + encodeURIComponent('{\"a\":1}'), timeout: 60000}"),
        R"({"result":{"data":{"a":1},"error_code":"SUCCESS"}})");
}

TEST_F(RootHttp, RequestsCarryTheirVerbBodyHeadersAndCookies)
{
    QJsonObject echo = echoOf("httpPost", "{data: {b: 2, a: 'x y', c: 1234567}}");
    EXPECT_EQ(echo["method"], "POST");
    EXPECT_EQ(echo["body"], "a=x y&b=2&c=1234567");
    EXPECT_EQ(echo["headers"].toObject()["x-requested-with"], "XMLHttpRequest");
    EXPECT_EQ(echoOf("httpPost", "{bRawData: true, data: 'a=%2&b'}")["body"], "a=%2&b");

    echo = echoOf("httpDelete", "{header: {'X-Requested-With': 'page', 'X-Two': 2}, cookie: {a: '1', b: 'x'}}");
    EXPECT_EQ(echo["method"], "DELETE");
    const QJsonObject headers = echo["headers"].toObject();
    EXPECT_EQ(headers["x-requested-with"], "page");
    EXPECT_EQ(headers["x-two"], "2");
    EXPECT_EQ(headers["cookie"], "a=1; b=x");

    // The jar keeps them, and an empty value deletes one.
    EXPECT_EQ(echoOf("httpGet", "{}")["headers"].toObject()["cookie"], "a=1; b=x");
    EXPECT_EQ(echoOf("httpGet", "{cookie: {a: ''}}")["headers"].toObject()["cookie"], "b=x");
}

TEST_F(RootHttp, RequestsOfOneCallbackAnswerItOnceEachAsTheyEnd)
{
    page.evaluate(
        "call('httpGet', {url: server + '/slow?ms=300', timeout: 60000, type: 'text', callback: 'got'});"
        "call('httpGet', {url: server + '/answer?body=quick', timeout: 60000, type: 'text', callback: 'got'})");
    ASSERT_TRUE(page.waitFor("answers.length == 2"));
    // One more answer tells that no other came before it.
    page.evaluate("call('httpGet', {url: server + '/answer?body=end', timeout: 60000, type: 'text', callback: 'got'})");
    ASSERT_TRUE(page.waitFor("answers.length == 3"));
    EXPECT_EQ(page.evaluate("answers.join()"), "quick,late,end");
}

TEST_F(RootHttp, NetworkChecksAnswerWhetherTheAddressCouldBeFetched)
{
    const std::pair<const char *, bool> cases[] = {
        {"{url: server + '/echo', timeout: 60000}", true},
        // No time-out waits for the end.
        {"{url: server + '/slow?ms=300'}", true},
        {"{url: server + '/slow', timeout: 100}", false},
        {"{url: server + '/answer?status=404', timeout: 60000}", false},
        {"{url: 'http://127.0.0.1:1/'}", false},
        {"{url: 'file:///etc/hostname'}", false},
    };
    for (const auto &[params, ok] : cases)
        EXPECT_EQ(answerTo("checkNetworkUrl", QString::fromUtf8(params)),
                  QLatin1String(ok ? R"({"result":true})" : R"({"result":false})"))
            << params;
}

TEST_F(RootHttp, RequestsOfAGoneRootAreNeitherAnsweredNorFollowed)
{
    page.evaluate("call('httpGet', {url: server + '/slow?ms=300', timeout: 60000, callback: 'got'});"
                  "call('checkNetworkUrl', {url: server + '/slow?ms=300', callback: 'got'});"
                  "external.jsAsynCall(btoa(JSON.stringify({method: 'getDevVersion', callback: 'got'})))");
    // The calls are served in turn, so both requests have been sent once the last call is answered.
    ASSERT_TRUE(page.waitFor("answers.length == 1"));
    delete root;

    // Once a request that started later has ended, those of the root would have, too.
    QNetworkAccessManager manager;
    QNetworkReply *later = manager.get(QNetworkRequest(QUrl(server.url() + "/slow?ms=300")));
    ASSERT_TRUE(waitFor([later] { return later->isFinished(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(page.evaluate("answers.length"), 1);
}

TEST(RootHttpCheck, CheckNetworkFetchesTheDeploymentsAddress)
{
    EchoServer server;
    setDeploymentValue("Network/CheckAddress", server.url() + "/echo");
    TestApplication application;
    TestPage page;
    auto *root = new HttpRoot(&page.web());
    page.web().setJavaScriptObject("external", root);
    ASSERT_TRUE(page.show(QString(kScript).arg("''")));
    page.evaluate("call('checkNetwork', {callback: 'got', timeout: 60000})");
    ASSERT_TRUE(page.waitFor("answers.length > 0"));
    EXPECT_EQ(page.evaluate("answers[0]"), R"({"result":true})");
}

TEST(RootHttpCheck, TheShippedDeploymentHasNoAddressAndTheCheckSaysSo)
{
    ASSERT_EQ(deployment::value("Network/CheckAddress"), "");
    TestApplication application;
    TestPage page;
    auto *root = new HttpRoot(&page.web());
    page.web().setJavaScriptObject("external", root);
    ASSERT_TRUE(page.show(QString(kScript).arg("''")));
    const LogCapture log;
    page.evaluate("call('checkNetwork', {callback: 'got', timeout: 60000})");
    ASSERT_TRUE(page.waitFor("answers.length > 0"));
    EXPECT_EQ(page.evaluate("answers[0]"), R"({"result":false})");
    EXPECT_TRUE(log.contains("Warning", "checkNetwork fails: deployment.ini has no Network/CheckAddress"))
        << log.text();
}

TEST_F(RootHttp, SavedDownloadsAnswerTheirPathOrMinusOne)
{
    const QString written = scratchPath("download");
    const QString folder = scratchPath("folder");
    ASSERT_TRUE(QDir().mkpath(folder));
    const struct
    {
        const char *path;
        QString file;
        const char *answer;
    } cases[] = {
        {"/answer?body=content", written, R"(saved {"result":"%1"})"},
        {"/answer?status=404&body=gone", written, R"(failed {"result":-1})"},
        {"/answer?body=content", folder, R"(failed {"result":-1})"},
    };
    for (const auto &row : cases) {
        QNetworkReply *reply =
            root->networkAccessManager().get(QNetworkRequest(QUrl(server.url() + QString::fromUtf8(row.path))));
        reply->setProperty("LocalFile", row.file);
        reply->setProperty("CallJSResult", "saved");
        reply->setProperty("CallJSProgress", "failed");
        QObject::connect(reply, &QNetworkReply::finished, root,
                         [this, reply] { root->onNetworkAccessFinished(reply); });
        ASSERT_TRUE(page.waitFor("answers.length > 0"));
        EXPECT_EQ(page.evaluate("answers.shift()"), QString::fromUtf8(row.answer).arg(row.file)) << row.path;
    }
    EXPECT_EQ(readFile(written), "content");
    EXPECT_TRUE(QFileInfo(folder).isDir());

    // A reply that was not handed over is left alone.
    QPointer<QNetworkReply> other = root->networkAccessManager().get(QNetworkRequest(QUrl(server.url() + "/echo")));
    ASSERT_TRUE(waitFor([&] { return other->isFinished(); }));
    root->onNetworkAccessFinished(other);
    QCoreApplication::processEvents();
    EXPECT_TRUE(other);
}

} // namespace
