// The root object's methods for the page's view and window.

#include "KxCommonJsApi.h"

#include <tavorin/jsbridge/PageInput_p.h>
#include <tavorin/webview/KxWebViewContainer.h>

#include <QWidget>

#include <algorithm>

namespace tavorin {
namespace {

QSize sizeIn(const QVariantMap &arguments)
{
    return {jsbridge::pagePixels(arguments["width"]), jsbridge::pagePixels(arguments["height"])};
}

QByteArray propertyNameIn(const QVariantMap &arguments)
{
    return arguments["key"].toString().toUtf8();
}

} // namespace

void KxCommonJsApi::dragWidget(KxWebViewJSContext &)
{
    Q_EMIT dragWidget();
}

void KxCommonJsApi::setDragArea(KxWebViewJSContext &context)
{
    if (const QVariantMap arguments = parseContextArgs(context); !arguments.isEmpty())
        Q_EMIT setDragArea(
            QRect(QPoint(jsbridge::pagePixels(arguments["left"]), jsbridge::pagePixels(arguments["top"])),
                  sizeIn(arguments)));
}

void KxCommonJsApi::setWindowSize(KxWebViewJSContext &context)
{
    if (const QVariantMap arguments = parseContextArgs(context); !arguments.isEmpty())
        Q_EMIT windowSizeChange(sizeIn(arguments));
}

void KxCommonJsApi::closeWindow(KxWebViewJSContext &)
{
    Q_EMIT closeWindow();
}

void KxCommonJsApi::reload(KxWebViewJSContext &)
{
    Q_EMIT reload();
}

void KxCommonJsApi::setWebViewProperty(KxWebViewJSContext &context)
{
    const QVariantMap arguments = parseContextArgs(context);
    if (KxWebViewContainer *view = webViewContainer(); view && !arguments.isEmpty())
        view->setProperty(propertyNameIn(arguments).constData(), arguments["value"]);
}

void KxCommonJsApi::getWebViewProperty(KxWebViewJSContext &context)
{
    if (const KxWebViewContainer *view = webViewContainer())
        setResult(context, view->property(propertyNameIn(parseContextArgs(context)).constData()));
}

void KxCommonJsApi::showWebDebugger(KxWebViewJSContext &)
{
    if (KxWebViewContainer *view = webViewContainer())
        view->showWebDebugger();
}

} // namespace tavorin
