#include "Memory.h"

#include <support/ChildProcess.h>
#include <support/Sandbox.h>
#include <support/TestFiles.h>

#include <QRegularExpression>

#include <fstream>

namespace tavorin::bench {
namespace {

constexpr double kKiBPerMiB = 1024;

double highWaterMarkMiB()
{
    static const QRegularExpression line(R"(VmHWM:\s*(\d+) kB)");
    const QString status = QString::fromUtf8(test::readFile("/proc/self/status"));
    return line.match(status).captured(1).toDouble() / kKiBPerMiB;
}

} // namespace

MemoryGrowth::MemoryGrowth()
{
    constexpr char kResetHighWaterMark = '5';
    if (!(std::ofstream("/proc/self/clear_refs") << kResetHighWaterMark << std::flush))
        qFatal("Cannot reset the peak of resident memory");
    m_startMiB = highWaterMarkMiB();
}

double MemoryGrowth::peakMiB() const
{
    return highWaterMarkMiB() - m_startMiB;
}

double peakMiBOf(const QStringList &command)
{
    // A direct child's peak would include the memory that it shared with this process before its exec.
    const QString report = test::scratchPath("peak-memory");
    if (test::run("time", QStringList{"--format=%M", "--output", report} + command).exitCode != 0)
        qFatal("%s failed", qPrintable(command.first()));
    return test::readFile(report).trimmed().toDouble() / kKiBPerMiB;
}

} // namespace tavorin::bench
