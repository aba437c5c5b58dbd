#include "RecentlyUsed.h"

#include "KnownFolders.h"
#include "Paths.h"

#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QXmlStreamReader>

#include <algorithm>

namespace tavorin::platform {
namespace {

constexpr char kFileName[] = "recently-used.xbel";
constexpr char kFileScheme[] = "file://";
constexpr char kLocalHost[] = "localhost";
/// A list this long is no list that a desktop wrote; it is not read.
constexpr qint64 kLargestFile = qint64(64) << 20;

/// The local path of a "file://" address, or empty for any other address and for one of another machine.
QString localPath(const QString &href)
{
    if (!href.startsWith(QLatin1String(kFileScheme)))
        return {};
    const QString rest = href.mid(int(qstrlen(kFileScheme)));
    const int slash = rest.indexOf(u'/');
    if (slash < 0)
        return {};
    const QString host = rest.left(slash);
    if (!host.isEmpty() && host.compare(QLatin1String(kLocalHost), Qt::CaseInsensitive) != 0)
        return {};
    // The escapes stand for the bytes of the name, which need not be UTF-8. No name holds a NUL.
    const QByteArray bytes = QByteArray::fromPercentEncoding(rest.mid(slash).toUtf8());
    return bytes.contains('\0') ? QString() : QFile::decodeName(bytes);
}

QDateTime stamp(const QXmlStreamAttributes &attributes, QLatin1String name)
{
    const QDateTime time = QDateTime::fromString(attributes.value(name).toString(), Qt::ISODateWithMs);
    // Older toolkits wrote a visit that never happened as the second before 1970.
    return time.isValid() && time.toMSecsSinceEpoch() >= 0 ? time : QDateTime();
}

QDateTime latest(std::initializer_list<QDateTime> times)
{
    QDateTime result;
    for (const QDateTime &time : times) {
        if (time.isValid() && (!result.isValid() || time > result))
            result = time;
    }
    return result;
}

} // namespace

QString recentlyUsedFile()
{
    return fromPath(folders::dataHome() / kFileName);
}

QList<RecentlyUsedEntry> parseRecentlyUsed(const QByteArray &xbel)
{
    QList<RecentlyUsedEntry> entries;
    QXmlStreamReader reader(xbel);
    // Bookmarks stand at the top of the document, or in its folders. An error ends the reading.
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement || reader.name() != QLatin1String("bookmark"))
            continue;
        const QXmlStreamAttributes attributes = reader.attributes();
        const QString path = localPath(attributes.value(QLatin1String("href")).toString());
        if (!path.isEmpty()) {
            const QDateTime time =
                latest({stamp(attributes, QLatin1String("modified")), stamp(attributes, QLatin1String("visited"))});
            entries.append({path, time.isValid() ? time : stamp(attributes, QLatin1String("added"))});
        }
        reader.skipCurrentElement();
    }
    std::stable_sort(entries.begin(), entries.end(), [](const RecentlyUsedEntry &a, const RecentlyUsedEntry &b) {
        // An entry without a time goes last.
        return a.time.isValid() && (!b.time.isValid() || a.time > b.time);
    });
    return entries;
}

QList<RecentlyUsedEntry> readRecentlyUsed(int limit, const QString &file)
{
    QFile list(file);
    if (list.size() > kLargestFile || !list.open(QIODevice::ReadOnly))
        return {};
    QList<RecentlyUsedEntry> entries = parseRecentlyUsed(list.readAll());
    QList<RecentlyUsedEntry> present;
    for (RecentlyUsedEntry &entry : entries) {
        if (limit >= 0 && present.size() >= limit)
            break;
        if (QFileInfo::exists(entry.path))
            present.append(std::move(entry));
    }
    return present;
}

void watchRecentlyUsed(QFileSystemWatcher &watcher, const QString &file)
{
    const QString folder = QFileInfo(file).path();
    if (!watcher.directories().contains(folder) && QFileInfo(folder).isDir())
        watcher.addPath(folder);
    if (!watcher.files().contains(file) && QFileInfo::exists(file))
        watcher.addPath(file);
}

} // namespace tavorin::platform
