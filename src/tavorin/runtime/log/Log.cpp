#include "Log_p.h"

#include <tavorin/runtime/log/KxLogSaver_p.h>
#include <tavorin/runtime/log/KxLoggerLite.h>

#include <QCoreApplication>
#include <QDebug>

namespace tavorin {

void logInfo(const QString &tag, const QString &message)
{
    KxLoggerLite::writeInfo(tag.toStdWString(), message.toStdWString());
}

void logWarning(const QString &tag, const QString &message)
{
    KxLoggerLite::writeWarning(tag.toStdWString(), message.toStdWString());
}

void logFixed(const QString &tag, const QString &message)
{
    KxLoggerLite::writeMsg(KxLoggerLite::Fixed(), tag.toStdWString(), message.toStdWString());
}

void logError(const QString &tag, const QString &message)
{
    KxLoggerLite::writeError(tag.toStdWString(), message.toStdWString());
}

void logAndPrintWarning(const QString &tag, const QString &message)
{
    qWarning().noquote() << tag + u':' << message;
    // The first record names the log after the application, so one that comes before it waits for its event loop.
    if (QCoreApplication::instance())
        logWarning(tag, message);
    else
        QMetaObject::invokeMethod(
            &KxLogSaver::instance(), [=] { logWarning(tag, message); }, Qt::QueuedConnection);
}

} // namespace tavorin
