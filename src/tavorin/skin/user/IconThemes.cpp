/*
 * Gives objects inside an area recoloured clones of their icons. iconFor() finds the icon theme of
 * the object through boundTheme(), goes back to the source icon and has generate() look up or make
 * the clone. The clones are indexed twice, from source to clone and from clone to origin, and both
 * entries must be added together. setUserColors() edits the theme data first and then recolours
 * the clones that exist.
 */
#include "IconThemes_p.h"

#include <tavorin/skin/resources/IKResourceLoader.h>
#include <tavorin/skin/theme/ColorText_p.h>
#include <tavorin/skin/theme/IKThememLoader.h>

namespace tavorin::skin {
namespace {

constexpr char kBaseColorItem[] = "IconBaseColor";
constexpr char kThemeColorItem[] = "IconThemeColor";

} // namespace

IconThemes::IconThemes(IKThememLoader &theme, IKResourceLoader &resources)
    : m_theme(theme)
    , m_resources(resources)
{
}

// A second call for an area replaces its icon theme, and the unique connection keeps removeArea()
// from running twice.
void IconThemes::addArea(const QObject *area, const QString &iconTheme)
{
    m_areas.insert(area, iconTheme);
    connect(area, &QObject::destroyed, this, &IconThemes::removeArea, Qt::UniqueConnection);
}

QString IconThemes::findTheme(const QObject *object) const
{
    while (object && !m_areas.contains(object))
        object = object->parent();
    return m_areas.value(object);
}

QIcon IconThemes::iconFor(const QObject *object, const QIcon &icon)
{
    const QString iconTheme = boundTheme(object);
    // A clone made for one icon theme may be drawn in another, so it is traced to its source
    // before a new one is generated.
    return iconTheme.isEmpty() || icon.isNull() ? icon : generate(sourceOf(icon), iconTheme);
}

QIcon IconThemes::sourceOf(const QIcon &icon) const
{
    const auto origin = m_origins.constFind(icon.cacheKey());
    return origin == m_origins.cend() ? icon : origin->source;
}

std::optional<IconThemes::Colors> IconThemes::colorsOf(const QIcon &icon) const
{
    const auto origin = m_origins.constFind(icon.cacheKey());
    // The colours are read from the theme at each call, not stored with the clone, so they cannot
    // become outdated.
    return origin == m_origins.cend() ? std::nullopt : std::optional(themeColors(origin->iconTheme));
}

// A single text changes the base colour and leaves an earlier edit of the theme colour in place.
void IconThemes::setUserColors(const QString &iconTheme, const QStringList &colorTexts)
{
    if (colorTexts.isEmpty())
        m_theme.removeUserClass(iconTheme);
    else
        m_theme.setUserColor(iconTheme, kBaseColorItem, colorText::parse(colorTexts[0]));
    if (colorTexts.size() > 1)
        m_theme.setUserColor(iconTheme, kThemeColorItem, colorText::parse(colorTexts[1]));

    // value() adds no entry for an icon theme without clones, as operator[] would.
    const QHash<qint64, QIcon> icons = m_generatedIcons.value(iconTheme);
    for (const QIcon &icon : icons)
        recolor(icon, iconTheme);
}

void IconThemes::removeArea(const QObject *area)
{
    m_areas.remove(area);
    // QObject clears its guards before it emits destroyed(), so the entry of the area itself goes
    // here as well. Its children are deleted only afterwards, and their entries wait for a later
    // sweep.
    for (auto bound = m_boundObjects.begin(); bound != m_boundObjects.end();)
        bound = bound->guard ? std::next(bound) : m_boundObjects.erase(bound);
}

// A first look-up inserts an entry with a null guard, and a dead object leaves one behind, so both
// cases search again. While the object lives, its first answer stays, even if it is an empty one.
QString IconThemes::boundTheme(const QObject *object)
{
    BoundObject &bound = m_boundObjects[object];
    if (!bound.guard)
        bound = {object, findTheme(object)};
    return bound.iconTheme;
}

QIcon IconThemes::generate(const QIcon &source, const QString &iconTheme)
{
    const QHash<qint64, QIcon> &known = m_generatedIcons[iconTheme];
    if (const auto found = known.constFind(source.cacheKey()); found != known.cend())
        return *found;

    const QIcon generated = m_resources.cloneIcon(source);
    // The loader hands back an icon that is not its own. Such icons come and go, so none is kept.
    if (generated.cacheKey() == source.cacheKey())
        return source;

    m_generatedIcons[iconTheme].insert(source.cacheKey(), generated);
    m_origins.insert(generated.cacheKey(), {source, iconTheme});
    recolor(generated, iconTheme);
    return generated;
}

IconThemes::Colors IconThemes::themeColors(const QString &iconTheme) const
{
    // The invalid default colours let the receiver tell an undefined colour from black.
    return {m_theme.getColor(iconTheme, kBaseColorItem, {}), m_theme.getColor(iconTheme, kThemeColorItem, {})};
}

void IconThemes::recolor(const QIcon &generated, const QString &iconTheme)
{
    const Colors colors = themeColors(iconTheme);
    m_resources.adjustIconColor(generated.cacheKey(), colors.base, colors.theme);
}

} // namespace tavorin::skin
