#pragma once

#include <tavorin/Export.h>
#include <tavorin/jsbridge/KxWebViewJSApiHandler.h>

#include <memory>

namespace tavorin::jsbridge {
class EventListeners;
}

/// "common.event": the events of one web view, which its page and its other handlers raise.
///
/// A listener is the name of a page function. It gets the event's data as one string, in Base64 if it was registered
/// through the Base64 entry; the newest listener is called first. Listeners outlast a navigation, unless the host calls
/// clearEvents().
class TAVORIN_EXPORT KxJSApiEventHandler : public KxWebViewJSApiHandler
{
    Q_OBJECT

public:
    /// A handler of `root`'s calls; `parent` owns it.
    KxJSApiEventHandler(QObject *parent, KxWebViewAsynJSObject *root);
    ~KxJSApiEventHandler() override;

    /// Adds the page function `callbackName` as a listener of `eventName`.
    void addEventListener(const QString &eventName, const QString &callbackName, bool isResultBase64);
    /// Calls the listeners before it returns.
    void broadcastEventToCurrentWebview(const QString &eventName, const QString &data);
    /// Drops every listener.
    void clearEvents();

public Q_SLOTS:
    /// Takes "eventName" and "callbackName".
    virtual void addEventListener(KxWebViewJSContext &context);
    /// Removes all listeners of "eventName", and answers "removedCount".
    virtual void removeEventListener(KxWebViewJSContext &context);
    /// Takes "eventName" and "data".
    virtual void broadcastEvent(KxWebViewJSContext &context);

private:
    const std::unique_ptr<tavorin::jsbridge::EventListeners> m_listeners;
};
