#include "KPluginDiffQueryer_p.h"

KPluginDiffQueryer::KPluginDiffQueryer(const QString &name, const QString &version)
    : m_name(name)
    , m_version(version)
{
}

QString KPluginDiffQueryer::description() const
{
    return QStringLiteral("name: %1, ver: %2, manual: %3, missed: %4")
        .arg(m_name, m_version, QString::number(m_manual), m_missed.join(';'));
}

#include "moc_KPluginDiffQueryer_p.cpp"
