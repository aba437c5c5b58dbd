#pragma once

#include <QString>

/// How the library's own code logs: KxLoggerLite with QString texts. The tag names the class or module that writes.
namespace tavorin {

void logInfo(const QString &tag, const QString &message);
void logWarning(const QString &tag, const QString &message);
void logFixed(const QString &tag, const QString &message);
void logError(const QString &tag, const QString &message);

/// logWarning(), and the same line on standard error: for a damaged installation or a misuse of the library, which a
/// person must hear of even when the log is switched off or nobody reads it.
void logAndPrintWarning(const QString &tag, const QString &message);

} // namespace tavorin
