#pragma once

#include <tavorin/Export.h>
#include <tavorin/skin/IKLiteSkin.h>
#include <tavorin/skin/KLitOfficeInfo.h>
#include <tavorin/skin/KLiteSkinInfo.h>

#include <QIcon>
#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>

class KLiteSkinPrivate;

/// The skin engine: finds skins by name, and switches the theme, icons, resources, style and font of the process.
/// Most hosts want KSkin, which adds what depends on the user.
///
/// The first engine that is made while there is none becomes the one that the process paints with, until it ends.
/// Make it after the application object, and use it on the GUI thread.
class TAVORIN_EXPORT KLiteSkin : public QObject, public IKLiteSkin
{
    Q_OBJECT
    Q_INTERFACES(IKLiteSkin)

public:
    /// Shows nothing before the first switchSkin().
    explicit KLiteSkin(QObject *parent = nullptr);
    ~KLiteSkin() override;

    /// Describes the host. Call it before the first switch.
    void setOfficeInfo(const KLitOfficeInfo &info);
    /// The skin that stands in for one that is not found. It is taken as given: its "skin.ini" is not read.
    void setDefaultBaseSkinInfo(const KLiteSkinInfo &info);
    /// Gives `style`, `xmlFile`, `rccFile` and `baseSkin` to the skins that have no "skin.ini".
    void setOldVersionSkinInfo(const KLiteSkinInfo &info);
    /// `slot` is the first to hear of a switch, before the signals.
    void setSkinChangeSlot(std::function<void()> slot);

    /// Refuses, with a warning that says why, a skin whose theme or that of a base does not parse, or whose base is
    /// named by a path. The first switch shows the default skin for an unknown name and is not announced. Later ones
    /// refuse an unknown name, unless it is empty, and a skin with another `xmlFile`.
    bool switchSkin(const QString &name, bool force) override;
    [[nodiscard]] IKThememLoader *getTheme() const override;
    [[nodiscard]] IKResourceLoader *getResourceLoader() const override;

    /// The skin that is shown; empty before the first switch.
    [[nodiscard]] KLiteSkinInfo getSkinInfo() const;

    /// Has nothing to do: a switch reads all that there is to read.
    void setupXml() { }
    /// Drops the theme, the user's edits, the icon folders and the font of the skin that is shown.
    void resetXml();

    /// The icon that `object` should draw for `icon`. Here, `icon` itself.
    [[nodiscard]] virtual QIcon generatedThemeIcon(const QObject *object, const QIcon &icon);

    /// Where the downloaded skin of that name lies, if there is one. Empty for a name that is no plain folder name.
    [[nodiscard]] static QString getSkinPathInPlugins(const QString &name);

Q_SIGNALS:
    /// From the event loop, after a switch.
    void skinChanged();
    /// From within the switch, for caches that must be empty before anything is painted.
    void inner_skinChanged();

protected:
    /// What setOfficeInfo() gave.
    [[nodiscard]] const KLitOfficeInfo &officeInfo() const;
    /// What setDefaultBaseSkinInfo() gave.
    [[nodiscard]] const KLiteSkinInfo &defaultBaseSkinInfo() const;
    /// Whether the default skin's info names an education fallback.
    [[nodiscard]] bool isEduVersion() const;

    /// A folder whose subfolders are skins. The one added first wins.
    void addSearchPath(const QString &folder);
    /// Forgets a folder of addSearchPath().
    void removeSearchPath(const QString &folder);

    /// tryFindSkinImpl(), with each skin that is found remembered. A result of another name is a stand-in.
    [[nodiscard]] KLiteSkinInfo tryFindSkin(const QString &name);
    /// False, with `info` unchanged, when `folder` lacks the host's theme file, which is named after the host's
    /// `uiName`; when the folder exists, that is a warning.
    bool tryBuildSkin(const QString &name, const QString &folder, KLiteSkinInfo &info);
    /// Fills the fields of `info` that the skin's "skin.ini" gives, for the host's group.
    void fillSkinInfoFromSkinIni(KLiteSkinInfo &info);

    /// Writes the user's edits of the theme. Without any, it removes the file.
    void saveUserCfg(const QString &path);
    /// Drops the user's edits and their file.
    void removeUserCfg(const QString &path);
    /// Merges the file into the user's edits.
    void restoreUserCfg(const QString &path);

    /// In order: the default skin, downloaded skins, the search folders, the education edition's fallback, the
    /// user's history, and at last the default skin as a stand-in.
    [[nodiscard]] virtual KLiteSkinInfo tryFindSkinImpl(const QString &name);
    /// Looks for a downloaded skin of that name; false, with `info` unchanged, when there is none.
    virtual bool tryFindPluginSkin(const QString &name, KLiteSkinInfo &info);
    /// Gives the resource loader the files of the skin, and then those of its bases.
    virtual void buildRccResource(const KLiteSkinInfo &info);
    /// The folders whose change makes the cached icons out of date.
    [[nodiscard]] virtual QStringList getIconCachePaths(const KLiteSkinInfo &info);
    /// The folders in which the images of the skin's theme are looked for.
    [[nodiscard]] virtual QStringList getThemeSearchPaths(const KLiteSkinInfo &info);
    /// The resources of the skin for high densities. Here, none.
    virtual void requestHdpiResInfo(const QString &name, QString &hdpiResPath, QString &hdpiRccFile) const;
    /// Whether the skin's PNG icons win over its SVG ones. Here, never.
    [[nodiscard]] virtual bool isPngPriority(const QString &name) const;
    /// Reads the theme files of the bases, the farthest first, and then the skin's own.
    virtual void setupThemeXml(const KLiteSkinInfo &info);
    /// The folder that the user's history holds for a skin. Here, none.
    [[nodiscard]] virtual QString getSkinPath(const QString &name);
    /// Subclasses in the suite's modules rely on the spelling.
    virtual bool tryFindHistroySkin(const QString &name, KLiteSkinInfo &info);
    /// Called in every switch, the first too, once the skin's resources have replaced all that was registered.
    virtual void onResourcesReplaced();

private:
    friend class KLiteSkinPrivate;
    const std::unique_ptr<KLiteSkinPrivate> d;
};
