#include "IniFile_p.h"

#include "FreshIniName_p.h"

#include <QFileInfo>
#include <QMutex>
#include <QSet>
#include <QSettings>
#include <QStringView>

#include <algorithm>
#include <optional>

namespace tavorin {
namespace {

QStringView nameOf(QStringView key)
{
    return key.mid(key.lastIndexOf(u'/') + 1);
}

/// Whether this process has read the file at `absolutePath` before.
bool hasBeenRead(const QString &absolutePath)
{
    static QMutex mutex;
    static QSet<QString> read;
    const QMutexLocker lock(&mutex);
    const bool known = read.contains(absolutePath);
    read.insert(absolutePath);
    return known;
}

} // namespace

IniFile::IniFile(const QString &path, Encoding encoding)
{
    if (path.isEmpty())
        return;

    // The first read of a path finds no copy of QSettings' own to take, and costs no link: a start reads each file
    // once.
    std::optional<FreshIniName> freshName;
    if (hasBeenRead(QFileInfo(path).absoluteFilePath()))
        freshName.emplace(path);
    QSettings settings(freshName ? freshName->name() : path, QSettings::IniFormat);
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
