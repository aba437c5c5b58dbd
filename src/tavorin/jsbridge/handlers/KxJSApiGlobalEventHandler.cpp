#include "KxJSApiGlobalEventHandler.h"

#include <tavorin/jsbridge/KxWebViewAsynJSObject.h>
#include <tavorin/jsbridge/handlers/EventListeners_p.h>
#include <tavorin/jsbridge/handlers/GlobalEventDispatcher_p.h>
#include <tavorin/jsbridge/handlers/Namespaces_p.h>

using namespace tavorin::jsbridge;

KxJSApiGlobalEventHandler::KxJSApiGlobalEventHandler(QObject *parent, KxWebViewAsynJSObject *root)
    : KxWebViewJSApiHandler(parent, root)
    , m_listeners(std::make_unique<EventListeners>())
{
}

KxJSApiGlobalEventHandler::~KxJSApiGlobalEventHandler()
{
    reset();
}

void KxJSApiGlobalEventHandler::notifyAll(const QString &eventName, const QString &data)
{
    if (const auto *dispatcher = GlobalEventDispatcher::existingInstance())
        dispatcher->notify(eventName, data);
}

void KxJSApiGlobalEventHandler::clearEvents()
{
    m_listeners->clear();
}

void KxJSApiGlobalEventHandler::reset()
{
    clearEvents();
    if (auto *dispatcher = GlobalEventDispatcher::existingInstance())
        dispatcher->removeHandler(this);
}

void KxJSApiGlobalEventHandler::notifyAll(KxWebViewJSContext &context)
{
    if (!isSecurityLevelMatch(*jsObject(), context))
        return;
    const QVariantMap arguments = parseContextArgs(context);
    notifyAll(arguments["eventName"].toString(), arguments["data"].toString());
}

void KxJSApiGlobalEventHandler::addListener(KxWebViewJSContext &context)
{
    if (!isSecurityLevelMatch(*jsObject(), context))
        return;
    const QVariantMap arguments = parseContextArgs(context);
    const QString eventName = arguments["eventName"].toString();
    m_listeners->add(eventName, arguments["callbackName"].toString(), context.isResultBase64());
    if (auto *dispatcher = GlobalEventDispatcher::instance())
        dispatcher->add(eventName, this);
}

void KxJSApiGlobalEventHandler::removeListener(KxWebViewJSContext &context)
{
    if (!isSecurityLevelMatch(*jsObject(), context))
        return;
    const QVariantMap arguments = parseContextArgs(context);
    const QString eventName = arguments["eventName"].toString();
    m_listeners->remove(eventName, arguments["callbackName"].toString());
    if (auto *dispatcher = GlobalEventDispatcher::existingInstance(); dispatcher && !m_listeners->has(eventName))
        dispatcher->remove(eventName, this);
}

void KxJSApiGlobalEventHandler::onNotify(const QString &eventName, const QString &data)
{
    // Listeners outlast a navigation, for which the host may have lowered its trust.
    if (jsObject() && jsObject()->getSecurityLevel() == KxWebViewSecurityLevel::Full)
        m_listeners->deliver(jsObject(), eventName, data);
}

#include "moc_KxJSApiGlobalEventHandler.cpp"
