#include "EventListeners_p.h"

#include <tavorin/jsbridge/KxWebViewAsynJSObject.h>

namespace tavorin::jsbridge {

void EventListeners::add(const QString &eventName, const QString &callbackName, bool isBase64)
{
    m_listeners.insert(eventName, {callbackName, isBase64});
}

int EventListeners::remove(const QString &eventName, const QString &callbackName)
{
    const int before = m_listeners.size();
    auto [listener, end] = m_listeners.equal_range(eventName);
    while (listener != end) {
        if (callbackName.isEmpty() || listener->callbackName == callbackName)
            listener = m_listeners.erase(listener);
        else
            ++listener;
    }
    return before - m_listeners.size();
}

void EventListeners::deliver(KxWebViewAsynJSObject *root, const QString &eventName, const QString &data) const
{
    // A listener runs page script, which may change the list or end the page and all of its handlers.
    const QPointer<KxWebViewAsynJSObject> page(root);
    const QList<Listener> listeners = m_listeners.values(eventName);
    for (const Listener &listener : listeners) {
        if (page && !listener.callbackName.isEmpty())
            page->callbackToJS(listener.callbackName, data, listener.isBase64);
    }
}

} // namespace tavorin::jsbridge
