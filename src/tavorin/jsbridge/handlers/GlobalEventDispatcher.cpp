#include "GlobalEventDispatcher_p.h"

#include <tavorin/jsbridge/handlers/KxJSApiGlobalEventHandler.h>

#include <QCoreApplication>

namespace {

constexpr char kApplicationProperty[] = "_GlobalEventDispatcher_kxglobaleventhandler_";

QObject *storedObject()
{
    const QCoreApplication *application = QCoreApplication::instance();
    return application ? application->property(kApplicationProperty).value<QObject *>() : nullptr;
}

} // namespace

GlobalEventDispatcher *GlobalEventDispatcher::instance()
{
    if (QCoreApplication *application = QCoreApplication::instance(); application && !storedObject()) {
        QObject *dispatcher = new GlobalEventDispatcher(application);
        application->setProperty(kApplicationProperty, QVariant::fromValue(dispatcher));
    }
    return existingInstance();
}

GlobalEventDispatcher *GlobalEventDispatcher::existingInstance()
{
    return qobject_cast<GlobalEventDispatcher *>(storedObject());
}

void GlobalEventDispatcher::add(const QString &eventName, KxJSApiGlobalEventHandler *handler)
{
    if (!m_handlers.contains(eventName, handler))
        m_handlers.insert(eventName, handler);
}

void GlobalEventDispatcher::remove(const QString &eventName, KxJSApiGlobalEventHandler *handler)
{
    m_handlers.remove(eventName, handler);
}

void GlobalEventDispatcher::removeHandler(KxJSApiGlobalEventHandler *handler)
{
    for (const QString &eventName : m_handlers.keys(handler))
        remove(eventName, handler);
}

void GlobalEventDispatcher::notify(const QString &eventName, const QString &data) const
{
    for (KxJSApiGlobalEventHandler *handler : m_handlers.values(eventName)) {
        QMetaObject::invokeMethod(handler, "onNotify", Qt::QueuedConnection, Q_ARG(QString, eventName),
                                  Q_ARG(QString, data));
    }
}

#include "moc_GlobalEventDispatcher_p.cpp"
