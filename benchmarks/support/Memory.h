#pragma once

#include <QStringList>

namespace tavorin::bench {

/// How far the resident memory of this process has risen, at its highest, since the object was made.
class MemoryGrowth
{
public:
    MemoryGrowth();

    [[nodiscard]] double peakMiB() const;

private:
    double m_startMiB;
};

/// Runs a program with its arguments, and answers the most memory that it had resident.
[[nodiscard]] double peakMiBOf(const QStringList &command);

} // namespace tavorin::bench
