#pragma once

#include <tavorin/Export.h>
#include <tavorin/jsbridge/KxWebViewJSApiHandler.h>

#include <memory>

namespace tavorin::jsbridge {
class EventListeners;
}

/// "common.globalevent": events between the pages of all web views of the process.
///
/// Listeners are as in KxJSApiEventHandler, but are called from the event loop, also in the page that raised the event.
/// Only pages of security level 0 take part; others are answered "error": "lackSecurityPrivilege".
class TAVORIN_EXPORT KxJSApiGlobalEventHandler : public KxWebViewJSApiHandler
{
    Q_OBJECT

public:
    /// A handler of `root`'s calls; `parent` owns it.
    KxJSApiGlobalEventHandler(QObject *parent, KxWebViewAsynJSObject *root);
    ~KxJSApiGlobalEventHandler() override;

    /// Raises an event from native code, whatever the level of this handler's page.
    void notifyAll(const QString &eventName, const QString &data);
    /// Drops the page's listeners.
    void clearEvents();
    /// The same, and events are no longer routed here.
    void reset();

public Q_SLOTS:
    /// Takes "eventName" and "data".
    virtual void notifyAll(KxWebViewJSContext &context);
    /// Takes "eventName" and "callbackName".
    virtual void addListener(KxWebViewJSContext &context);
    /// Takes the same. Without "callbackName" it removes all listeners of the event.
    virtual void removeListener(KxWebViewJSContext &context);

private Q_SLOTS:
    void onNotify(const QString &eventName, const QString &data);

private:
    const std::unique_ptr<tavorin::jsbridge::EventListeners> m_listeners;
};
