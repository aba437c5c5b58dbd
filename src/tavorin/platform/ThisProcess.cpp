#include "ThisProcess.h"

#include <tavorin/platform/Files.h>

#include <unistd.h>

namespace tavorin::platform {

QStringList startArguments()
{
    QByteArray line = readFile(QStringLiteral("/proc/self/cmdline")).value_or(QByteArray());
    if (line.endsWith('\0'))
        line.chop(1);

    QStringList arguments;
    for (const QByteArray &argument : line.split('\0'))
        arguments.append(QString::fromLocal8Bit(argument));
    return arguments;
}

int currentThreadId()
{
    // The system call would cost as much as the log line that asks.
    static thread_local const int id = ::gettid();
    return id;
}

bool isDebuggerAttached()
{
    static constexpr char kTracerField[] = "\nTracerPid:";
    const QByteArray status = readFile(QStringLiteral("/proc/self/status")).value_or(QByteArray());
    const qsizetype field = status.indexOf(kTracerField);
    if (field < 0)
        return false;
    const qsizetype start = field + qsizetype(sizeof kTracerField) - 1;
    const qsizetype end = status.indexOf('\n', start);
    return status.mid(start, end < 0 ? -1 : end - start).trimmed().toLongLong() != 0;
}

} // namespace tavorin::platform
