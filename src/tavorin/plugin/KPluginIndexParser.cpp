#include "KPluginIndexParser_p.h"

#include <tavorin/plugin/KPluginsSettings.h>
#include <tavorin/runtime/config/Info.h>
#include <tavorin/runtime/perf/PerfScope.h>

#include <QStringList>

namespace {

constexpr char kMirroredText[] = "plgindex/plgindex";
constexpr char kMirroredSuiteVersion[] = "plgindex/version";

} // namespace

KPluginIndexParser::KPluginIndexParser(QString text)
    : m_text(std::move(text))
{
    QString group;
    const QStringList lines = m_text.split(QLatin1String("\r\n"));
    for (const QString &rawLine : lines) {
        const QString line = rawLine.trimmed();
        if (line.startsWith('[') && line.endsWith(']'))
            group = line.mid(1).chopped(1);
        else if (const int equals = line.indexOf('='); equals >= 0 && !line.startsWith(';'))
            m_groups[group].insert(line.left(equals), line.mid(equals + 1));
    }
}

KPluginIndexParser KPluginIndexParser::mirrored()
{
    const KPluginsSettings settings;
    const bool isCurrent = settings.value(kMirroredSuiteVersion).toString() == zrt::info::version();
    return KPluginIndexParser(isCurrent ? settings.value(kMirroredText).toString() : QString());
}

void KPluginIndexParser::mirror() const
{
    TAVORIN_PERF_SCOPE("KPluginManagerPrivate::setIndexFileContent");
    KPluginsSettings settings;
    // The version goes last: it is what makes the text count.
    settings.setValue(kMirroredText, m_text);
    settings.setValue(kMirroredSuiteVersion, zrt::info::version());
}

QString KPluginIndexParser::value(const QString &group, const QString &key) const
{
    return m_groups.value(group).value(key);
}

int KPluginIndexParser::version() const
{
    return field("ver").toInt();
}

QString KPluginIndexParser::packageUrl() const
{
    return field("packedurl");
}

QString KPluginIndexParser::packageMd5() const
{
    TAVORIN_PERF_SCOPE("KPluginManagerPrivate::getIndexFileMd5");
    return field("packedmd5");
}

QString KPluginIndexParser::reportName() const
{
    const QString url = field("url");
    return url.contains('/') ? url.section('/', -1) : QString();
}

QString KPluginIndexParser::field(const QString &key) const
{
    return value(QStringLiteral("pluginmgr"), key).trimmed();
}
