#include "IniFile_p.h"

#include <QSettings>
#include <QStringView>

#include <algorithm>

namespace tavorin {
namespace {

QStringView nameOf(QStringView key)
{
    return key.mid(key.lastIndexOf(u'/') + 1);
}

} // namespace

IniFile::IniFile(const QString &path, Encoding encoding)
{
    if (path.isEmpty())
        return;

    QSettings settings(path, QSettings::IniFormat);
    if (encoding == Encoding::Utf8)
        settings.setIniCodec("UTF-8");

    const QStringList keys = settings.allKeys();
    for (const QString &key : keys) {
        const QVariant value = settings.value(key);
        // Callers search on past a null value, and an entry that is present must end their search.
        m_entriesByFoldedKey[key.toCaseFolded()].append({key, value.isNull() ? QStringLiteral("") : value});
    }
}

QVariant IniFile::value(const QString &key, NameMatch match) const
{
    const QVector<Entry> entries = m_entriesByFoldedKey.value(key.toCaseFolded());
    auto found = std::ranges::find(entries, key, &Entry::key);
    if (found == entries.end())
        found = std::ranges::find(entries, nameOf(key), [](const Entry &entry) { return nameOf(entry.key); });
    if (found == entries.end() && match == NameMatch::PreferExact)
        found = entries.begin();
    return found == entries.end() ? QVariant() : found->value;
}

} // namespace tavorin
