/*
 * One constant-initialised variable without a lock holds the answer, so even static initialisers
 * can read or replace it.
 */
#include "WindowsVersion.h"

namespace tavorin::platform {
namespace {

constinit WindowsVersion reportedVersion = kWindows10;

} // namespace

WindowsVersion windowsVersion()
{
    return reportedVersion;
}

void setWindowsVersion(WindowsVersion version)
{
    reportedVersion = version;
}

} // namespace tavorin::platform
