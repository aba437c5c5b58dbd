#include "KBackupCenterHelper.h"

#include <tavorin/platform/Paths.h>
#include <tavorin/runtime/Dirs.h>
#include <tavorin/runtime/settings/KCommonSettings.h>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QVector>
#include <QXmlStreamReader>

#include <algorithm>

namespace KBackupCenterHelper {
namespace {

const QString kGroup = QStringLiteral("Backup");
const QString kEnableBackup = QStringLiteral("EnableBackup");
const QString kEnableTimeBackup = QStringLiteral("EnableTimeBackup");
const QString kTimeBackupInterval = QStringLiteral("TimeBackupInterval");
const QString kBackupFolder = QStringLiteral("AutoRecoverFilePath");

/// What "EnableBackup" reads as when it is absent, and which counts as on.
constexpr int kBackupUnset = -1;
constexpr int kShortestInterval = 1;

constexpr int kIdLength = 32;
constexpr int kTimeLength = 14;
constexpr int kTimeWithMillisecondsLength = 17;
/// The parts of a backup name from the document's extension on: extension, identifier, time, own extension.
constexpr int kTrailingParts = 4;

const QString kPdfIndexName = QStringLiteral("rcvr_pdf.ini");

/// Digits and letters are ASCII only: the decoder must agree with this on every name.
const QRegularExpression kBackupName(QRegularExpression::anchoredPattern(
    QStringLiteral(R"(.+\.[a-z0-9A-Z]{1,5}\.[a-z0-9A-Z]{32}\.(?:[0-9]{14}|[0-9]{17})\.[a-z0-9A-Z]{1,5})")));

struct BackupSettings : KCommonSettings
{
    BackupSettings() { beginGroup(kGroup); }

    /// `fallback` also stands for a value that is no integer.
    [[nodiscard]] int integer(const QString &key, int fallback) const
    {
        bool isInteger = false;
        const int stored = value(key).toInt(&isInteger);
        return isInteger ? stored : fallback;
    }
};

[[nodiscard]] bool isAsciiLetterOrDigit(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

[[nodiscard]] bool isAsciiNumber(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

/// The number that `length` digits at `position` of a text of digits make.
[[nodiscard]] int number(QStringView digits, int position, int length = 2)
{
    return digits.mid(position, length).toInt();
}

[[nodiscard]] QDateTime backupTime(QStringView digits)
{
    constexpr int kYearLength = 4;
    constexpr int kMillisecondsLength = 3;
    const QDate date(number(digits, 0, kYearLength), number(digits, 4), number(digits, 6));
    const int milliseconds =
        digits.size() == kTimeWithMillisecondsLength ? number(digits, kTimeLength, kMillisecondsLength) : 0;
    const QTime time(number(digits, 8), number(digits, 10), number(digits, 12), milliseconds);
    return date.isValid() && time.isValid() ? QDateTime(date, time) : QDateTime();
}

/// One "file" element of the PDF index.
struct PdfBackup
{
    QString document;
    QString backup;
};

/// The "file" elements of the first "files" element below the root, in their order; none when the index is missing
/// or is no well-formed XML.
[[nodiscard]] QVector<PdfBackup> readPdfIndex()
{
    constexpr int kFilesDepth = 2;
    constexpr int kFileDepth = 3;

    QFile file(defaultBackupPath() + u'/' + kPdfIndexName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QXmlStreamReader xml(&file);
    QVector<PdfBackup> entries;
    int depth = 0;
    bool inFiles = false;
    bool filesSeen = false;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            if (depth == kFilesDepth && xml.name() == u"files" && !filesSeen)
                inFiles = filesSeen = true;
            else if (depth == kFileDepth && inFiles && xml.name() == u"file")
                entries.append(
                    {tavorin::platform::withForwardSlashes(xml.attributes().value("id").toString()),
                     tavorin::platform::withForwardSlashes(xml.attributes().value("backupfile").toString())});
        } else if (token == QXmlStreamReader::EndElement) {
            if (depth-- == kFilesDepth)
                inFiles = false;
        }
    }
    return xml.hasError() ? QVector<PdfBackup>() : entries;
}

[[nodiscard]] QString documentOf(const QVector<PdfBackup> &index, const QString &backup)
{
    const auto entry = std::find_if(index.begin(), index.end(), [&](const auto &e) { return e.backup == backup; });
    return entry == index.end() ? QString() : entry->document;
}

} // namespace

bool enableBackup()
{
    const int stored = BackupSettings().integer(kEnableBackup, kBackupUnset);
    return stored > 0 || stored == kBackupUnset;
}

void setEnableBackup(bool enable)
{
    BackupSettings().setValue(kEnableBackup, int(enable));
}

bool enableTimeBackup()
{
    return BackupSettings().integer(kEnableTimeBackup, 0) > 0;
}

void setEnableTimeBackup(bool enable)
{
    BackupSettings().setValue(kEnableTimeBackup, int(enable));
}

unsigned int timeBackupInterval()
{
    return unsigned(std::max(BackupSettings().integer(kTimeBackupInterval, kShortestInterval), kShortestInterval));
}

void setTimeBackupInterval(int interval)
{
    BackupSettings().setValue(kTimeBackupInterval, std::max(interval, kShortestInterval));
}

QString backupPath()
{
    const QString chosen = tavorin::platform::withForwardSlashes(BackupSettings().value(kBackupFolder).toString());
    return chosen.isEmpty() ? defaultBackupPath() : chosen;
}

void setBackupPath(const QString &path)
{
    if (!path.isEmpty())
        BackupSettings().setValue(kBackupFolder, path);
}

QString defaultBackupPath()
{
    return zrt::dirs::backup();
}

QString getAutoBackupSaveSuffix(const QString &appName)
{
    if (appName.compare(u"vcs", Qt::CaseInsensitive) == 0)
        return QStringLiteral(".vcs");
    if (appName.compare(u"pzx", Qt::CaseInsensitive) == 0)
        return QStringLiteral(".pptx");
    return QStringLiteral(".qpx");
}

bool isBackupFileName(const QString &path)
{
    const QFileInfo file(path);
    if (file.exists()) {
        // By whole components, so that "backup2" does not pass for "backup".
        const QString absolute = file.absoluteFilePath();
        if (!tavorin::platform::isInside(absolute, zrt::dirs::cache())
            && !tavorin::platform::isInside(absolute, backupPath()))
            return false;
    }
    return kBackupName.match(file.fileName()).hasMatch();
}

bool decodeBackupFileName(const QString &path, BKFileInfo_tag &info)
{
    const QStringList parts = QFileInfo(path).fileName().split(u'.');
    const int count = parts.size();
    if (count < kTrailingParts)
        return false;
    const QString &suffix = parts[count - 4];
    const QString &id = parts[count - 3];
    const QString &time = parts[count - 2];

    if (id.size() != kIdLength || !std::all_of(id.begin(), id.end(), isAsciiLetterOrDigit))
        return false;
    if ((time.size() != kTimeLength && time.size() != kTimeWithMillisecondsLength) || !isAsciiNumber(time))
        return false;
    const QDateTime when = backupTime(time);
    if (!when.isValid())
        return false;

    info = {id, path, parts.mid(0, count - kTrailingParts).join(u'.'), suffix, when};
    return true;
}

QString getPdfBackupFilePath(const QString &name, bool asBackupName)
{
    if (asBackupName && isBackupFileName(name))
        return backupPath() + u'/' + QFileInfo(name).fileName();
    const QVector<PdfBackup> index = readPdfIndex();
    const auto entry = std::find_if(index.begin(), index.end(), [&](const auto &e) { return e.document == name; });
    return entry == index.end() ? QString() : entry->backup;
}

QString getPdfOriginalFilePath(const QString &name, bool follow)
{
    if (!follow)
        return documentOf(readPdfIndex(), name);
    if (!isBackupFileName(name))
        return {};

    const QVector<PdfBackup> index = readPdfIndex();
    const QString folder = backupPath();
    const auto inFolder = [&](const QString &backup) { return folder + u'/' + QFileInfo(backup).fileName(); };

    // A chain of backups of backups may close on itself: it ends at the last file before one comes again.
    QSet<QString> seen{name, inFolder(name)};
    QString current = documentOf(index, inFolder(name));
    while (!current.isEmpty() && isBackupFileName(current)) {
        seen << current << inFolder(current);
        const QString next = documentOf(index, inFolder(current));
        if (next.isEmpty() || seen.contains(next))
            break;
        current = next;
    }
    return current;
}

} // namespace KBackupCenterHelper
