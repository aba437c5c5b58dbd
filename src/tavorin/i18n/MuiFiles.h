#pragma once

#include <tavorin/Export.h>

#include <QStringList>

/// Finds localised files. Such a file has the same relative path, `relPath`, in the folder of each language.
///
/// An empty `lang` means languages(). For any other, the order is "OEM", that language, its fallbacks and "default".
/// A `relPath` that begins with ":" names a Qt resource, and is answered as "res:..." without a look at whether it
/// exists; see initMuiResource(). Any thread may ask.
namespace zrt::i18n {

/// The first copy that exists, or an empty text.
[[nodiscard]] TAVORIN_EXPORT QString getFilePath(const QString &relPath, const QString &lang = {});
/// Every copy that exists, the most wanted first.
[[nodiscard]] TAVORIN_EXPORT QStringList getFilePaths(const QString &relPath, const QString &lang = {});

/// As the two above, with the language folders below `root` in place of the installed packs.
///@{
[[nodiscard]] TAVORIN_EXPORT QString getMuiFile(const QString &root, const QString &relPath, const QString &lang = {});
[[nodiscard]] TAVORIN_EXPORT QStringList getMuiFiles(const QString &root, const QString &relPath,
                                                     const QString &lang = {});
///@}
/// The same as getMuiFiles().
[[nodiscard]] TAVORIN_EXPORT QStringList getFilePaths(const QString &root, const QString &relPath, const QString &lang);

/// The copies in all of installedLanguages(), whatever the user wants.
[[nodiscard]] TAVORIN_EXPORT QStringList getAllMuiFilePaths(const QString &relPath);

/// Copies getFilePath(relPath) to `destPath`, whose folder must exist. A failure leaves the destination as it was.
[[nodiscard]] TAVORIN_EXPORT bool copyFileTo(const QString &relPath, const QString &destPath);

/// Makes "res:/x" open ":/mui/<language>/x" for the first of languages() that has it, or else ":/x". Always true.
TAVORIN_EXPORT bool initMuiResource();

} // namespace zrt::i18n
