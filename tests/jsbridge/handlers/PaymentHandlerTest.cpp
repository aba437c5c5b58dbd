#include "CallingPage.h"

#include <support/TestApplication.h>

#include <tavorin/comm/services/KCloudSvrProxy.h>
#include <tavorin/jsbridge/handlers/KxJSApiPaymentHandler.h>

#include <QJsonArray>
#include <QJsonDocument>

using namespace tavorin::test;

namespace {

struct PayWindow
{
    QString query;
    QString url;
    bool byQuery;
    QWidget *parent;

    bool operator==(const PayWindow &) const = default;
};

void PrintTo(const PayWindow &window, std::ostream *stream)
{
    *stream << window.query << " | " << window.url << " | " << window.byQuery;
}

struct Cloud : KCloudSvrProxy
{
    void showPayWindow(const QString &query, const QString &url, bool byQuery, QWidget *parent) override
    {
        windows.append({query, url, byQuery, parent});
    }

    QList<PayWindow> windows;
};

struct CloudApplication : TestApplication
{
    KCloudSvrProxy *cloudService() override { return hasCloud ? &cloud : nullptr; }

    bool hasCloud = true;
    Cloud cloud;
};

KxJSApiPaymentHandler *paymentOf(KxWebViewAsynJSObject &root)
{
    return qobject_cast<KxJSApiPaymentHandler *>(root.findHandler("common.payment.open").second);
}

TEST(PaymentHandler, OpensTheCloudPayWindowByQueryOrAddress)
{
    CloudApplication application;
    CallingPage page;
    ASSERT_TRUE(page.open("window.alert = function () { };"));
    const QString calls = R"js(
        call("payment.open", {b: 2, a: "%1 x", csource: "src"});
        call("payment.open", {csource: 7});
        call("payment.open", {z: true});
        call("payment.open");
        call("payment.openWithUrl", {url: "https://pay.example.test/?a=1"});
        call("payment.openWithUrl", {});)js";
    EXPECT_EQ(page.answersTo(calls), "[]");
    application.hasCloud = false;
    EXPECT_EQ(page.answersTo(calls), "[]");

    QWidget *view = page.web().getWebView();
    EXPECT_THAT(application.cloud.windows,
                testing::ElementsAre(PayWindow{"src&a=%1 x&b=2", {}, true, view}, PayWindow{"7", {}, true, view},
                                     PayWindow{"z=true", {}, true, view}, PayWindow{{}, {}, true, view},
                                     PayWindow{{}, "https://pay.example.test/?a=1", false, view},
                                     PayWindow{{}, {}, false, view}));
}

TEST(PaymentHandler, HandsResultsToPlainFunctionNamesOnly)
{
    CloudApplication application;
    CallingPage page;
    ASSERT_TRUE(page.open(R"js(
        var got = [];
        function paid(text) { got.push(decodeURIComponent(escape(atob(text)))); }
        var app = {on: [paid]};)js"));
    KxJSApiPaymentHandler *payment = paymentOf(*page.root);
    ASSERT_TRUE(payment);
    const QString result = R"({"state": "paid", "text": "');got.push('out');('"})";
    for (const QString &name : QStringList{"got.push('out');paid", "paid()", "", "app.on[0]"})
        payment->onCallBackToJs(name, result);
    payment->onTamloUnifyPayNotifyBoardcast("paid", "%2 中文");

    const QJsonArray expected{result, "%2 中文"};
    EXPECT_EQ(page.evaluate("JSON.stringify(got)"), QJsonDocument(expected).toJson(QJsonDocument::Compact));
}

} // namespace
