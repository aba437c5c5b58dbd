/*
 * Gets icons by name, by file or by path. Names go to the resource loader of the current skin,
 * which is looked up again on each call, so without a skin or loader they give a null icon. Files
 * go to KFileIconProvider and paths to a KFileIconEngine, with no check for a skin.
 */
#include <tavorin/filedialog/icons/KFileIconProvider.h>
#include <tavorin/liteui/KDrawHelper.h>
#include <tavorin/liteui/KFileIconEngine.h>
#include <tavorin/skin/CurrentSkin_p.h>
#include <tavorin/skin/KLiteSkin.h>
#include <tavorin/skin/resources/IKResourceLoader.h>

using namespace tavorin;

namespace KDrawHelper {
namespace {

IKResourceLoader *currentResources()
{
    const KLiteSkin *skin = currentSkin();
    return skin ? skin->getResourceLoader() : nullptr;
}

} // namespace

QString completeIconName(const QString &name)
{
    // arg() replaces every %1, so "edit" gives "edit;edit-hover;edit-down".
    return QStringLiteral("%1;%1-hover;%1-down").arg(name);
}

QIcon loadIcon(const QString &name)
{
    IKResourceLoader *resources = currentResources();
    return resources ? resources->getIcon(name) : QIcon();
}

QIcon loadIcon(const QString &name, const QObject *object)
{
    IKResourceLoader *resources = currentResources();
    // The skin cannot be null here, because the loader was reached through it.
    return resources ? currentSkin()->generatedThemeIcon(object, resources->getIcon(name)) : QIcon();
}

QIcon loadIcon(const QFileInfo &file, bool typeOnly, bool includeNetwork)
{
    // Through the door up to the file dialog, which knows the types of the suite's files.
    return KFileIconProvider::instance()->icon(file, typeOnly, includeNetwork);
}

QIcon loadIcoIcon(const QString &path)
{
    // QIcon takes ownership of the engine.
    return QIcon(new KFileIconEngine(path));
}

void adjustIconColor(const QObject *, const QIcon &icon)
{
    if (IKResourceLoader *resources = currentResources())
        resources->adjustIconColor(icon.cacheKey(), Qt::magenta, Qt::cyan);
}

} // namespace KDrawHelper
