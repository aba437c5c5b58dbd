/*
 * Carries a numbered message to an object as a Qt event, either sent, with the answer read back
 * from the event, or queued without one.
 */
#include <tavorin/filedialog/frame/KDialogMessageEvent.h>

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QThread>

KDialogMessageEvent::KDialogMessageEvent(quint32 message, quintptr wParam, qintptr lParam)
    : QEvent(eventType())
    , m_message(message)
    , m_wParam(wParam)
    , m_lParam(lParam)
{
    // Qt events start out accepted, so the flag is cleared for a receiver to set.
    setAccepted(false);
}

KDialogMessageEvent::~KDialogMessageEvent() = default;

QEvent::Type KDialogMessageEvent::eventType()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

namespace tavorin::filedialog {

qintptr sendDialogMessage(QObject *target, quint32 message, quintptr wParam, qintptr lParam)
{
    if (!target)
        return 0;
    KDialogMessageEvent event(message, wParam, lParam);
    // A blocking queued call to the current thread would deadlock, so that case is delivered
    // directly.
    if (target->thread() == QThread::currentThread()) {
        QCoreApplication::sendEvent(target, &event);
    } else {
        // The event lives on this stack until the target's thread has handled it.
        QMetaObject::invokeMethod(
            target, [target, &event] { QCoreApplication::sendEvent(target, &event); }, Qt::BlockingQueuedConnection);
    }
    return event.result();
}

bool postDialogMessage(QObject *target, quint32 message, quintptr wParam, qintptr lParam)
{
    if (!target)
        return false;
    // The event queue owns and deletes the event; text its words point to must live until it is
    // handled.
    QCoreApplication::postEvent(target, new KDialogMessageEvent(message, wParam, lParam));
    return true;
}

} // namespace tavorin::filedialog
