#include "KRspSamplerHelper.h"
#include "RspBusyStatus_p.h"

#include <QCoreApplication>

#include <mutex>

namespace KRspSamplerHelper {

namespace {

const QString kGroup = QStringLiteral("ProcessBusyStatus");
const QString kBusyPrefix = QStringLiteral("busystatus_");
const QString kCountPrefix = QStringLiteral("rsptimeout_");
constexpr long kAllProcesses = -1;
constexpr char kNameSeparator = '_';

/// The application name and pid of the process, taken once, as the values of one run must keep their names.
struct ProcessNames
{
    QString application = QCoreApplication::applicationName();
    long pid = QCoreApplication::applicationPid();
};

const ProcessNames &processNames()
{
    static const ProcessNames names;
    return names;
}

QString applicationPrefix(const QString &kind)
{
    return kind + processNames().application + kNameSeparator;
}

QString valueName(const QString &kind, long pid)
{
    return applicationPrefix(kind) + QString::number(pid);
}

void removeValues(const QString &kind, long pid)
{
    KProcessBusyStatusSettings settings;
    if (pid != kAllProcesses) {
        settings.remove(valueName(kind, pid));
        return;
    }
    const QString prefix = applicationPrefix(kind);
    for (const QString &name : settings.childKeys()) {
        // The registry ignores case, but another application's name may differ only in case.
        if (name.startsWith(prefix, Qt::CaseSensitive))
            settings.remove(name);
    }
}

} // namespace

KProcessBusyStatusSettings::KProcessBusyStatusSettings()
{
    beginGroup(kGroup);
}

KProcessBusyStatusSettings::~KProcessBusyStatusSettings() = default;

void removeProcessBusyStatus(long pid)
{
    removeValues(kBusyPrefix, pid);
}

void removeRspTimeOutCount(long pid)
{
    removeValues(kCountPrefix, pid);
}

QMap<QString, QString> getRspTimeOutCount(long pid)
{
    KProcessBusyStatusSettings settings;
    QMap<QString, QString> counts;
    if (pid != kAllProcesses) {
        counts.insert(QString::number(pid), settings.value(valueName(kCountPrefix, pid)).toString());
        return counts;
    }
    const QString prefix = applicationPrefix(kCountPrefix);
    for (const QString &name : settings.childKeys()) {
        if (name.startsWith(prefix, Qt::CaseSensitive))
            counts.insert(name.split(kNameSeparator).constLast(), settings.value(name).toString());
    }
    return counts;
}

void setProcessBusyStatus(bool busy, bool force)
{
    static std::mutex mutex;
    static bool lastBusy = false;
    const std::lock_guard lock(mutex);

    const long pid = processNames().pid;
    KProcessBusyStatusSettings settings;
    if (force || busy != lastBusy)
        settings.setValue(valueName(kBusyPrefix, pid), busy ? QStringLiteral("1") : QStringLiteral("0"));
    if (busy && !lastBusy) {
        const QString counter = valueName(kCountPrefix, pid);
        const int count = settings.value(counter).toString().toInt(); // Unreadable gives 0.
        settings.setValue(counter, QString::number(count + 1));
    }
    lastBusy = busy;
}

} // namespace KRspSamplerHelper
