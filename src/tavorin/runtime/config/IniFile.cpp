#include "IniFile_p.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringView>
#include <QTemporaryDir>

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

    // QSettings keeps one parsed copy of each file for the whole process, and takes it again for as long as the file's
    // size and time look unchanged. A file replaced while it is read can leave that copy older than the time it is
    // kept under, and then no later reader of the path ever sees the new entries. A link of a name never used before
    // makes QSettings parse the file afresh.
    const QTemporaryDir folder;
    const QString link = folder.filePath(QStringLiteral("file.ini"));
    const bool linked = folder.isValid() && QFile::link(QFileInfo(path).absoluteFilePath(), link);
    QSettings settings(linked ? link : path, QSettings::IniFormat);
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
