#include "KPluginVersion_p.h"

#include <tavorin/plugin/PluginNames_p.h>

#include <algorithm>

KPluginVersion::KPluginVersion(const QString &text)
{
    const QStringList parts = text.split(u'.', Qt::SkipEmptyParts);
    if (parts.size() != std::ssize(m_numbers) || !tavorin::isSafePluginVersion(text))
        return;
    std::transform(parts.begin(), parts.end(), m_numbers.begin(),
                   [](const QString &part) { return quint16(part.toUInt()); });
    m_text = text;
}
