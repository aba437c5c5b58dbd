#pragma once

#include <tavorin/Export.h>
#include <tavorin/skin/icons/IKSkinIconColorGetter.h>
#include <tavorin/skin/icons/IconType.h>

#include <QSharedPointer>

/// Sees each icon request before the look-up, and may add resources or folders for it. Its answers are ignored.
class TAVORIN_EXPORT IKResourceLoaderHook
{
public:
    /// Called before getIcon(), getIconEx() and getIconBias() look up `name`.
    ///@{
    virtual QIcon onGetIcon(const QString &name) = 0;
    virtual QIcon onGetIconEx(const QString &name) = 0;
    virtual QIcon onGetIconBias(const QString &name, const QColor &baseColor, const QColor &themeColor) = 0;
    ///@}

protected:
    ~IKResourceLoaderHook() = default;
};

/// The compiled resources and the icons of a skin. Use it on the GUI thread.
///
/// An icon's name may list up to four file names, separated by ";" and without extension, for the modes Normal, Active,
/// Selected and Disabled. There is one icon for each name, and every copy of it follows a change of skin or colours.
class TAVORIN_EXPORT IKResourceLoader
{
public:
    /// Registers "<folder>/<language>/<rccName>" for each of the user's languages and "<folder>/<rccName>" for all, so
    /// that "res:/..." finds the best. An empty `folder` means the language packs. False when no file could be used.
    /// The next skin switch unregisters them: see KSkin::addPluginResource() for resources that must stay.
    ///@{
    virtual bool addResource(const QString &rccName, const QString &folder) = 0;
    virtual void removeResource(const QString &rccName, const QString &folder) = 0;
    ///@}
    /// Whether one of the files that addResource() would take is registered.
    virtual bool isHasResource(const QString &rccName, const QString &folder) = 0;

    /// Adds a folder ahead of the skin's own, for this and all later skins; a switch then puts the folders of the
    /// preferred type first. Every folder is read, since each may hold other sizes: of two files of one size, that of
    /// the later folder is drawn, so the skin's own files win. Icons that are loaded stay as they are.
    ///@{
    virtual void addIconSearchDir(IconType type, const QString &folder) = 0;
    virtual void removeIconSearchDir(IconType type, const QString &folder) = 0;
    ///@}

    /// Reads nothing before the icon is used. It is never null, and draws nothing while the skin has no file for it.
    virtual QIcon getIcon(const QString &name) = 0;
    /// Looks for the files of a new icon at once, and answers a null icon when there are none.
    /// `isAdjustColor` lets a base colour tint bitmaps other than PNG.
    virtual QIcon getIconEx(const QString &name, bool isAdjustColor) = 0;
    /// getIcon() with the fills for an SVG file's classes "skinbase..." and "skintheme...". They count only when this
    /// is the first request for the name, and until the next switch.
    virtual QIcon getIconBias(const QString &name, const QColor &baseColor, const QColor &themeColor) = 0;

    /// Empty for an icon from elsewhere, and for a clone whose origin the skin does not know.
    [[nodiscard]] virtual QString getIconName(const QIcon &icon) const = 0;
    /// Unknown for the icons that have no name, and before an icon's first use.
    [[nodiscard]] virtual IconType getIconType(const QIcon &icon) const = 0;
    /// Always false.
    [[nodiscard]] virtual bool isNeedScaledIcon() const = 0;

    /// The getter is not owned, and may be null.
    virtual void setIconSkinGetter(IKSkinIconColorGetter *getter) = 0;
    /// Recolours all copies of the icon with this QIcon::cacheKey(). An invalid colour restores the file's own.
    virtual void adjustIconColor(qint64 cacheKey, const QColor &baseColor, const QColor &themeColor) = 0;
    /// An icon that looks the same and can take colours of its own. An icon from elsewhere comes back as it is.
    virtual QIcon cloneIcon(const QIcon &icon) = 0;

    /// The hook is not kept alive. One that is installed twice is called twice.
    ///@{
    virtual void installHook(QSharedPointer<IKResourceLoaderHook> hook) = 0;
    virtual void removeHook(QSharedPointer<IKResourceLoaderHook> hook) = 0;
    ///@}

protected:
    ~IKResourceLoader() = default;
};
