#pragma once

#include <QMultiMap>
#include <QString>

class KxWebViewAsynJSObject;

namespace tavorin::jsbridge {

/// The functions of one page that listen for events. The same function may listen twice, and is then called twice.
class EventListeners
{
public:
    void add(const QString &eventName, const QString &callbackName, bool isBase64);
    /// Removes the event's listeners with that function, or all of them when it is empty. Answers how many.
    int remove(const QString &eventName, const QString &callbackName = {});
    void clear() { m_listeners.clear(); }
    [[nodiscard]] bool has(const QString &eventName) const { return m_listeners.contains(eventName); }

    /// Calls the event's listeners in the page of `root`, the newest first. This object may be gone afterwards.
    void deliver(KxWebViewAsynJSObject *root, const QString &eventName, const QString &data) const;

private:
    struct Listener
    {
        QString callbackName;
        bool isBase64 = false;
    };

    QMultiMap<QString, Listener> m_listeners;
};

} // namespace tavorin::jsbridge
