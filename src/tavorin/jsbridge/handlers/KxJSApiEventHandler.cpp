#include "KxJSApiEventHandler.h"

#include <tavorin/jsbridge/handlers/EventListeners_p.h>

KxJSApiEventHandler::KxJSApiEventHandler(QObject *parent, KxWebViewAsynJSObject *root)
    : KxWebViewJSApiHandler(parent, root)
    , m_listeners(std::make_unique<tavorin::jsbridge::EventListeners>())
{
}

KxJSApiEventHandler::~KxJSApiEventHandler() = default;

void KxJSApiEventHandler::addEventListener(const QString &eventName, const QString &callbackName, bool isResultBase64)
{
    m_listeners->add(eventName, callbackName, isResultBase64);
}

void KxJSApiEventHandler::broadcastEventToCurrentWebview(const QString &eventName, const QString &data)
{
    m_listeners->deliver(jsObject(), eventName, data);
}

void KxJSApiEventHandler::clearEvents()
{
    m_listeners->clear();
}

void KxJSApiEventHandler::addEventListener(KxWebViewJSContext &context)
{
    const QVariantMap arguments = parseContextArgs(context);
    addEventListener(arguments["eventName"].toString(), arguments["callbackName"].toString(), context.isResultBase64());
}

void KxJSApiEventHandler::removeEventListener(KxWebViewJSContext &context)
{
    const QVariantMap arguments = parseContextArgs(context);
    // A static name is not copied into the result.
    context.result[Json::StaticString("removedCount")] = m_listeners->remove(arguments["eventName"].toString());
}

void KxJSApiEventHandler::broadcastEvent(KxWebViewJSContext &context)
{
    const QVariantMap arguments = parseContextArgs(context);
    broadcastEventToCurrentWebview(arguments["eventName"].toString(), arguments["data"].toString());
}

#include "moc_KxJSApiEventHandler.cpp"
