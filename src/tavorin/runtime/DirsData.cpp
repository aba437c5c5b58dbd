#include "Dirs.h"

#include <tavorin/i18n/I18n.h>
#include <tavorin/platform/File.h>
#include <tavorin/platform/Files.h>
#include <tavorin/platform/Paths.h>
#include <tavorin/runtime/CachedText_p.h>
#include <tavorin/runtime/Identity.h>
#include <tavorin/runtime/SpecialFolder_p.h>
#include <tavorin/runtime/config/Configs.h>

#include <QDir>

using tavorin::CachedText;
using tavorin::SpecialFolder;
namespace platform = tavorin::platform;

namespace zrt::dirs {
namespace {

/// The two answers of a function that takes "common".
class CachedFolders
{
public:
    CachedText &operator[](bool common) { return common ? m_common : m_user; }

private:
    CachedText m_user;
    CachedText m_common;
};

QString created(const QString &folder)
{
    QDir().mkpath(folder);
    return folder;
}

QString suiteFolderIn(const QString &base)
{
    return base + u'/' + organization() + "/suite6";
}

/// For the folders of the user's own data, which pages and applications keep there: nobody else may look into
/// them, also when an earlier version made them open to all.
QString createdPrivate(const QString &folder)
{
    platform::makeOwnFolderPrivate(platform::toPath(folder));
    return folder;
}

} // namespace

QString appData(bool common)
{
    static CachedFolders folders;
    return folders[common].get([common] {
        if (configs::getBool("Support/AppDataToMyDocuments", configs::AllFiles | configs::AppVariant))
            return tavorin::desktopFolder(SpecialFolder::Documents);
        return tavorin::specialFolder(common ? SpecialFolder::CommonAppData : SpecialFolder::AppData);
    });
}

QString documents(bool common)
{
    static CachedFolders folders;
    return folders[common].get([common] {
        return tavorin::specialFolder(common ? SpecialFolder::CommonDocuments : SpecialFolder::Documents);
    });
}

QString fennickHome()
{
    static CachedText folder;
    return folder.get([] {
        const QString name = organization();
        return appData(false) + u'/' + name.left(1).toUpper() + name.mid(1).toLower();
    });
}

QString localFennickHome()
{
    static CachedText folder;
    return folder.get([] { return tavorin::desktopFolder(SpecialFolder::AppData) + u'/' + organization(); });
}

QString officeHome()
{
    return fennickHome() + "/suite6";
}

QString officeData(bool common)
{
    static CachedFolders folders;
    return folders[common].get([common] {
        const QString folder = suiteFolderIn(appData(common));
        return common ? created(folder) : createdPrivate(folder);
    });
}

QString officeDataInDocuments(bool common)
{
    static CachedFolders folders;
    return folders[common].get([common] { return created(suiteFolderIn(documents(common))); });
}

QString fennickData(bool common)
{
    static CachedFolders folders;
    return folders[common].get([common] {
        const QString folder = documents(common) + "/FennickData";
        if (!QDir(folder).exists() && QDir().mkpath(folder))
            platform::hideFromFileManagers(folder);
        return folder;
    });
}

QString officeDataInFennickData(bool common)
{
    static CachedFolders folders;
    return folders[common].get([common] { return created(fennickData(common) + "/suite6"); });
}

QString cache()
{
    static CachedText folder;
    return folder.get([] { return createdPrivate(officeHome() + "/cache"); });
}

QString backup()
{
    static CachedText folder;
    return folder.get([] { return created(officeData(false) + "/backup"); });
}

QString dicts()
{
    static CachedText folder;
    return folder.get([] { return created(officeHome() + "/dicts"); });
}

QString templates(const QString &lang)
{
    const QString application = appName();
    return officeHome() + "/templates/" + (application.isEmpty() ? productName() : application) + u'/' + lang;
}

QString templates()
{
    static CachedText folder;
    return folder.get([] { return created(templates(i18n::language(i18n::UnderscoreSeparated))); });
}

QString downloadTemplates()
{
    return officeHome() + "/templates/download";
}

} // namespace zrt::dirs
