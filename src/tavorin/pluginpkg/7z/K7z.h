#pragma once

#include <tavorin/Export.h>

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

/// Where an extraction stopped. Beside each value stand the fields of its detail text, which ";" separates.
enum K7zError {
    OpenArchiveFailed = 1, ///< The archive's path, `errno`.
    ReadArchiveFailed = 2, ///< The archive's path, the reader's result code.
    ExtractFailed = 3, ///< The entry's name, the reader's result code.
    CreateDirFailed = 4, ///< The destination folder, or the entry's name.
    CreateFileFailed = 5, ///< The entry's name, a `QFile::FileError`; only the name if it leaves the destination.
    WriteFileFailed = 6, ///< The entry's name, the bytes written, the bytes expected.
    VerifyOpenFailed = 7, ///< The entry's name, a `QFile::FileError`.
    VerifySizeMismatch = 8, ///< The entry's name, the file's size, the entry's size.
    VerifyCrcMismatch = 9, ///< The entry's name.
};

/// Unpacks 7z archives that are stored or packed with LZMA or LZMA2, with or without the x86, ARM or BCJ2 filter.
///
/// No instance is needed. Both operations block, and may run on any number of threads at once. They hold one solid
/// block in memory at a time. Archives need not be trusted, and bytes after an archive's end are ignored.
class TAVORIN_EXPORT K7z : public QObject
{
public:
    /// An object for hosts that want one; the operations are static.
    explicit K7z(QObject *parent = nullptr);
    ~K7z() override;

    /// Unpacks an archive file into `destDir`, an absolute path that is created if need be.
    ///
    /// `archiveRoot` is "/" for the whole archive, or "/folder" for what lies below that folder, which is then left
    /// out of the names; its first character is dropped whatever it is. With `verify`, each file that has a CRC is read
    /// back and checked. A name that leads out of `destDir` is a failure. Existing files are replaced unless they are
    /// read-only. Files get their stored permissions but not their times, and a link becomes a plain file.
    ///
    /// The first failure stops the run and sets `error` and `errorDetail`; what was written until then stays. The
    /// cleaned names of the files written are appended to `extractedFiles`. Each of the three may be null.
    static bool extractSync(const QString &archivePath, const QString &destDir, const QString &archiveRoot, bool verify,
                            K7zError *error, QString *errorDetail, QStringList *extractedFiles);

    /// Unpacks an archive in memory, and inserts each file into `entries` under its name exactly as it is stored:
    /// check such a name before using it as a path. What was inserted before a failure stays. Fails without a map.
    static bool extractSync(const QByteArray &archive, QMap<QString, QByteArray> *entries);
};
