#pragma once

#include <tavorin/skin/KLiteSkin.h>

#include <QHash>
#include <QVector>

class KFontLoader;
class KIconSearchPathParser;
class KResourceLoader;
class KThemeLoader;

/// The state of a skin engine, and the steps of a switch.
class KLiteSkinPrivate
{
public:
    explicit KLiteSkinPrivate(KLiteSkin *skin);

    bool findInSearchPaths(const QString &name, KLiteSkinInfo &info);
    /// Why the search folders have no skin of that name.
    [[nodiscard]] QString whyNotFound(const QString &name) const;
    /// Why a skin that was found has no theme file.
    [[nodiscard]] QString whyNoTheme(const KLiteSkinInfo &info) const;
    /// The bases of a skin, the nearest first, up to a name that was met before. One that is not found is there as
    /// its stand-in.
    [[nodiscard]] QVector<KLiteSkinInfo> baseChain(const KLiteSkinInfo &info);

    /// Whether `found`, the result of a search for `name`, may be shown; if not, the log says why.
    /// All that can fail is tried here, since there is no way back from apply().
    [[nodiscard]] bool accepts(const QString &name, const KLiteSkinInfo &found);
    void apply(const KLiteSkinInfo &info);
    void announce();

    KLiteSkin *const q;
    // Children of the skin.
    KIconSearchPathParser *const iconSearchPathParser;
    KFontLoader *const fontLoader;
    KResourceLoader *const resourceLoader;
    KThemeLoader *const themeLoader;

    const bool isEduVersion;
    KLitOfficeInfo officeInfo;
    KLiteSkinInfo defaultBaseSkinInfo;
    KLiteSkinInfo oldVersionSkinInfo;
    QStringList searchPaths;
    QHash<QString, KLiteSkinInfo> skinCache;
    std::function<void()> skinChangeSlot;

    KLiteSkinInfo skinInfo;
    bool switched = false;

private:
    [[nodiscard]] bool isSound(const KLiteSkinInfo &info);
    void loadTheme(const KLiteSkinInfo &info);
    void loadIcons(const KLiteSkinInfo &info);
    void loadResources(const KLiteSkinInfo &info);
    void loadFont();
};
