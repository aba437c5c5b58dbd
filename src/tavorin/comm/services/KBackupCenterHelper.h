#pragma once

#include <tavorin/Export.h>

#include <QDateTime>
#include <QString>

/// The backup settings, the names of backup files and the index of PDF backups, for the suite's applications.
///
/// A backup file's name joins with dots the document's file name (with its extension), a 32-character identifier of
/// ASCII letters and digits, the time as "yyyyMMddhhmmss" or "yyyyMMddhhmmsszzz" and the backup's own extension; both
/// extensions have one to five letters or digits: "Report.docx.0123456789abcdef0123456789ABCDEF.20240131235959.qpx".
///
/// The settings are the group "Backup" of KCommonSettings. Each function opens its own settings object, so any thread
/// may call them. Nothing here logs or throws: missing files, bad XML and bad names answer false or an empty text.
namespace KBackupCenterHelper {

/// A decoded backup file name.
struct BKFileInfo_tag
{
    QString id; ///< The 32-character identifier.
    /// The path as given to the decoder.
    QString filePath;
    /// The document's file name without its extension, which may contain dots.
    QString baseName;
    /// The document's extension.
    QString suffix;
    QDateTime backupTime; ///< When the backup was made, in local time.
};

/// Automatic backup: on unless "EnableBackup" holds 0 (any value above 0 is on, and so is the default -1).
[[nodiscard]] TAVORIN_EXPORT bool enableBackup();
/// Stores the switch of enableBackup().
TAVORIN_EXPORT void setEnableBackup(bool enable);

/// Timed backup: off unless "EnableTimeBackup" holds a value above 0.
[[nodiscard]] TAVORIN_EXPORT bool enableTimeBackup();
/// Stores the switch of enableTimeBackup().
TAVORIN_EXPORT void setEnableTimeBackup(bool enable);

/// The interval of the timed backup, at least 1. Its unit is the applications' own.
[[nodiscard]] TAVORIN_EXPORT unsigned int timeBackupInterval();
/// Stores 1 in place of 0 and below.
TAVORIN_EXPORT void setTimeBackupInterval(int interval);

/// "AutoRecoverFilePath", or defaultBackupPath() when that is empty.
[[nodiscard]] TAVORIN_EXPORT QString backupPath();
/// Ignores an empty path.
TAVORIN_EXPORT void setBackupPath(const QString &path);
/// zrt::dirs::backup(), which also holds the PDF index "rcvr_pdf.ini" whatever folder the user chose.
[[nodiscard]] TAVORIN_EXPORT QString defaultBackupPath();

/// The extension of an application's automatic backups: ".qpx" for "qpx" and any unknown name, ".vcs" for "vcs" and
/// ".pptx" for "pzx", ignoring case.
[[nodiscard]] TAVORIN_EXPORT QString getAutoBackupSaveSuffix(const QString &appName);

/// Whether `path` has the name of a backup file. An existing file counts only inside the cache folder or
/// backupPath(); a path that does not exist is judged by its name alone.
[[nodiscard]] TAVORIN_EXPORT bool isBackupFileName(const QString &path);

/// Decodes the file name of `path` into `info`, which stays as it was when the name is no backup name: the identifier
/// must be 32 letters and digits, the time 14 or 17 digits that name a real date and time of day.
TAVORIN_EXPORT bool decodeBackupFileName(const QString &path, BKFileInfo_tag &info);

/// With `asBackupName` and a backup file name: that file in backupPath(). Otherwise the backup recorded in the PDF
/// index for the document `name`.
[[nodiscard]] TAVORIN_EXPORT QString getPdfBackupFilePath(const QString &name, bool asBackupName);

/// The document of which the PDF index records `name` as the backup. With `follow`, `name` must be a backup file
/// name, which is looked for in backupPath(), and a document that is itself a backup is followed back to the first
/// that is not, or to the last before the chain repeats a file.
[[nodiscard]] TAVORIN_EXPORT QString getPdfOriginalFilePath(const QString &name, bool follow);

} // namespace KBackupCenterHelper
