/*
 * Turns the "path" children of "icon" elements into pairs of folder and icon type, kept in reading
 * order until a reset. setupXml() walks the elements and drops empty and repeated pairs, while
 * foldersOf() decides which folders one element stands for.
 */
#include "KIconSearchPathParser_p.h"

#include <tavorin/platform/Paths.h>
#include <tavorin/runtime/Dirs.h>
#include <tavorin/runtime/perf/PerfScope.h>

#include <QDir>

using namespace tavorin;

namespace {

/// Marks a folder that also exists, without the mark in its name, in the program folder.
constexpr char kInstalledMark[] = "-ongmani";

} // namespace

void KIconSearchPathParser::setupXml(const ThemeElement &resource)
{
    TAVORIN_PERF_SCOPE("KIconSearchPathParser::setupXml");
    for (const ThemeElement &icon : resource.children()) {
        if (!icon.is("icon"))
            continue;
        const QString type = icon.has("type") ? icon.text("type") : QStringLiteral("png");
        for (const ThemeElement &path : icon.children()) {
            for (const QString &folder : path.is("path") ? foldersOf(path) : QStringList()) {
                // The type is part of the comparison, so one folder may be listed once for "png"
                // and once for "svg".
                if (!folder.isEmpty() && !m_searchPaths.contains({folder, type}))
                    m_searchPaths.append({folder, type});
            }
        }
    }
}

QStringList KIconSearchPathParser::foldersOf(const ThemeElement &path) const
{
    const QString custom = platform::withForwardSlashes(path.text("custompath"));
    const QString folder = platform::withForwardSlashes(path.text("path"));
    // With no skin folder to resolve it against, a custom path yields an empty string, which
    // setupXml() drops.
    if (m_skinPath.isEmpty())
        return {custom.isEmpty() ? folder : QString()};

    if (const QString customFolder = QDir(m_skinPath).absoluteFilePath(custom);
        !custom.isEmpty() && QFile::exists(customFolder))
        return {customFolder};

    // Made absolute, no path at all would name the working directory.
    if (folder.isEmpty())
        return {};
    QStringList folders;
    // For example, "icons-ongmani/svg" gives "icons/svg" in the program folder first, and then the
    // marked folder itself.
    if (folder.contains(kInstalledMark))
        folders += QDir(zrt::dirs::office()).absoluteFilePath(QString(folder).remove(kInstalledMark));
    return folders << QDir().absoluteFilePath(folder);
}

#include "moc_KIconSearchPathParser_p.cpp"
