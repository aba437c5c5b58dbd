/*
 * Answers theme queries from two sets of classes: m_classes, read from the skin's files, and
 * m_userClasses, the user's own items, which win. Most queries first tell the hooks and then look
 * the item up, usually through find(), which remembers its answers in m_found. These are plain
 * pointers into the two sets, so a method that changes a set must also call forgetFound().
 * setupXml() also hands the resources of each theme file to the icon and font loaders.
 */
#include "KThemeLoader_p.h"

#include <tavorin/platform/Files.h>
#include <tavorin/runtime/log/Log_p.h>
#include <tavorin/runtime/perf/PerfScope.h>
#include <tavorin/skin/theme/NoGradient.h>

#include <QFile>

#include <memory>

using namespace tavorin;

// Calls one member function on each installed hook and drops what it returns, so a hook is told of
// a query but does not supply the answer.
template<typename Query, typename... Arguments>
void KThemeLoader::notifyHooks(Query query, const Arguments &...arguments)
{
    if (m_hooks.isEmpty())
        return;
    // A copy, since a hook may install or remove hooks.
    const auto hooks = m_hooks;
    for (const auto &hook : hooks) {
        if (hook)
            std::invoke(query, *hook, arguments...);
    }
}

// Looks in the user's classes first and in the skin's classes only when these have nothing.
template<typename Item>
Item *KThemeLoader::find(KThemeClass::Kind<Item> kind, const QString &className, const QString &item)
{
    // Painting asks the same questions at every paint, and most of them about items that a class and its bases lack.
    Found<Item> &found = std::get<Found<Item>>(m_found);
    const QPair<QString, QString> key(className, item);
    if (const auto known = found.constFind(key); known != found.cend())
        return *known;
    Item *userItem = m_userClasses.find(kind, className, item);
    // A null answer is stored as well, so a known miss costs one hash lookup. It stays a miss
    // until forgetFound() runs, even if the item has been added since.
    return *found.insert(key, userItem ? userItem : m_classes.find(kind, className, item));
}

void KThemeLoader::forgetFound()
{
    std::apply([](auto &...found) { (found.clear(), ...); }, m_found);
}

template<typename Item>
void KThemeLoader::setUserItem(KThemeClass::Kind<Item> kind, const QString &className, const QString &item, Item value)
{
    (m_userClasses.obtain(className, m_themeSearchPaths).*kind).insert_or_assign(item, std::move(value));
    // A new user item can hide a skin's item or end a miss that find() has remembered.
    forgetFound();
    // Without this flag, saveUserCfg() would not write the change.
    m_userChanged = true;
}

template<typename Item>
void KThemeLoader::removeUserItem(KThemeClass::Kind<Item> kind, const QString &className, const QString &item)
{
    // Only the item goes; the class stays in the set even when this was its last one.
    if (KThemeClass *userClass = m_userClasses.find(className))
        (userClass->*kind).erase(item);
    // The cache may still point to the item that was just destroyed.
    forgetFound();
    m_userChanged = true;
}

KThemeLoader::KThemeLoader(QObject *parent)
    : QObject(parent)
{
    TAVORIN_PERF_SCOPE("KThemeLoader::KThemeLoader");
}

bool KThemeLoader::setupXml(const QString &file, const QStringList &searchPaths, bool ownSkin)
{
    TAVORIN_PERF_SCOPE("KThemeLoader::setupXml");
    // Kept for user classes that are created or restored later, which get the folders of the last
    // file set up.
    m_themeSearchPaths = searchPaths;

    // Takes the result of readAhead() out of the store, so it serves one setup; the next setup of
    // the same file reads it again.
    const auto parsed = m_readAhead.extract(file);
    const ThemeFiles files = parsed ? std::move(parsed.mapped()) : readWithImports(file);
    forgetFound();
    for (const ThemeElement &root : files.roots) {
        // Private items count only when the file belongs to the skin itself.
        m_classes.read(root, searchPaths, ownSkin ? KThemeClass::PrivateItems::Read : KThemeClass::PrivateItems::Skip);

        const ThemeElement &resource = root.child("resource");
        if (m_iconSearchPathParser)
            m_iconSearchPathParser->setupXml(resource);
        m_iconColorLoader.setupXml(resource.child("icon_set"));
        // This only gathers the font's values; no font file is registered before
        // KFontLoader::loadFont().
        if (m_fontLoader)
            m_fontLoader->setupXml(resource.child("font"));
    }
    // With no roots the result is false, and the classes and loaders are as they were before the
    // call.
    return !files.roots.empty();
}

// Parses a file without touching the classes or the cache. The result is filed under the name
// exactly as given, so setupXml() must get the same string to find it. It is stored even when it
// is not intact; the return value tells the caller.
bool KThemeLoader::readAhead(const QString &file)
{
    TAVORIN_PERF_SCOPE("KThemeLoader::readAhead");
    return m_readAhead.insert_or_assign(file, readWithImports(file)).first->second.isIntact;
}

// Hooks, the theme colour and files read ahead survive this. The icon path parser and the font
// loader are not reset here either, and keep their values until their own reset() is called.
void KThemeLoader::resetTheme()
{
    m_classes.clear();
    m_userClasses.clear();
    forgetFound();
    m_iconColorLoader.reset();
}

// A file that yields no root changes nothing and gives false. Restoring does not set
// m_userChanged, so a save right afterwards does not rewrite the file.
bool KThemeLoader::restoreUserCfg(const QString &file)
{
    TAVORIN_PERF_SCOPE("KThemeLoader::restoreUserCfg");
    const std::optional<ThemeElement> root = ThemeElement::readFile(file);
    if (root) {
        m_userClasses.read(*root, m_themeSearchPaths, KThemeClass::PrivateItems::Skip);
        forgetFound();
    }
    return root.has_value();
}

void KThemeLoader::saveUserCfg(const QString &file)
{
    // An empty set removes the file, so that a later restore does not bring back old items. A
    // failed write is only logged; the caller is not told.
    if (m_userClasses.isEmpty())
        QFile::remove(file);
    else if (m_userChanged && !platform::replaceFile(file, m_userClasses.toXml()))
        logWarning("kliteui", "Cannot save the user's theme: " + file);
}

void KThemeLoader::clearUserClasses()
{
    m_userClasses.clear();
    forgetFound();
}

QColor KThemeLoader::getColor(const QString &className, const QString &item, const QColor &def)
{
    notifyHooks(&IKThemeLoaderHook::getColor, className, item, def);
    auto *color = find(&KThemeClass::colors, className, item);
    // The theme colour is applied to a found item only; the caller's default comes back as given.
    return color ? color->resolve(m_themeColor) : def;
}

QGradient KThemeLoader::getGradient(const QString &className, const QString &item, const QGradient &def)
{
    notifyHooks(&IKThemeLoaderHook::getGradient, className, item, def);
    auto *gradient = find(&KThemeClass::gradients, className, item);
    return gradient ? gradient->resolve(m_themeColor) : def;
}

QImage KThemeLoader::getImage(const QString &className, const QString &item, const QImage &def)
{
    notifyHooks(&IKThemeLoaderHook::getImage, className, item, def);
    auto *image = find(&KThemeClass::images, className, item);
    return image ? image->image() : def;
}

QImage KThemeLoader::getScaledImage(const QString &className, const QString &item, const QSize &size,
                                    Qt::AspectRatioMode mode, const QImage &def)
{
    // Hooks hear of this as a plain getImage query, without the size or the mode.
    notifyHooks(&IKThemeLoaderHook::getImage, className, item, def);
    auto *image = find(&KThemeClass::images, className, item);
    // The default is returned in its own size, not scaled.
    return image ? image->scaledImage(size, mode) : def;
}

QString KThemeLoader::getImagePath(const QString &className, const QString &item, const QString &def)
{
    notifyHooks(&IKThemeLoaderHook::getImagePath, className, item, def);
    auto *image = find(&KThemeClass::images, className, item);
    return image ? image->path() : def;
}

int KThemeLoader::getHint(const QString &className, const QString &item, int def)
{
    notifyHooks(&IKThemeLoaderHook::getHint, className, item, def);
    auto *hint = find(&KThemeClass::hints, className, item);
    // The test is on the pointer, so a stored hint of 0 is an answer and does not give way to the
    // default.
    return hint ? *hint : def;
}

// Goes past find(), since fonts have a step in between: the user's class, then the user's
// "_GlobalUserStyle", then the skin's class. A global user font thus beats the skin but loses to a
// user font of the class itself.
QFont KThemeLoader::getFont(const QString &className, const QString &item, const QFont &def)
{
    notifyHooks(&IKThemeLoaderHook::getFont, className, item, def);
    auto *font = m_userClasses.find(&KThemeClass::fonts, className, item);
    if (!font)
        font = m_userClasses.find(&KThemeClass::fonts, QStringLiteral("_GlobalUserStyle"), item);
    if (!font)
        font = m_classes.find(&KThemeClass::fonts, className, item);
    // If an item names only "bold" and the first query has a default of 10 points, a later query
    // with a default of 14 points still gets 10.
    return font ? font->resolve(def) : def;
}

bool KThemeLoader::hasClass(const QString &className)
{
    notifyHooks(&IKThemeLoaderHook::hasClass, className);
    // Only the skin's classes count; a class that just the user has gives false here and true in
    // hasUserClass().
    return m_classes.find(className) != nullptr;
}

bool KThemeLoader::hasImage(const QString &className)
{
    notifyHooks(&IKThemeLoaderHook::hasImage, className);
    // Looks at the images of the class itself and does not follow its base.
    const auto hasOwnImage = [](const KThemeClass *themeClass) { return themeClass && !themeClass->images.empty(); };
    return hasOwnImage(m_userClasses.find(className)) || hasOwnImage(m_classes.find(className));
}

QColor KThemeLoader::getThemeColor()
{
    return m_themeColor;
}

void KThemeLoader::setThemeColor(const QColor &color)
{
    // The cache can stay: it holds items, not colours, and queries pass the current theme colour
    // to resolve() each time.
    m_themeColor = color;
}

bool KThemeLoader::hasUserImage(const QString &className, const QString &item)
{
    notifyHooks(&IKThemeLoaderHook::hasUserImage, className, item);
    return m_userClasses.find(&KThemeClass::images, className, item) != nullptr;
}

void KThemeLoader::setUserImage(const QString &className, const QString &item, const QString &href)
{
    // An item that came from the user's file keeps its folders.
    KThemeClass *userClass = m_userClasses.find(className);
    const KThemeImageItem *old = userClass ? userClass->ownItem(&KThemeClass::images, item) : nullptr;
    // The new item copies the old folders before setUserItem() replaces the old item. Without an
    // old item the list is empty, so "a.png" is tried as written and then as ":/a.png".
    setUserItem(&KThemeClass::images, className, item, KThemeImageItem(href, old ? old->searchPaths() : QStringList()));
}

QString KThemeLoader::getUserImagePath(const QString &className, const QString &item, const QString &def)
{
    notifyHooks(&IKThemeLoaderHook::getUserImagePath, className, item, def);
    auto *image = m_userClasses.find(&KThemeClass::images, className, item);
    return image ? image->path() : def;
}

void KThemeLoader::removeUserImage(const QString &className, const QString &item)
{
    removeUserItem(&KThemeClass::images, className, item);
}

bool KThemeLoader::hasUserHint(const QString &className, const QString &item)
{
    notifyHooks(&IKThemeLoaderHook::hasUserHint, className, item);
    return m_userClasses.find(&KThemeClass::hints, className, item) != nullptr;
}

void KThemeLoader::setUserHint(const QString &className, const QString &item, int value)
{
    setUserItem(&KThemeClass::hints, className, item, value);
}

int KThemeLoader::getUserHint(const QString &className, const QString &item, int def)
{
    notifyHooks(&IKThemeLoaderHook::getUserHint, className, item, def);
    auto *hint = m_userClasses.find(&KThemeClass::hints, className, item);
    return hint ? *hint : def;
}

void KThemeLoader::removeUserHint(const QString &className, const QString &item)
{
    removeUserItem(&KThemeClass::hints, className, item);
}

bool KThemeLoader::hasUserColor(const QString &className, const QString &item)
{
    notifyHooks(&IKThemeLoaderHook::hasUserColor, className, item);
    return m_userClasses.find(&KThemeClass::colors, className, item) != nullptr;
}

void KThemeLoader::setUserColor(const QString &className, const QString &item, const QColor &color)
{
    setUserItem(&KThemeClass::colors, className, item, KThemeColorItem(color));
}

QColor KThemeLoader::getUserColor(const QString &className, const QString &item, const QColor &def)
{
    notifyHooks(&IKThemeLoaderHook::getUserColor, className, item, def);
    auto *color = m_userClasses.find(&KThemeClass::colors, className, item);
    return color ? color->resolve(m_themeColor) : def;
}

void KThemeLoader::removeUserColor(const QString &className, const QString &item)
{
    removeUserItem(&KThemeClass::colors, className, item);
}

// Hooks are not told of this query, nor of getUserGradient().
bool KThemeLoader::hasUserGradient(const QString &className, const QString &item)
{
    return m_userClasses.find(&KThemeClass::gradients, className, item) != nullptr;
}

// Takes ownership of the gradient and deletes it after copying. Null does not remove the item: it
// stores noGradient() as the user's choice, whereas removeUserGradient() lets the skin's gradient
// show again.
void KThemeLoader::setUserGradient(const QString &className, const QString &item, QGradient *gradient)
{
    const std::unique_ptr<QGradient> owned(gradient);
    setUserItem(&KThemeClass::gradients, className, item, KThemeGradientItem(owned ? *owned : tavorin::noGradient()));
}

QGradient KThemeLoader::getUserGradient(const QString &className, const QString &item, const QGradient &def)
{
    auto *gradient = m_userClasses.find(&KThemeClass::gradients, className, item);
    return gradient ? gradient->resolve(m_themeColor) : def;
}

void KThemeLoader::removeUserGradient(const QString &className, const QString &item)
{
    removeUserItem(&KThemeClass::gradients, className, item);
}

bool KThemeLoader::hasUserFont(const QString &className, const QString &item)
{
    notifyHooks(&IKThemeLoaderHook::hasUserFont, className, item);
    return m_userClasses.find(&KThemeClass::fonts, className, item) != nullptr;
}

void KThemeLoader::setUserFont(const QString &className, const QString &item, const QFont &font)
{
    // An item made from a font has no description left to apply, so the defaults of later queries
    // do not alter it.
    setUserItem(&KThemeClass::fonts, className, item, KThemeFontItem(font));
}

QFont KThemeLoader::getUserFont(const QString &className, const QString &item, const QFont &def)
{
    notifyHooks(&IKThemeLoaderHook::getUserFont, className, item, def);
    auto *font = m_userClasses.find(&KThemeClass::fonts, className, item);
    return font ? font->resolve(def) : def;
}

void KThemeLoader::removeUserFont(const QString &className, const QString &item)
{
    removeUserItem(&KThemeClass::fonts, className, item);
}

// The second argument goes to the hooks only and is no fallback: an unknown name gives an empty
// list.
QList<QColor> KThemeLoader::getIconColors(const QString &name, const QList<QColor> &forHooks)
{
    notifyHooks(&IKThemeLoaderHook::getIconColors, name, forHooks);
    return m_iconColorLoader.colors(name);
}

// Lists the fonts that the skin's class itself holds, without those of its base or of the user.
QMap<QString, QFont> KThemeLoader::getClassFonts(const QString &className)
{
    notifyHooks(&IKThemeLoaderHook::getClassFonts, className);
    QMap<QString, QFont> fonts;
    if (KThemeClass *themeClass = m_classes.find(className)) {
        // This counts as a query with the default font, so a font that nobody has asked for yet is
        // fixed here for later getFont() calls too.
        for (auto &[name, font] : themeClass->fonts)
            fonts.insert(name, font.resolve({}));
    }
    return fonts;
}

bool KThemeLoader::hasUserClass(const QString &className)
{
    return m_userClasses.find(className) != nullptr;
}

void KThemeLoader::removeUserClass(const QString &className)
{
    m_userClasses.remove(className);
    // The items of the removed class are gone, and the cache may still point to them.
    forgetFound();
    m_userChanged = true;
}

// Hooks are called in the order of installation. The list shares ownership, and a hook that is
// installed twice is called twice.
void KThemeLoader::installHook(QSharedPointer<IKThemeLoaderHook> hook)
{
    m_hooks.append(hook);
}

void KThemeLoader::removeHook(QSharedPointer<IKThemeLoaderHook> hook)
{
    // Removes one entry, so a hook that was installed twice stays installed once.
    m_hooks.removeOne(hook);
}

// Only stores the font; getAppFont() changes with the next reset() or loadFont() of the font
// loader.
void KThemeLoader::setBaseFont(const QFont &font)
{
    if (m_fontLoader)
        m_fontLoader->setBaseFont(font);
}

QFont KThemeLoader::getAppFont()
{
    return m_fontLoader ? m_fontLoader->font() : QFont();
}

#include "moc_KThemeLoader_p.cpp"
