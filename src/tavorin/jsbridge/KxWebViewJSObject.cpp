#include "KxWebViewJSObject.h"

#include <tavorin/jsbridge/CallEnvelope_p.h>
#include <tavorin/jsbridge/PageSlots_p.h>
#include <tavorin/runtime/json/JsonHelper.h>
#include <tavorin/webview/KxWebViewContainer.h>

using namespace tavorin::jsbridge;

KxWebViewJSObject::KxWebViewJSObject(QObject *parent, KxWebViewContainer *container)
    : QObject(parent)
    , m_container(container)
    , m_pageSlots(std::make_unique<PageSlots>())
{
    qRegisterMetaType<KxWebViewJSContext>();
}

KxWebViewJSObject::~KxWebViewJSObject() = default;

void KxWebViewJSObject::setWebViewContainer(KxWebViewContainer *container)
{
    m_container = container;
}

void KxWebViewJSObject::fromJSAsynCall(const QString &json)
{
    KxWebViewJSContext context;
    if (!context.parse(json))
        return;

    const QString method = methodOf(context);
    if (m_pageSlots->has(*this, method)) {
        setCallOk(context);
        doCallFunction(method, context);
        return;
    }
    if (method.isEmpty())
        setCallError(context, "input json missing 'method' field");
    else
        setUnknownMethod(context);
    publishResult(context);
}

void KxWebViewJSObject::fromJSAsynCallBase64(const QString &base64)
{
    fromJSAsynCall(decodeCall(base64));
}

void KxWebViewJSObject::doCallFunction(const QString &method, KxWebViewJSContext &context)
{
    const QPointer<QObject> alive(this);
    m_pageSlots->call(*this, method, context);
    if (alive)
        publishResult(context);
}

void KxWebViewJSObject::publishResult(const KxWebViewJSContext &context)
{
    if (const QString callback = callbackOf(context); !callback.isEmpty())
        callbackToJS(callback, JsonHelper::jsonSerialize(context.result));
}

void KxWebViewJSObject::callbackToJS(const QString &callback, const QString &json)
{
    // JSON is a script literal as it stands: a single quote in it lies within double quotes and needs no escape.
    if (m_container)
        m_container->executeJavaScript(callback + u'(' + json + u')');
}

#include "moc_KxWebViewJSObject.cpp"
