#include "KIpcLog_p.h"

#include <tavorin/runtime/log/KxLoggerLite.h>

void KIpcLog::info(const QString &message) const
{
    KxLoggerLite::writeInfo(m_tag, message.toStdWString());
}

void KIpcLog::error(const QString &message) const
{
    KxLoggerLite::writeError(m_tag, message.toStdWString());
}
