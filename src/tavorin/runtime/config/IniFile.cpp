#include "IniFile_p.h"

#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSet>
#include <QSettings>
#include <QStringView>
#include <QTemporaryDir>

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

    // QSettings keeps one parsed copy of each file for the whole process, and takes it again for as long as the file's
    // size and time look unchanged. A file replaced while it is read can leave that copy older than the time it is
    // kept under, and then no later reader of the path ever sees the new entries. A link of a name never used before
    // makes QSettings parse the file afresh. The first read of a path has no copy to take, and costs no link: a start
    // reads each file once.
    const QString absolutePath = QFileInfo(path).absoluteFilePath();
    std::optional<QTemporaryDir> folder;
    QString link;
    if (hasBeenRead(absolutePath)) {
        folder.emplace();
        link = folder->filePath(QStringLiteral("file.ini"));
        if (!folder->isValid() || !QFile::link(absolutePath, link))
            link.clear();
    }
    QSettings settings(link.isEmpty() ? path : link, QSettings::IniFormat);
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
