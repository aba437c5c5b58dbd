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
    const QFileInfo file(QFileInfo(importingFile).absoluteDir().absoluteFilePath(platform::withForwardSlashes(path)));
    if (!file.isFile()) {
        qWarning() << "KAppTheme: XML: file not exist:" << path;
        return {};
    }
    return file.absoluteFilePath();
}

} // namespace

std::vector<ThemeElement> readWithImports(const QString &path)
{
    std::vector<ThemeElement> roots;
    QSet<QString> seen;
    QString file = path;
    while (std::optional<ThemeElement> root = ThemeElement::readFile(file)) {
        roots.push_back(std::move(*root));
        seen.insert(QFileInfo(file).canonicalFilePath());

        file = importedFile(roots.back(), file);
        if (file.isEmpty())
            break;
        if (seen.contains(QFileInfo(file).canonicalFilePath())) {
            qWarning() << "KAppTheme: XML: circular import:" << file;
            break;
        }
    }
    std::ranges::reverse(roots);
    return roots;
}

} // namespace tavorin
