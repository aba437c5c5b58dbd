#include "Log_p.h"

#include <tavorin/runtime/log/KxLoggerLite.h>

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

} // namespace tavorin
