/*
 * Answers theme lookups from the theme of the current skin. The lookups fetch that theme anew
 * through currentTheme() on each call and hand the request to its loader, so they follow a change
 * of skin at once. With no skin or no theme, value lookups give back the caller's default and the
 * has-queries give false. UpdateDrawHlpSkinScope makes another skin current for its lifetime, and
 * attachPropState() builds the state-specific item names that callers then look up.
 */
#include <tavorin/liteui/KDrawHelper.h>
#include <tavorin/liteui/painting/KDrawHelperCache_p.h>
#include <tavorin/skin/CurrentSkin_p.h>
#include <tavorin/skin/KLiteSkin.h>
#include <tavorin/skin/theme/IKThememLoader.h>

#include <QStyleOption>

using namespace tavorin;

namespace KDrawHelper {
namespace {

IKThememLoader *currentTheme()
{
    const KLiteSkin *skin = currentSkin();
    return skin ? skin->getTheme() : nullptr;
}

// The first match wins, so the order of the tests is the priority: an enabled control that is both
// selected and under the mouse gets "-selected", and a disabled one gets "-disable" whatever else
// is set.
QLatin1String stateSuffix(QStyle::State state)
{
    if (!(state & QStyle::State_Enabled))
        return QLatin1String("-disable");
    if (state & QStyle::State_Selected)
        return QLatin1String("-selected");
    if (state & QStyle::State_Sunken)
        return QLatin1String("-down");
    if (state & QStyle::State_MouseOver)
        return QLatin1String("-hover");
    if (state & QStyle::State_HasFocus)
        return QLatin1String("-focus");
    return {};
}

} // namespace

// The old skin is read in the initialiser, before the body replaces it. A null skin is allowed:
// lookups then return their defaults.
UpdateDrawHlpSkinScope::UpdateDrawHlpSkinScope(KLiteSkin *skin)
    : m_previousSkin(currentSkin())
{
    setCurrentSkin(skin);
}

UpdateDrawHlpSkinScope::~UpdateDrawHlpSkinScope()
{
    // Also undoes any setCurrentSkin() made within the scope. Nested scopes must therefore end in
    // reverse order, or an outer skin comes back too early.
    setCurrentSkin(m_previousSkin);
}

QColor getColorFromTheme(const QString &themeClass, const QString &name, const QColor &def)
{
    IKThememLoader *theme = currentTheme();
    return theme ? theme->getColor(themeClass, name, def) : def;
}

QGradient getGradientFromTheme(const QString &themeClass, const QString &name, const QGradient &def)
{
    IKThememLoader *theme = currentTheme();
    return theme ? theme->getGradient(themeClass, name, def) : def;
}

QImage getImageFromTheme(const QString &themeClass, const QString &name, const QImage &def)
{
    IKThememLoader *theme = currentTheme();
    return theme ? theme->getImage(themeClass, name, def) : def;
}

QImage getScaledImageFromTheme(const QString &themeClass, const QString &name, const QSize &size,
                               Qt::AspectRatioMode mode, const QImage &def)
{
    IKThememLoader *theme = currentTheme();
    return theme ? theme->getScaledImage(themeClass, name, size, mode, def) : def;
}

int getHintFromTheme(const QString &themeClass, const QString &name, int def)
{
    IKThememLoader *theme = currentTheme();
    return theme ? theme->getHint(themeClass, name, def) : def;
}

QFont getFontFromTheme(const QString &themeClass, const QString &name, const QFont &def)
{
    IKThememLoader *theme = currentTheme();
    return theme ? theme->getFont(themeClass, name, def) : def;
}

bool hasThemeClass(const QString &themeClass)
{
    IKThememLoader *theme = currentTheme();
    return theme && theme->hasClass(themeClass);
}

bool hasThemeImage(const QString &themeClass)
{
    IKThememLoader *theme = currentTheme();
    return theme && theme->hasImage(themeClass);
}

bool hasUserThemeClass(const QString &themeClass)
{
    IKThememLoader *theme = currentTheme();
    return theme && theme->hasUserClass(themeClass);
}

bool hasUserImageHref(const QString &themeClass, const QString &name)
{
    IKThememLoader *theme = currentTheme();
    return theme && theme->hasUserImage(themeClass, name);
}

bool hasUserThemeColor(const QString &themeClass, const QString &name)
{
    IKThememLoader *theme = currentTheme();
    return theme && theme->hasUserColor(themeClass, name);
}

bool hasUserThemeGradient(const QString &themeClass, const QString &name)
{
    IKThememLoader *theme = currentTheme();
    return theme && theme->hasUserGradient(themeClass, name);
}

void removeUserThemeClass(const QString &themeClass)
{
    // The cache is cleared of the class right after the theme, so that nothing kept for the
    // removed class is served later. Without a theme neither is touched.
    if (IKThememLoader *theme = currentTheme()) {
        theme->removeUserClass(themeClass);
        KDrawHelperCache::instance()->removeClass(themeClass);
    }
}

QString getObjectThemeClassName(const QObject *object, const QString &fallback)
{
    // The fallback serves only a null object. An object whose property is unset, or names a class
    // the theme lacks, gets its meta-object's class name instead.
    if (!object)
        return fallback;
    const QString chosen = object->property(ObjectThemeClassName).toString();
    return !chosen.isEmpty() && hasThemeClass(chosen) ? chosen : QString::fromUtf8(object->metaObject()->className());
}

QString attachPropState(const QString &name, const QStyleOption *option)
{
    // A null option counts as no state and leaves the name plain; "border" with a disabled option
    // becomes "border-disable".
    const QLatin1String suffix = option ? stateSuffix(option->state) : QLatin1String();
    return suffix.isEmpty() ? name : QString(name + suffix);
}

} // namespace KDrawHelper
