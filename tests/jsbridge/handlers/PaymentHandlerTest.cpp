#include "CallingPage.h"

#include <support/TestApplication.h>
#include <support/TestFiles.h>
#include <support/Wait.h>

#include <tavorin/comm/services/KCloudSvrProxy.h>
#include <tavorin/jsbridge/KxCommonJsApi.h>
#include <tavorin/jsbridge/handlers/KxJSApiPaymentHandler.h>
#include <tavorin/liteui/KLiteStyle.h>
#include <tavorin/webview/widgets/KxTamloUnifyPayDlg.h>

#include <QAbstractButton>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>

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

TEST(PaymentHandler, OpensTheTemplateStoresPayDialogForThePagesLevel)
{
    CloudApplication application;
    CallingPage page;
    page.root->setSecurityLevel(KxWebViewSecurityLevel{2});
    ASSERT_TRUE(page.open(R"js(
        window.alert = function () { };
        var got = [];
        function paid(text) { got.push(atob(text)); })js"));
    const QString url = QUrl::fromLocalFile(writeFile(scratchPath("pay.html"), "<title>pay</title>")).toString();
    EXPECT_EQ(page.answersTo(QString(R"js(
        call("payment.openTamloUnifyPayDlg");
        call("payment.openTamloUnifyPayDlg", {url: %1});)js")
                                 .arg(scriptLiteral(url))),
              "[]");

    QWidget *view = page.web().getWebView();
    const QList<tavorin::KxTamloUnifyPayDlg *> dialogs = view->findChildren<tavorin::KxTamloUnifyPayDlg *>();
    ASSERT_EQ(dialogs.size(), 1);
    tavorin::KxTamloUnifyPayDlg *dialog = dialogs.front();
    ASSERT_TRUE(waitFor([&] { return dialog->jsObject(); }));
    EXPECT_EQ(dialog->jsObject()->getSecurityLevel(), KxWebViewSecurityLevel{2});
    EXPECT_EQ(dialog->size(), KLiteStyle::dpiScaledSize(780, 500));
    EXPECT_TRUE(dialog->testAttribute(Qt::WA_ShowModal));
    const auto *closeButton = dialog->findChild<QAbstractButton *>();
    EXPECT_TRUE(closeButton && closeButton->isVisibleTo(dialog));

    // The dialog relays its page's result, and the handler also hears it directly.
    Q_EMIT dialog->returnNewWidgetResult("paid", R"({"state": 1})");
    EXPECT_EQ(page.evaluate("JSON.stringify(got)"), R"(["{\"state\": 1}","{\"state\": 1}"])");
    delete dialog;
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
