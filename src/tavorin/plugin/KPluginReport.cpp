#include "KPluginReport_p.h"

#include <tavorin/diag/usage/KDcInfoC.h>
#include <tavorin/platform/registry/RegistrySettings.h>

#include <QRandomGenerator>

#include <algorithm>

namespace {

constexpr int kDefaultSampleTotal = 1000;

} // namespace

void KPluginReport::writeInfoCollect(int infotype, int errorcode, const QStringList &extrainfo)
{
    static const int sampleTotal = sampleSetting("psr", kDefaultSampleTotal);
    if (infotype == SuccessInfo && !hitSampleRate(sampleTotal, 1))
        return;

    QHash<QString, QString> values = {{"infotype", QString::number(infotype)},
                                      {"errorcode", QString::number(errorcode)}};
    if (!extrainfo.isEmpty())
        values.insert("extrainfo", extrainfo.join(u'&'));
    postEvent("tavorin_kpluginmgr_qpxplugins", values);
}

bool KPluginReport::hitSampleRate(int total, int rate)
{
    return rate >= total || QRandomGenerator::global()->bounded(std::max(total, 1)) < rate;
}

int KPluginReport::sampleSetting(const QString &key, int defaultValue)
{
    const tavorin::platform::RegistrySettings settings(
        R"(HKEY_CURRENT_USER\Software\Fennick\Office\6.0\plugins\kpluginmgr)");
    return int(std::min<uint>(settings.value(key, defaultValue).toUInt(), std::numeric_limits<int>::max()));
}

void KPluginReport::postEvent(const QString &event, const QHash<QString, QString> &values)
{
    if (KDcInfoC *const bridge = KDcInfoC::instance())
        bridge->postGeneralEvent(event, values, 0, 0);
}
