#include "KxJSApiPaymentHandler.h"

#include <tavorin/comm/services/KCloudSvrProxy.h>
#include <tavorin/jsbridge/KxWebViewAsynJSObject.h>
#include <tavorin/jsbridge/NewWindows_p.h>
#include <tavorin/jsbridge/PageInput_p.h>
#include <tavorin/runtime/HostCloudService_p.h>
#include <tavorin/webview/KxWebViewContainer.h>
#include <tavorin/webview/widgets/KxTamloUnifyPayDlg.h>

namespace {

constexpr char kSourceKey[] = "csource";

/// "csource" names the caller to the pay service, which reads it first.
QString payQuery(const QVariantMap &params)
{
    QString query;
    for (auto param = params.cbegin(); param != params.cend(); ++param) {
        if (param.key() == QLatin1String(kSourceKey))
            continue;
        if (!query.isEmpty())
            query += u'&';
        query += param.key() + u'=' + param.value().toString();
    }
    if (const auto source = params.find(kSourceKey); source != params.cend())
        query.prepend(query.isEmpty() ? source->toString() : source->toString() + u'&');
    return query;
}

} // namespace

KxJSApiPaymentHandler::KxJSApiPaymentHandler(QObject *parent, KxWebViewAsynJSObject *root)
    : KxWebViewJSApiHandler(parent, root)
{
}

void KxJSApiPaymentHandler::open(KxWebViewJSContext &context)
{
    const QString query = payQuery(parseContextArgs(context));
    if (KCloudSvrProxy *cloud = tavorin::hostCloudService())
        cloud->showPayWindow(query, {}, true, pageWidget());
}

void KxJSApiPaymentHandler::openWithUrl(KxWebViewJSContext &context)
{
    const QString url = parseContextArgs(context).value("url").toString();
    if (KCloudSvrProxy *cloud = tavorin::hostCloudService())
        cloud->showPayWindow({}, url, false, pageWidget());
}

void KxJSApiPaymentHandler::openTamloUnifyPayDlg(KxWebViewJSContext &context)
{
    const QVariantMap params = parseContextArgs(context);
    const KxWebViewAsynJSObject *root = jsObject();
    if (params.isEmpty() || !root)
        return;
    namespace jsbridge = tavorin::jsbridge;
    tavorin::KxTamloUnifyPayDlg *dialog = jsbridge::newPayDialog(
        pageWidget(), jsbridge::windowShapeIn(params, jsbridge::kPayDialogShape), root->getSecurityLevel());
    connect(dialog, &tavorin::KxCommonWebDialog::returnNewWidgetResult, this, &KxJSApiPaymentHandler::onCallBackToJs);
    connect(dialog, &tavorin::KxTamloUnifyPayDlg::unifyPayNotifyBoardcast, this,
            &KxJSApiPaymentHandler::onTamloUnifyPayNotifyBoardcast);
    dialog->showWindow(params.value("url").toString());
}

void KxJSApiPaymentHandler::onCallBackToJs(const QString &callback, const QString &data)
{
    KxWebViewAsynJSObject *root = jsObject();
    if (root && tavorin::jsbridge::isCallbackName(callback))
        root->callbackToJS(callback, data, true);
}

void KxJSApiPaymentHandler::onTamloUnifyPayNotifyBoardcast(const QString &callback, const QString &data)
{
    onCallBackToJs(callback, data);
}

QWidget *KxJSApiPaymentHandler::pageWidget() const
{
    KxWebViewContainer *web = container();
    return web ? web->getWebView() : nullptr;
}
