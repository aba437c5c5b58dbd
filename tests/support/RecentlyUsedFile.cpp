/*
 * Writes a list of recently used files as XBEL, one bookmark for each entry in the order given. An
 * empty `file` selects the path from platform::recentlyUsedFile().
 */
#include "RecentlyUsedFile.h"

#include "TestFiles.h"

#include <tavorin/platform/RecentlyUsed.h>

#include <QFile>

namespace tavorin::test {
namespace {

/// The characters that the toolkit leaves as they are in a path, beside letters, digits and "-._~".
const QByteArray kPathCharacters = QByteArrayLiteral("!$&'()*+,;=:@/");

// QDateTime goes down to milliseconds, so the literal 000 fills up to microseconds. The Z is true
// only because of toUTC(): 14:05:07.250 at UTC+2 becomes 12:05:07.250000Z.
QString stamp(const QDateTime &time)
{
    return time.toUTC().toString(QStringLiteral("yyyy-MM-ddThh:mm:ss.zzz000Z"));
}

} // namespace

QString writeRecentlyUsed(const QList<RecentlyUsed> &files, const QString &file)
{
    QString xbel = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                  "<xbel version=\"1.0\"\n"
                                  "      xmlns:bookmark=\"http://www.freedesktop.org/standards/desktop-bookmarks\"\n"
                                  "      xmlns:mime=\"http://www.freedesktop.org/standards/shared-mime-info\"\n"
                                  ">\n");
    for (const RecentlyUsed &entry : files) {
        const QString href = entry.path.startsWith(u'/') ? QStringLiteral("file://")
                + QString::fromLatin1(QFile::encodeName(entry.path).toPercentEncoding(kPathCharacters))
                                                         : entry.path;
        const QString time = stamp(entry.time);
        // Both values must go into one arg() call, which replaces the markers in a single pass.
        // With chained calls, the "%20" of an encoded path could be taken for a marker. Escaping
        // is needed because "&" and "'" stay as they are in the URI.
        xbel += QStringLiteral("  <bookmark href=\"%1\" added=\"%2\" modified=\"%2\" visited=\"%2\">\n"
                               "    <info>\n"
                               "      <metadata owner=\"http://freedesktop.org\">\n"
                               "        <mime:mime-type type=\"application/octet-stream\"/>\n"
                               "        <bookmark:applications>\n"
                               "          <bookmark:application name=\"Text Editor\" exec=\"&apos;gnome-text-editor "
                               "%u&apos;\" modified=\"%2\" count=\"1\"/>\n"
                               "        </bookmark:applications>\n"
                               "      </metadata>\n"
                               "    </info>\n"
                               "  </bookmark>\n")
                    .arg(href.toHtmlEscaped(), time);
    }
    xbel += QStringLiteral("</xbel>");
    return writeFile(file.isEmpty() ? platform::recentlyUsedFile() : file, xbel.toUtf8());
}

} // namespace tavorin::test
