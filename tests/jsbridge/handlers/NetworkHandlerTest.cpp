#include "CallingPage.h"
#include "EchoServer.h"

#include <support/TestApplication.h>

#include <QCryptographicHash>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpServer>

using namespace tavorin::test;

namespace {

constexpr qint64 kLargestUpload = 10 * 1024 * 1024;
constexpr char kUsualBoundary[] = "--------http_post_form_data_boundary";

QString json(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QString sha256Of(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

struct NetworkHandler : testing::Test
{
    void SetUp() override { ASSERT_TRUE(page.open("var server = " + scriptLiteral(server.url()) + ";")); }

    /// Sends one request, and answers what its callback got.
    QJsonObject answerTo(const QString &params)
    {
        page.evaluate("call('network.httpRequest', " + params + ")");
        EXPECT_TRUE(page.waitFor("answers.length > 0")) << params;
        return QJsonDocument::fromJson(page.evaluate("JSON.stringify(answers.shift())").toString().toUtf8()).object();
    }

    /// What the echo server was sent.
    QJsonObject echoOf(const QString &params)
    {
        const QJsonObject answer = answerTo(params);
        EXPECT_EQ(answer["callstatus"], "ok") << params << json(answer);
        EXPECT_EQ(answer["statuscode"], 200) << params;
        return answer["data"].toObject();
    }

    /// A file of the sandbox to upload, by its path as a script literal.
    QString upload(const QString &name, const QByteArray &content)
    {
        const QString path = scratchPath(name);
        writeFile(path, content);
        return scriptLiteral(path);
    }

    TestApplication application;
    EchoServer server;
    CallingPage page;
};

TEST_F(NetworkHandler, EachTypeSendsItsVerbAndBody)
{
    const struct
    {
        const char *params;
        const char *method;
        const char *path;
        const char *body;
    } cases[] = {
        {"{type: 'get', url: server + '/echo', data: {b: 'x', a: 1, n: 1234567, f: 0.5, t: true, z: [1]}}", "GET",
         "/echo?a=1&b=x&f=0.5&n=1234567&t=true&z=", ""},
        {"{type: 'get', url: server + '/echo?k=v', data: {a: 1e20, b: 0.1}}", "GET", "/echo?k=v&a=1e+20&b=0.1", ""},
        {"{type: 'delete', url: server + '/echo', data: {a: 1}}", "DELETE", "/echo", ""},
        {"{type: 'post', url: server + '/echo', data: {b: 'x y', a: 1, c: null}}", "POST", "/echo", "a=1&b=x y&c="},
        {"{type: 'post', url: server + '/echo', data: 1234567}", "POST", "/echo", "1234567"},
        {"{type: 'post', url: server + '/echo', data: '5'}", "POST", "/echo", "5"},
        {"{type: 'post', url: server + '/echo', data: [5]}", "POST", "/echo", ""},
        {"{type: 'put', url: server + '/echo', data: {a: 2.5, b: true}}", "PUT", "/echo", "a=2.5&b=true"},
        {"{type: 'put', url: server + '/echo', data: false}", "PUT", "/echo", "false"},
        {"{type: 'patch', url: server + '/echo', data: {a: 1, q: 'say \"hi\"'}}", "PATCH", "/echo",
         R"({"a":"1","q":"say "hi""})"},
        {"{type: 'patch', url: server + '/echo', data: {}}", "PATCH", "/echo", "{}"},
        {"{type: 'patch', url: server + '/echo', data: 'as it is'}", "PATCH", "/echo", "as it is"},
    };
    for (const auto &row : cases) {
        const QJsonObject echo = echoOf(QString::fromUtf8(row.params));
        EXPECT_EQ(echo["method"], row.method) << row.params;
        EXPECT_EQ(echo["path"], row.path) << row.params;
        EXPECT_EQ(echo["body"], QString::fromUtf8(row.body)) << row.params;
        const QJsonObject headers = echo["headers"].toObject();
        EXPECT_EQ(headers["x-requested-with"], "XMLHttpRequest") << row.params;
        if (echo["method"] == "PATCH") {
            EXPECT_EQ(headers["content-type"], "application/json");
        }
    }
}

TEST_F(NetworkHandler, AnswersTellTheStatusAndTheBody)
{
    const std::pair<const char *, const char *> cases[] = {
        {"{type: 'get', url: server + '/answer?status=404&body=gone'}",
         R"({"callstatus":"error","data":"gone","errormsg":"NETWORK_ERROR","statuscode":404})"},
        {"{type: 'get', url: server + '/answer?body=' + encodeURIComponent('[1,2]')}",
         R"({"callstatus":"ok","data":"[1,2]","statuscode":200})"},
        {"{type: 'get', url: server + '/answer?body=' + encodeURIComponent('{\"a\":[1]}')}",
         R"({"callstatus":"ok","data":{"a":[1]},"statuscode":200})"},
        {"{type: 'get', toJson: false, url: server + '/answer?body=' + encodeURIComponent('{\"a\":1}')}",
         R"({"callstatus":"ok","data":"{\"a\":1}","statuscode":200})"},
        {"{type: 'get', url: server + '/answer?body=中文'}", R"({"callstatus":"ok","data":"中文","statuscode":200})"},
        // The page's headers would follow a redirect to wherever it leads.
        {"{type: 'get', url: server + '/redirect', header: {Authorization: 'secret'}}",
         R"({"callstatus":"ok","data":"moved","statuscode":302})"},
        {"{type: 'get', url: 'http://127.0.0.1:1/'}",
         R"({"callstatus":"error","data":"","errormsg":"NETWORK_ERROR","statuscode":0})"},
        {"{type: 'get', url: server + '/slow', timeout: 100}",
         R"({"callstatus":"error","data":"","errormsg":"NETWORK_TIMEOUT"})"},
        // Longer than a timer holds, which is still long.
        {"{type: 'get', url: server + '/answer?body=long', timeout: 3e9}",
         R"({"callstatus":"ok","data":"long","statuscode":200})"},
    };
    for (const auto &[params, answer] : cases)
        EXPECT_EQ(json(answerTo(QString::fromUtf8(params))), QString::fromUtf8(answer)) << params;
}

TEST_F(NetworkHandler, EachRequestAnswersOnceWhenItEnds)
{
    // The first is held back until it times out, long after the second has been answered.
    page.evaluate("call('network.httpRequest', {type: 'get', url: server + '/slow', timeout: 2000});"
                  "call('network.httpRequest', {type: 'get', url: server + '/answer?body=quick'})");
    ASSERT_TRUE(page.waitFor("answers.length == 2"));
    EXPECT_EQ(page.evaluate("answers.map(function (answer) { return answer.data || answer.errormsg; }).join()"),
              "quick,NETWORK_TIMEOUT");
}

TEST_F(NetworkHandler, AnotherTypeIsRefusedAtOnceAndSendsNothing)
{
    QTcpServer listener;
    ASSERT_TRUE(listener.listen(QHostAddress::LocalHost));
    const QString url = scriptLiteral(QStringLiteral("http://127.0.0.1:%1/").arg(listener.serverPort()));
    for (const QString &type : QStringList{"type: 'GET', ", "type: 'options', ", "type: ' get', ", ""})
        EXPECT_EQ(page.answersTo("call('network.httpRequest', {" + type + "url: " + url + "})"),
                  QStringLiteral(R"([{"callstatus":"error","errormsg":"INVALID_PARAM_VALUE"}])"))
            << type;
    EXPECT_FALSE(listener.waitForNewConnection(300));
}

TEST_F(NetworkHandler, ACallInBase64IsAnsweredInBase64WhenItsRequestEnds)
{
    page.evaluate("var raw = []; function onRaw(text) { raw.push(text); }"
                  "external.fromJSAsynCallBase64(btoa(JSON.stringify({method: 'common.network.httpRequest',"
                  " params: {type: 'get', url: server + '/answer?body=b64'}, callback: 'onRaw'})))");
    ASSERT_TRUE(page.waitFor("raw.length > 0"));
    EXPECT_EQ(page.evaluate("JSON.parse(atob(raw[0])).data"), "b64");
}

TEST_F(NetworkHandler, RequestsOfAGoneRootAreNeitherAnsweredNorFollowed)
{
    page.evaluate("call('network.httpRequest', {type: 'get', url: server + '/slow?ms=300'});"
                  "call('network.httpRequest', {type: 'patch', url: server + '/slow?ms=300', data: {a: 1}})");
    // Both have been sent, and neither has ended.
    ASSERT_EQ(page.answersTo("0"), "[]");
    delete page.root;

    // Once a request that started later has ended, those of the root would have, too.
    QNetworkAccessManager manager;
    QNetworkReply *later = manager.get(QNetworkRequest(QUrl(server.url() + "/slow?ms=300")));
    ASSERT_TRUE(waitFor([later] { return later->isFinished(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(page.evaluate("answers.length"), 0);
}

TEST_F(NetworkHandler, RefusedRequestsAreAnsweredAtOnceAndSendNothing)
{
    const QString target = scratchPath("written");
    const QString invalid = R"({"callstatus":"error","errormsg":"INVALID_PARAM_VALUE"})";
    const QString noNetwork = R"({"callstatus":"error","data":"","errormsg":"NETWORK_ERROR","statuscode":0})";
    const std::pair<QString, QString> cases[] = {
        {"{type: 'get', url: ''}", invalid},
        {"{type: 'get', url: server + '/echo', timeout: 0}", invalid},
        {"{type: 'get', url: server + '/echo', header: {'X-A': 'a\\r\\nX-B: b'}}", invalid},
        {"{type: 'get', url: server + '/echo', header: {'X-A\\nX-B': 'b'}}", invalid},
        {"{type: 'post', url: server + '/echo', cookie: {a: 'b\\nSet: c'}}", invalid},
        {"{type: 'delete', url: server + '/echo', cookie: {a: 'b\\u0000c'}}", invalid},
        {"{type: 'get', url: 'file:///etc/hostname'}", noNetwork},
        {"{type: 'put', url: 'file://' + " + scriptLiteral(target) + ", data: 'x'}", noNetwork},
        {"{type: 'get', url: 'ftp://127.0.0.1/'}", noNetwork},
        {"{type: 'get', url: '/echo'}", noNetwork},
    };
    for (const auto &[params, answer] : cases)
        EXPECT_EQ(json(answerTo(params)), answer) << params;
    EXPECT_FALSE(QFile::exists(target));
}

TEST_F(NetworkHandler, CookiesStayInTheHandlersOwnJar)
{
    const auto cookiesSent = [this](const QString &params) {
        return echoOf(params)["headers"].toObject()["cookie"].toString();
    };
    EXPECT_EQ(cookiesSent("{type: 'get', url: server + '/echo?setcookie=s%3D9', cookie: {a: '1', b: 2}}"), "a=1; b=2");
    EXPECT_EQ(cookiesSent("{type: 'get', url: server + '/echo'}"), "a=1; b=2; s=9");
    // An empty value changes nothing here; a new one replaces the old.
    EXPECT_EQ(cookiesSent("{type: 'post', url: server + '/echo', cookie: {a: '', b: 3, s: ''}}"), "a=1; s=9; b=3");

    const QJsonObject headers =
        echoOf("{type: 'get', url: server + '/echo', header: {'x-requested-with': 'page', 'X-Mine': 7}}")["headers"]
            .toObject();
    EXPECT_EQ(headers["x-requested-with"], "page");
    EXPECT_EQ(headers["x-mine"], "7");
}

TEST_F(NetworkHandler, FormDataSendsFieldsAndAFileThatPythonReads)
{
    const QByteArray content = QByteArray("binary\0\r\n--\r\n", 14) + kUsualBoundary + "\r\n";
    const QJsonObject echo = echoOf("{type: 'formdata', url: server + '/echo', path: " + upload("a.bin", content)
                                    + ", name: '文件 1.bin', data: {b: 'x y', a: 1, c: '中文\\r\\n'},"
                                      " header: {'content-type': 'text/plain'}}");
    const QJsonObject form = echo["form"].toObject();
    EXPECT_EQ(json(form["fields"].toObject()), R"({"a":"1","b":"x y","c":"中文\r\n"})");
    EXPECT_EQ(json(form["files"].toObject()),
              QStringLiteral(
                  R"({"file":{"filename":"文件 1.bin","sha256":"%1","size":%2,"type":"application/octet-stream"}})")
                  .arg(sha256Of(content), QString::number(content.size())));
    // The content holds the usual boundary, which would have ended the file early.
    EXPECT_NE(form["boundary"], kUsualBoundary);
    EXPECT_TRUE(form["boundary"].toString().startsWith(kUsualBoundary));
    EXPECT_FALSE(echo["headers"].toObject().contains("x-requested-with"));

    const QJsonObject fieldsOnly =
        echoOf("{type: 'formdata', url: server + '/echo', path: " + upload("b.bin", "b") + ", data: {a: 'b'}}")["form"]
            .toObject();
    EXPECT_EQ(fieldsOnly["boundary"], kUsualBoundary);
    EXPECT_EQ(json(fieldsOnly["fields"].toObject()), R"({"a":"b"})");
    EXPECT_EQ(json(fieldsOnly["files"].toObject()), "{}");
}

TEST_F(NetworkHandler, FormDataTakesFilesOfUpTo10MiB)
{
    const QByteArray largest = randomBytes(kLargestUpload);
    const QJsonObject file =
        echoOf("{type: 'formdata', url: server + '/echo', name: 'n', path: " + upload("largest", largest) + "}")["form"]
            .toObject()["files"]
            .toObject()["file"]
            .toObject();
    EXPECT_EQ(file["size"], kLargestUpload);
    EXPECT_EQ(file["sha256"], sha256Of(largest));

    const QString invalid = R"({"callstatus":"error","errormsg":"INVALID_PARAM_VALUE"})";
    const QString refused[] = {
        upload("larger", largest + 'x'), upload("empty", {}), scriptLiteral(scratchPath("missing")),
        scriptLiteral(scratchPath()),    "'/dev/zero'",
    };
    for (const QString &path : refused)
        EXPECT_EQ(json(answerTo("{type: 'formdata', url: server + '/echo', name: 'n', path: " + path + "}")), invalid)
            << path;
    for (const char *names : {"name: 'a\\r\\nb'", "name: 'n', data: {'a\\nb': 1}"}) {
        EXPECT_EQ(json(answerTo("{type: 'formdata', url: server + '/echo', path: " + upload("small", "x") + ", "
                                + QString::fromUtf8(names) + "}")),
                  invalid)
            << names;
    }
}

TEST_F(NetworkHandler, HttpRequestDravoIsNotImplemented)
{
    EXPECT_EQ(page.answersTo("call('network.httpRequestDravo', {a: 1})"), R"([{"callstatus":"not implement"}])");
}

} // namespace
