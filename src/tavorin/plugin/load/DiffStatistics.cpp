#include "DiffStatistics_p.h"

#include <tavorin/plugin/KPluginReport_p.h>
#include <tavorin/plugin/load/PluginData_p.h>

namespace tavorin {
namespace {

constexpr int kDefaultSuccessSample = 1000;
constexpr int kDefaultFailureSample = 1;

QString describe(const QMap<QString, QStringList> &attempts)
{
    QStringList entries;
    for (auto attempt = attempts.begin(); attempt != attempts.end(); ++attempt)
        entries.append(attempt.key() + u':' + attempt.value().join(u':'));
    return entries.join(u';');
}

} // namespace

QStringList diffAttempt(DiffOutcome outcome, const QStringList &details)
{
    return QStringList(QString::number(int(outcome))) + details;
}

void writeDiffUpdateStats(const PluginData &plugin, bool success, const QStringList &missedVersions)
{
    static const int successSample = KPluginReport::sampleSetting("diffup/rtsr", kDefaultSuccessSample);
    static const int failureSample = KPluginReport::sampleSetting("diffup/rtfsr", kDefaultFailureSample);
    const int sample = success ? successSample : failureSample;
    if (!KPluginReport::hitSampleRate(sample, 1))
        return;

    const DiffHistory &diffs = plugin.diffs;
    QHash<QString, QString> values = {
        {"name", plugin.attribute.name},
        {"ver", plugin.attribute.version},
        {"hit", QString::number(int(!diffs.attempts.isEmpty()))},
        {"success", QString::number(int(success))},
        {"sr", QString::number(sample)},
        {"tried", describe(diffs.attempts)},
    };
    if (!missedVersions.isEmpty())
        values.insert("missed", missedVersions.join(u';'));
    if (!diffs.serverDiffVersions.isEmpty())
        values.insert("replied", diffs.serverDiffVersions.join(u';'));
    KPluginReport::postEvent("tavorin_kpluginmgr_diffupdate", values);
}

} // namespace tavorin
