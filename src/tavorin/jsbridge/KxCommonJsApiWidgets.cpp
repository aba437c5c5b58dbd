// The root object's methods that open other pages, and hand their results back.

#include "KxCommonJsApi.h"

#include <tavorin/comm/services/KCloudSvrProxy.h>
#include <tavorin/jsbridge/NewWindows_p.h>
#include <tavorin/jsbridge/PageInput_p.h>
#include <tavorin/platform/ExternalOpen.h>
#include <tavorin/runtime/HostCloudService_p.h>
#include <tavorin/runtime/log/Log_p.h>
#include <tavorin/webview/widgets/KxTamloUnifyPayDlg.h>

namespace tavorin {
namespace {

constexpr char kUrl[] = "url";

/// What navigateOnNewWidget() opens where the page gives no shape.
constexpr jsbridge::WindowShape kDialogShape{0, 0, false, false};
/// The root's pay dialog has no modality or close button unless the page asks.
constexpr jsbridge::WindowShape kModelessPayDialog{jsbridge::kPayDialogShape.width, jsbridge::kPayDialogShape.height,
                                                   false, false};

} // namespace

void KxCommonJsApi::navigateOnNewWindow(KxWebViewJSContext &context)
{
    const QVariantMap arguments = parseContextArgs(context);
    if (arguments.isEmpty())
        return;
    const QString url = arguments.value(kUrl).toString();
    if (arguments.value("heliobrowser").toBool())
        Q_EMIT openHelioBrowser(url);
    else if (!platform::openExternally(url))
        // A page learns nothing of a failure and the user only sees that nothing opened, so the log is the one word of
        // it. The address stays out: it may carry the user's session.
        logWarning(QStringLiteral("KxCommonJsApi"),
                   QStringLiteral("navigateOnNewWindow opened nothing: the address is empty, an option or a local "
                                  "program, or neither xdg-open nor x-www-browser could start"));
}

void KxCommonJsApi::navigateOnNewWidget(KxWebViewJSContext &context)
{
    if (const QVariantMap arguments = parseContextArgs(context); !arguments.isEmpty())
        navigateOnNewWidget(arguments);
}

void KxCommonJsApi::navigateOnNewWidget(const QVariantMap &arguments)
{
    const jsbridge::WindowShape shape = jsbridge::windowShapeIn(arguments, kDialogShape);
    KxCommonWebDialog *dialog =
        createNewWidget(newWidgetParent(), shape.width, shape.height, shape.modal, shape.closeButton);
    if (!dialog)
        return;
    dialog->setSecurityLevel(getSecurityLevel());
    dialog->init(arguments.value(kUrl).toString(), arguments.value("transferData").toMap());
    connect(dialog, &KxCommonWebDialog::returnNewWidgetResult, this, &KxCommonJsApi::onCallBackToJs);
    dialog->showWindow();
}

void KxCommonJsApi::returnNewWidgetResult(KxWebViewJSContext &context)
{
    if (const QVariantMap arguments = parseContextArgs(context); !arguments.isEmpty())
        Q_EMIT returnNewWidgetResult(arguments.value("callbackHost").toString(),
                                     arguments.value("callbackHostArgs").toString());
}

void KxCommonJsApi::dravoOpenVipAutoLoginUrl(KxWebViewJSContext &context)
{
    KCloudSvrProxy *cloud = hostCloudService();
    if (!cloud)
        return navigateOnNewWindow(context);
    if (const QVariantMap arguments = parseContextArgs(context); !arguments.isEmpty())
        cloud->openAutoLoginUrl(arguments.value(kUrl).toString());
}

void KxCommonJsApi::openTamloUnifyPayDlg(KxWebViewJSContext &context)
{
    const QVariantMap arguments = parseContextArgs(context);
    if (arguments.isEmpty())
        return;
    KxTamloUnifyPayDlg *dialog = jsbridge::newPayDialog(
        newWidgetParent(), jsbridge::windowShapeIn(arguments, kModelessPayDialog), getSecurityLevel());
    connect(dialog, &KxCommonWebDialog::returnNewWidgetResult, this, &KxCommonJsApi::onCallBackToJs);
    connect(dialog, &KxTamloUnifyPayDlg::unifyPayNotifyBoardcast, this, &KxCommonJsApi::onTamloUnifyPayNotifyBoardcast);
    dialog->showWindow(arguments.value(kUrl).toString());
}

void KxCommonJsApi::onCallBackToJs(const QString &callback, const QString &text)
{
    // The name runs as script in this page, and another page chose it.
    if (jsbridge::isCallbackName(callback))
        callbackToJS(callback, text, true);
}

void KxCommonJsApi::onTamloUnifyPayNotifyBoardcast(const QString &callback, const QString &text)
{
    onCallBackToJs(callback, text);
}

} // namespace tavorin
