#include "MuiFiles.h"

#include <tavorin/i18n/I18n.h>
#include <tavorin/platform/AtomicFile.h>
#include <tavorin/platform/Files.h>
#include <tavorin/platform/Paths.h>
#include <tavorin/runtime/Dirs.h>

#include <QDir>
#include <QFile>

namespace platform = tavorin::platform;

namespace zrt::i18n {
namespace {

constexpr char kResourcePrefix[] = "res";

enum class Wanted { First, All };

QStringList candidateLanguages(const QString &lang)
{
    if (lang.isEmpty())
        return languages();
    return QStringList{oemLangName()} << getFallbackLangList({lang}) << defaultLangName();
}

QStringList existingCopies(const QString &root, const QString &relPath, const QStringList &candidates, Wanted wanted)
{
    QStringList paths;
    for (const QString &candidate : candidates) {
        const QString folder = dirs::language(root, candidate);
        const QString path = folder + u'/' + platform::withForwardSlashes(relPath);
        if (folder.isEmpty() || !QFile::exists(path))
            continue;
        paths.append(path);
        if (wanted == Wanted::First)
            break;
    }
    return paths;
}

QStringList findMuiFiles(const QString &root, const QString &relPath, const QString &lang, Wanted wanted)
{
    if (relPath.isEmpty())
        return {};
    if (relPath.startsWith(u':'))
        return {kResourcePrefix + relPath};
    return existingCopies(root, relPath, candidateLanguages(lang), wanted);
}

} // namespace

QString getFilePath(const QString &relPath, const QString &lang)
{
    return getMuiFile({}, relPath, lang);
}

QStringList getFilePaths(const QString &relPath, const QString &lang)
{
    return getMuiFiles({}, relPath, lang);
}

QString getMuiFile(const QString &root, const QString &relPath, const QString &lang)
{
    return findMuiFiles(root, relPath, lang, Wanted::First).value(0);
}

QStringList getMuiFiles(const QString &root, const QString &relPath, const QString &lang)
{
    return findMuiFiles(root, relPath, lang, Wanted::All);
}

QStringList getFilePaths(const QString &root, const QString &relPath, const QString &lang)
{
    return getMuiFiles(root, relPath, lang);
}

QStringList getAllMuiFilePaths(const QString &relPath)
{
    return existingCopies({}, relPath, installedLanguages(), Wanted::All);
}

bool copyFileTo(const QString &relPath, const QString &destPath)
{
    const std::optional<QByteArray> content = platform::readFile(getFilePath(relPath));
    if (!content)
        return false;
    auto copy = platform::AtomicFile::create(platform::toPath(destPath));
    return copy && copy->file().write(tavorin::asBytes(*content)) && copy->commit();
}

bool initMuiResource()
{
    QStringList paths = languages();
    for (QString &path : paths)
        path.prepend(":/mui/");
    QDir::setSearchPaths(kResourcePrefix, paths << QStringLiteral(":"));
    return true;
}

} // namespace zrt::i18n
