#include "KxWebViewAsynJSObject.h"

#include <tavorin/jsbridge/CallEnvelope_p.h>
#include <tavorin/jsbridge/PageSlots_p.h>
#include <tavorin/jsbridge/handlers/KxJSApiEventHandler.h>
#include <tavorin/jsbridge/handlers/KxJSApiGlobalEventHandler.h>
#include <tavorin/jsbridge/handlers/Namespaces_p.h>
#include <tavorin/platform/LargePages.h>
#include <tavorin/runtime/json/JsonHelper.h>
#include <tavorin/runtime/json/ScriptText.h>
#include <tavorin/webview/KxWebViewContainer.h>

using namespace tavorin::jsbridge;

KxWebViewAsynJSObject::KxWebViewAsynJSObject(QObject *parent, KxWebViewContainer *container)
    : KxWebViewJSApiHandler(parent, nullptr)
    , m_container(container)
{
    setJsObject(this);
}

KxWebViewAsynJSObject::~KxWebViewAsynJSObject() = default;

void KxWebViewAsynJSObject::initHandlers()
{
    if (!isHandlersValid())
        addCommonNamespaces(*this);
    KxWebViewJSApiHandler::initHandlers();
}

void KxWebViewAsynJSObject::fromJSAsynCall(const QString &json)
{
    post(json, false);
}

void KxWebViewAsynJSObject::fromJSAsynCallBase64(const QString &base64)
{
    post(decodeCall(base64), true);
}

void KxWebViewAsynJSObject::jsAsynCall(const QString &json)
{
    fromJSAsynCall(json);
}

void KxWebViewAsynJSObject::post(const QString &json, bool isBase64)
{
    QMetaObject::invokeMethod(
        this, [this, json, isBase64] { queueJSAsynCall(json, isBase64); }, Qt::QueuedConnection);
}

void KxWebViewAsynJSObject::queueJSAsynCall(const QString &json, bool isBase64)
{
    KxWebViewJSContext context;
    // Input that does not parse names no callback that could be told so.
    if (!context.parse(json))
        return;
    const QString method = methodOf(context).trimmed();
    if (method.isEmpty())
        return;

    setCallOk(context);
    context.setIsResultBase64(isBase64);
    if (!handleMethod(method, context, true)) {
        setUnknownMethod(context);
        publishResult(context);
    }
}

bool KxWebViewAsynJSObject::handleMethod(const QString &method, KxWebViewJSContext &context, bool call)
{
    QString name = method;
    KxWebViewJSApiHandler *handler = this;
    while (name.contains(u'.')) {
        const auto [prefix, child] = handler->findHandler(name);
        if (!child || prefix.isEmpty())
            return false;
        name = name.mid(prefix.size() + 1);
        handler = child;
    }

    if (!handler->m_pageSlots->has(*handler, name))
        return false;
    if (call)
        doCallFunction(name, context, handler);
    return true;
}

bool KxWebViewAsynJSObject::callSlot(const QString &name, KxWebViewJSContext &context, KxWebViewJSApiHandler *handler)
{
    const QPointer<QObject> alive(this);
    KxWebViewJSApiHandler &target = handler ? *handler : *this;
    target.m_pageSlots->call(target, name, context);
    return !alive.isNull();
}

void KxWebViewAsynJSObject::doCallFunction(const QString &name, KxWebViewJSContext &context,
                                           KxWebViewJSApiHandler *handler)
{
    if (!callSlot(name, context, handler))
        return;
    if (!isBareOk(context) || context.isDefaultPublishResult())
        publishResult(context);
}

void KxWebViewAsynJSObject::publishResult(const KxWebViewJSContext &context)
{
    const QString callback = callbackOf(context);
    if (callback.isEmpty())
        return;
    if (const QString text = JsonHelper::jsonSerialize(context.result); !text.isEmpty())
        callbackToJS(callback, text, context.isResultBase64());
}

void KxWebViewAsynJSObject::callbackToJS(const QString &callback, const QString &text, bool isBase64)
{
    callbackToJSRaw(callback, text, isBase64);
}

void KxWebViewAsynJSObject::callbackToJSRaw(const QString &callback, const QString &text, bool isBase64)
{
    if (!m_container)
        return;
    // "callback('text')", written once.
    constexpr int kFrame = 4;
    QString script;
    tavorin::platform::reserveLarge(script, callback.size() + text.size() + kFrame);
    script += callback;
    script += u'(';
    if (isBase64) {
        script += u'\'';
        script += QLatin1String(text.toUtf8().toBase64());
        script += u'\'';
    } else {
        tavorin::appendScriptStringLiteral(script, text);
    }
    script += u')';
    m_container->executeJavaScript(script);
}

void KxWebViewAsynJSObject::setWebViewContainer(KxWebViewContainer *container)
{
    m_container = container;
}

KxWebViewContainer *KxWebViewAsynJSObject::webViewContainer() const
{
    return m_container;
}

KxJSApiEventHandler *KxWebViewAsynJSObject::eventHandler()
{
    return qobject_cast<KxJSApiEventHandler *>(findHandler(QStringLiteral("common.event.")).second);
}

KxJSApiGlobalEventHandler *KxWebViewAsynJSObject::globalEventHandler()
{
    return qobject_cast<KxJSApiGlobalEventHandler *>(findHandler(QStringLiteral("common.globalevent.")).second);
}

void KxWebViewAsynJSObject::setSecurityLevel(KxWebViewSecurityLevel level)
{
    m_securityLevel = level;
}

KxWebViewSecurityLevel KxWebViewAsynJSObject::getSecurityLevel() const
{
    return m_securityLevel;
}

bool KxWebViewAsynJSObject::requireSecurityLevel(KxWebViewJSContext &context, KxWebViewSecurityLevel level) const
{
    if (m_securityLevel <= level)
        return true;
    setCallError(context, "permission denied.");
    return false;
}

void KxWebViewAsynJSObject::setBrowserInfo(const BrowserInfo &info)
{
    m_browserInfo = info;
}

void KxWebViewAsynJSObject::getBrowserInfo(KxWebViewJSContext &context) const
{
    if (!m_browserInfo)
        return;
    context.result["type"] = m_browserInfo->type.toStdString();
    context.result["canCallAPI"] = m_browserInfo->canCallAPI;
}

#include "moc_KxWebViewAsynJSObject.cpp"
