#include "DbFailure_p.h"

#include <tavorin/runtime/log/Log_p.h>

#include <QLoggingCategory>

namespace tavorin::dbfailure {
namespace {

constexpr int kMaxWarningLength = 1022;

// The log files are scrambled and often off, so a developer can have the same lines on the terminal.
Q_LOGGING_CATEGORY(lcDb, "tavorin.db", QtWarningMsg)

QString describe(const Field &field)
{
    if (field.index)
        return QStringLiteral("fieldIndex=%1, ").arg(*field.index);
    return field.name.isNull() ? QString() : QStringLiteral("fieldName=%1, ").arg(field.name);
}

} // namespace

void report(const char *operation, const KSQLite3Exception &failure, const Field &field)
{
    QString warning = QStringLiteral("%1 failed!, %2errCode=%3, errMsg=%4\n")
                          .arg(QLatin1String(operation), describe(field), QString::number(failure.errorCode()),
                               QString::fromUtf8(failure.what()));
    warning.truncate(kMaxWarningLength);
    qCDebug(lcDb).noquote() << warning.trimmed();
    logWarning(QStringLiteral("KDB"), warning);
}

} // namespace tavorin::dbfailure
