/*
 * Follows the chain of imports from a theme file, one import for each file, and collects the
 * parsed roots. They are gathered from the importing file to the imported one and then reversed,
 * so that the importing file applies last and can override.
 */
#include "ThemeFiles_p.h"

#include <tavorin/platform/Paths.h>

#include <QDebug>
#include <QDir>
#include <QSet>

#include <algorithm>

namespace tavorin {
namespace {

/// The file that the first "import" of `root` names; empty when there is none to read.
QString importedFile(const ThemeElement &root, const QString &importingFile)
{
    const ThemeElement &import = root.child("import");
    if (import.isNull())
        return {};

    const QString path = import.text("path");
    if (path.isEmpty()) {
        qWarning() << "theme at " << import.lineNumber() << ": "
                   << " need path attribute.";
        return {};
    }
    // A relative path starts at the folder of the importing file, not at the working directory; an
    // absolute one stays as it is.
    const QFileInfo file(QFileInfo(importingFile).absoluteDir().absoluteFilePath(platform::withForwardSlashes(path)));
    if (!file.isFile()) {
        qWarning() << "KAppTheme: XML: file not exist:" << path;
        return {};
    }
    return file.absoluteFilePath();
}

} // namespace

ThemeFiles readWithImports(const QString &path)
{
    ThemeFiles files;
    QSet<QString> seen;
    QString file = path;
    while (std::optional<ThemeElement> root = ThemeElement::readFile(file)) {
        files.roots.push_back(std::move(*root));
        // Canonical paths make two spellings of one file, or a symbolic link to it, count as the
        // same.
        seen.insert(QFileInfo(file).canonicalFilePath());

        file = importedFile(files.roots.back(), file);
        const bool isCircular = !file.isEmpty() && seen.contains(QFileInfo(file).canonicalFilePath());
        if (isCircular)
            qWarning() << "KAppTheme: XML: circular import:" << file;
        if (file.isEmpty() || isCircular) {
            // Reached when the chain ends without a parse error, also after a missing or circular
            // import. A file that fails to parse ends the loop by its condition and leaves this
            // false.
            files.isIntact = true;
            break;
        }
    }
    std::ranges::reverse(files.roots);
    return files;
}

} // namespace tavorin
