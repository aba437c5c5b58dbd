#include "CallingPage.h"

#include <support/LogCapture.h>
#include <support/TestApplication.h>

#include <tavorin/comm/services/KCloudSvrProxy.h>
#include <tavorin/jsbridge/handlers/KPayTypeRequest_p.h>
#include <tavorin/webview/widgets/KxTamloUnifyPayDlg.h>

#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <QUrl>

#include <memory>
#include <optional>

using namespace tavorin::test;

namespace {

constexpr char kOrderKey[] = "0123456789abcdef0123456789abcdef";
constexpr char kAccessId[] = "suite";

/// Shows its pay window at once, and tells of a membership change when asked to.
struct PayCloud : KCloudSvrProxy
{
    void login(AdType adType, const QString &extra, const QString &source) override
    {
        requests += QStringList{"login", QString::number(adType), extra, source}.join(u' ');
    }
    void logout() override { requests += "logout"; }
    void getUserLoginInfo(KDravoIpcLoginCache *info) override { info->qpxKey = "s1d"; }
    void showPayWindow(const QString &query, const QString &url, bool byQuery, QWidget *parent) override
    {
        EXPECT_TRUE(query.isEmpty() && !byQuery && parent);
        payWindows += url;
    }
    QString asyncCall(const QString &method, const QStringList &, QObject *, const QString &) override
    {
        if (method == u"notifyUpdateVipInfos")
            notify("vipInfoChanged", QVariantMap{{"level", "3"}});
        return "1";
    }

    QStringList requests;
    QStringList payWindows;
};

struct PayApplication : TestApplication
{
    KCloudSvrProxy *cloudService() override { return &cloud; }

    PayCloud cloud;
};

/// tests/jsbridge/handlers/order_service.py, as the deployment's pay host.
class OrderService
{
public:
    explicit OrderService(const QJsonObject &answers = {})
        : m_process("python3",
                    {sourcePath("tests/jsbridge/handlers/order_service.py"), kOrderKey, kAccessId,
                     QString::fromUtf8(QJsonDocument(answers).toJson(QJsonDocument::Compact))})
        , url(QString::fromLatin1(m_process.nextLine()))
    {
        setDeploymentValue("Tamlo/PayHost", url);
        setDeploymentValue("OrderService/Key", kOrderKey);
        setDeploymentValue("OrderService/AccessId", kAccessId);
    }

    /// The next request that the service has had, as it tells it.
    QJsonObject nextRequest() { return QJsonDocument::fromJson(m_process.nextLine()).object(); }
    /// It was made before the application's event loop, so it reads only when it is asked to.
    [[nodiscard]] bool hasRequest()
    {
        return m_process.canReadLine() || (m_process.waitForReadyRead(0) && m_process.canReadLine());
    }
    /// Lets the answers of the orders "hold..." go.
    void release()
    {
        m_process.write("\n");
        EXPECT_TRUE(m_process.waitForBytesWritten());
    }

private:
    ChildProcess m_process;

public:
    const QString url;
};

const QString kHandler = "var calls = []; window.qpxEventHandler = {callback: function (name, text) {"
                         "calls.push([name, JSON.parse(text)]); }};";

QString purchase(const QString &orderId, const QString &callbackName = "bought")
{
    return QString("call('opensdk.call', {url: 'opensdk://Pay/purchase', callBackName: %1, params: {order_id: %2}});")
        .arg(scriptLiteral(callbackName), scriptLiteral(orderId));
}

TEST(OpenSdkHandler, TheHostOfTheAddressNamesThePartAndItsPathTheMethod)
{
    PayApplication application;
    CallingPage page;
    ASSERT_TRUE(page.open({}));
    EXPECT_EQ(page.answersTo(R"([
        "opensdk://ACCOUNT/login", "x://account/logout", "opensdk://account/", "opensdk://account/login/x",
        "opensdk://account/deleteLater", "opensdk://account/onUpdateVipInfo", "opensdk://nobody/login",
        "opensdk://pay/login", "account/login", ""
    ].forEach(function (url) { call("opensdk.call", {url: url}); }))"),
              "[]");
    EXPECT_EQ(application.cloud.requests, QStringList({"login 0  ", "logout"}));
}

TEST(OpenSdkHandler, APurchaseWithoutAPayHostIsLoggedAsRefused)
{
    PayApplication application;
    CallingPage page;
    ASSERT_TRUE(page.open(kHandler));
    const LogCapture log;
    EXPECT_EQ(page.answersTo(purchase("A1")), "[]");
    EXPECT_TRUE(application.cloud.payWindows.isEmpty());
    EXPECT_TRUE(log.contains("Warning", "no pay host")) << log.text();
}

TEST(OpenSdkHandler, APurchaseOpensTheCloudPayWindowUnlessTheTemplateStoreSellsTheOrder)
{
    OrderService service({{"not json", "{"},
                          {"refused", R"({"result": "no", "data": {"department": "tamlo"}})"},
                          {"no data", R"({"result": "ok", "data": "tamlo"})"},
                          {"no department", R"({"result": "OK", "data": {"department": ";;"}})"},
                          {"failed", QJsonValue::Null}});
    PayApplication application;
    CallingPage page;
    ASSERT_TRUE(page.open(kHandler));

    // One at a time: a purchase that waits for its department serves the next calls meanwhile.
    const QStringList orders{"A 1&b=%2", "not json", "refused", "no data", "no department", "failed"};
    for (const QString &order : orders)
        EXPECT_EQ(page.answersTo(purchase(
                      order, order == orders.first() ? QStringLiteral(R"(fir'st")") : QStringLiteral("later"))),
                  "[]");

    QStringList pages;
    for (const QString &order : orders) {
        EXPECT_EQ(service.nextRequest(),
                  (QJsonObject{{"billno", order}, {"verified", true}, {"cookie", "qpx_sid=s1d"}}));
        pages += service.url + "/vcl_svr/static/qpxpay?billno=" + QString::fromLatin1(QUrl::toPercentEncoding(order))
            + "&platform=pc";
    }
    EXPECT_EQ(application.cloud.payWindows, pages);

    // One change answers the oldest purchase.
    application.cloud.notify(
        "vipInfoChanged",
        QVariantMap{{"level", "12"}, {"name", R"(x'y")"}, {"until", "2024-01-01"}, {"rights", QVariantList{1, "a"}}});
    ASSERT_TRUE(page.waitFor("calls.length == 1"));
    EXPECT_EQ(page.evaluate("JSON.stringify(calls)"),
              R"([["fir'st\"",{"level":12,"name":"x'y\"","rights":[1,"a"],"state":"ok","until":"2024-01-01"}]])");
}

TEST(OpenSdkHandler, OrderQueriesAreDatedInEnglishWithTheLocalTime)
{
    QLocale::setDefault(QLocale::German);
    const QDateTime time(QDate(2024, 3, 5), QTime(7, 8, 9), Qt::OffsetFromUTC, 3600);
    EXPECT_EQ(KPayTypeRequest::dateText(time), "Tue, 5 Mar 2024 07:08:09 GMT");
}

TEST(OpenSdkHandler, TheTemplateStoresPayDialogTellsOfTheNewMembership)
{
    OrderService service({{"T&1", R"({"result": "OK", "data": {"department": ";tamlo;x"}})"}});
    PayApplication application;
    CallingPage page;
    ASSERT_TRUE(page.open(kHandler));
    EXPECT_EQ(page.answersTo(purchase("T&1")), "[]");
    EXPECT_EQ(service.nextRequest().value("verified"), true);

    // Its page has the cloud service tell the membership at once.
    ASSERT_TRUE(page.waitFor("calls.length == 1"));
    EXPECT_EQ(page.evaluate("JSON.stringify(calls)"), R"([["bought",{"level":3,"state":"ok"}]])");
    EXPECT_THAT(service.nextRequest().value("page").toString().toStdString(),
                testing::StartsWith("/vcl_svr/static/tamlopay?billno=T%261&platform=pc&version="));
    EXPECT_EQ(page.web().getWebView()->findChildren<tavorin::KxTamloUnifyPayDlg *>().size(), 1);
    EXPECT_TRUE(application.cloud.payWindows.isEmpty());
}

TEST(OpenSdkHandler, TheWindowMayCloseWhileTheOrderServiceIsAsked)
{
    constexpr std::chrono::milliseconds kPollInterval{10};
    // Half the time after which a query that hears nothing gives up by itself.
    constexpr std::chrono::seconds kBeforeTheQueryGivesUp{15};
    OrderService service;
    PayApplication application;
    auto page = std::make_unique<CallingPage>();
    ASSERT_TRUE(page->open(kHandler));

    // The query runs an event loop of its own, so the window closes from there.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (!service.hasRequest())
            return;
        closer.stop();
        page.reset();
    });
    closer.start(kPollInterval);
    const QDeadlineTimer patience(kBeforeTheQueryGivesUp);
    page->evaluate(purchase("hold"));
    // Only the outermost event loop asks this, so the query has ended when it holds: with the window, while the
    // service still holds its answer back.
    ASSERT_TRUE(waitFor([&] { return !page; }));
    EXPECT_FALSE(patience.hasExpired());
    EXPECT_TRUE(application.cloud.payWindows.isEmpty());
    service.release();
}

} // namespace
