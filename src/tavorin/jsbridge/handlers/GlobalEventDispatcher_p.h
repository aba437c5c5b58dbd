#pragma once

#include <QMultiMap>
#include <QObject>

class KxJSApiGlobalEventHandler;

/// Knows which pages of the process listen for which global event. A handler removes itself before it ends.
class GlobalEventDispatcher : public QObject
{
    Q_OBJECT

public:
    /// The application's dispatcher, made by the first call. Null without an application object.
    [[nodiscard]] static GlobalEventDispatcher *instance();
    /// The same, but null until it has been made.
    [[nodiscard]] static GlobalEventDispatcher *existingInstance();

    /// Adding a pair again changes nothing.
    void add(const QString &eventName, KxJSApiGlobalEventHandler *handler);
    void remove(const QString &eventName, KxJSApiGlobalEventHandler *handler);
    void removeHandler(KxJSApiGlobalEventHandler *handler);

    /// Queues the event for each of its handlers, the one added last first.
    void notify(const QString &eventName, const QString &data) const;

private:
    explicit GlobalEventDispatcher(QObject *parent)
        : QObject(parent)
    {
    }

    QMultiMap<QString, KxJSApiGlobalEventHandler *> m_handlers;
};
