#pragma once

#include <QStringList>

namespace tavorin {

struct PluginData;

/// How the try with one old version ended. The statistics carry the numbers.
enum class DiffOutcome {
    Succeeded = 1,
    CheckFailed = 10,
    DownloadFailed = 20,
    VerifyFailed = 25,
    UnpackFailed = 30,
    PatchFailed = 40,
};

/// An entry of DiffHistory::attempts.
[[nodiscard]] QStringList diffAttempt(DiffOutcome outcome, const QStringList &details = {});

/// Tells the usage statistics, for a sample of the calls, what a plug-in has tried. `missedVersions` are installed
/// versions from which no difference package was found.
void writeDiffUpdateStats(const PluginData &plugin, bool success, const QStringList &missedVersions);

} // namespace tavorin
