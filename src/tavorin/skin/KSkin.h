#pragma once

#include <tavorin/Export.h>
#include <tavorin/skin/KLiteSkin.h>
#include <tavorin/skin/icons/IKSkinIconColorGetter.h>

#include <QWeakPointer>

#include <memory>

class KSkinDownloadMgr;
class KSkinPrivate;
struct KCompendSkinInfo;

/// The skin engine of a host: KLiteSkin with each user's choice, history and edits, downloaded skins, recoloured icons
/// and the resources of plug-ins.
///
///     class HostSkin : public KSkin
///     {
///     public:
///         HostSkin()
///         {
///             setOfficeInfo(host);
///             KLiteSkinInfo light;
///             tryBuildSkin("daylight", buildInThemesOfficePath() + "/daylight", light);
///             setDefaultBaseSkinInfo(light);
///             setupXml(light.xmlFile);
///         }
///     };
///
/// An empty user id stands for nobody being signed in. An id that is no plain folder name has no data, and gets none.
class TAVORIN_EXPORT KSkin : public KLiteSkin, public IKSkinIconColorGetter
{
    Q_OBJECT

public:
    /// Shows nothing before setupXml().
    explicit KSkin(QObject *parent = nullptr);
    ~KSkin() override;

    /// Finds the user and shows the first skin: the default one, unless disableAutoSwitchSkin() was ever called and
    /// the user's last skin can be shown. Call it once.
    virtual void setupXml(const QString &xmlFile);
    /// As KLiteSkin::resetXml().
    virtual void resetXml();
    /// Shows the default skin.
    void revertDefaultSkin();

    /// Whether skins are being developed, so that digests always match.
    [[nodiscard]] bool isDevelopmentMode() const;
    /// Whether setupXml() shows the default skin, as until disableAutoSwitchSkin().
    [[nodiscard]] bool autoSwitchSkin() const;
    /// Lasts beyond this process.
    void disableAutoSwitchSkin() const;
    /// Keeps the host's rule, which the library never asks.
    void setAccessController(const QWeakPointer<IKSkinAccessController> &controller);

    // The user and the folders.

    /// Shows that user's last skin and edits; unsaved edits are lost. A new user starts with the data of "default".
    void switchUserId(const QString &userId);
    /// The current user; empty for nobody.
    [[nodiscard]] QString getUserId() const;
    /// getUserFolderName() of the current user.
    [[nodiscard]] QString userName() const;
    /// The id itself, or "default". Empty for an id that is no plain folder name.
    [[nodiscard]] QString getUserFolderName(const QString &userId) const;
    /// KLitOfficeInfo::customThemesRootPath.
    [[nodiscard]] QString customThemesRootPath() const;
    /// The current user's folder.
    [[nodiscard]] QString customThemesPath() const;
    /// The program folder's "skins".
    [[nodiscard]] QString buildInThemesOfficePath() const;
    /// The program folder's "skinsv2".
    [[nodiscard]] QString customThemesOfficePath() const;

    // The history. A switch records nothing: that is the host's decision.

    /// What another process writes after the first call is not seen.
    [[nodiscard]] QString getLastUsingSkin(const QString &userId, const QString &productKey) const;
    /// Records the user's last skin for one host, or for several.
    ///@{
    virtual void setUserUsingSkin(const QString &userId, const QString &skinName, const QString &productKey) const;
    void setUserUsingSkin(const QString &userId, const QString &skinName, const QStringList &productKeys) const;
    ///@}
    /// The recent skins, newest first.
    [[nodiscard]] QStringList getSkinHistory(const QString &userId, const QString &productKey) const;
    /// Keeps ten. When one falls off, the records of all downloaded skins but these ten are dropped.
    void addSkinHistory(const QString &userId, const QString &productKey, const QString &skinName);
    /// Drops one skin from the history.
    void removeSkinHistory(const QString &userId, const QString &productKey, const QString &skinName);
    /// Leaves the last skin in it.
    void clearSkinHistory(const QString &userId, const QString &productKey);
    /// The history functions for the current user and this host.
    ///@{
    [[nodiscard]] QStringList getCurrentUserSkinHistory() const;
    void addCurrentUserSkinHistory(const QString &skinName);
    void removeCurrentUserSkinHistory(const QString &skinName);
    void clearCurrentUserSkinHistory();
    ///@}

    // Downloaded skins, and the resources of plug-ins.

    /// The finder of downloaded skins.
    [[nodiscard]] KSkinDownloadMgr *getSkinDownloadMgr() const;
    /// KLiteuiSkinUtil::getSkinConfigPath().
    [[nodiscard]] QString getSkinConfigPath() const;
    /// No record can be read afterwards until the caller has stored the folder's new digest (see KLiteuiSkinUtil).
    void writePluginSkinInfoData(KCompendSkinInfo *info);
    /// Registers the file `rccName` of `folder` through all switches. A skin's own file of that name comes first.
    void addPluginResource(const QString &rccName, const QString &folder);
    /// Undoes addPluginResource().
    void removePluginResource(const QString &rccName, const QString &folder);

    // The user's edits of the theme. They belong to the default skin, and a switch drops those that are not saved.

    /// Changes one item, or with no `values` takes the change back. Colours are "#rrggbb" or "#rrggbbaa".
    ///
    /// | type         | values                                                                     |
    /// |--------------|----------------------------------------------------------------------------|
    /// | "color"      | the colour                                                                 |
    /// | "gradient"   | "linearGradient", x1, y1, x2, y2 (0 to 1), then position, colour, ...      |
    /// | "image"      | the file                                                                   |
    /// | "hint"       | the integer                                                                |
    /// | "font"       | family[, point size[, bold[, italic]]], the last two "true" or not         |
    /// | "icon_color" | base colour[, theme colour] of the icon theme `className`                  |
    void setThemeData(const QString &type, const QString &className, const QString &itemName,
                      const QStringList &values);
    /// Does nothing unless the default skin is shown.
    void saveUserCfg();
    /// KLiteSkin's removeUserCfg() and restoreUserCfg() with the current user's file.
    ///@{
    void removeUserCfg();
    void restoreUserCfg();
    ///@}

    // Icon themes: theme classes with the colours "IconBaseColor" and "IconThemeColor".

    /// Gives `area` and its descendants an icon theme. An object keeps the one with which it first asked for an icon.
    /// Does nothing before setupXml(), or where recolouring is switched off.
    void regIconThemeArea(const QObject *area, const QString &iconThemeName);
    /// The icon theme of the object or of its nearest registered ancestor; empty for none.
    [[nodiscard]] QString findObjectIconThemeName(const QObject *object) const;
    /// `icon` in the colours of the object's icon theme, which it follows through edits and switches.
    [[nodiscard]] QIcon bindIconColor(const QObject *object, const QIcon &icon);
    [[nodiscard]] QIcon generatedThemeIcon(const QObject *object, const QIcon &icon) override;
    void getIconSkinColor(const QIcon &icon, QColor &baseColor, QColor &themeColor) override;
    qint64 getIconOriginalCacheKey(const QIcon &icon) override;

Q_SIGNALS:
    /// With the arguments of setThemeData().
    void userThemeDataChanged(const QString &type, const QString &className, const QString &itemName,
                              const QStringList &values);

protected:
    /// The user that setupXml() starts with: the cloud client's account, through adjustedRestoreUserId().
    [[nodiscard]] QString getLastSkinUsingUserId();
    /// Here, nobody unless the cloud client signs in by itself.
    [[nodiscard]] virtual QString adjustedRestoreUserId(const QString &userId) const;
    /// Whether the cloud client signs in by itself.
    [[nodiscard]] bool isDravoAutoLogin() const;
    /// Turns the user's last skin into the one that setupXml() shows.
    virtual void adjustSkinName(const QString &xmlFile, QString &skinName);
    /// Whether the name is one of the retired skins "2013" and "2013blue".
    [[nodiscard]] static bool isDeprecatedSkinName(const QString &skinName);
    /// The default skin's name.
    [[nodiscard]] QString defaultThemeName() const;
    /// The default skin, and in the education edition also its fallback.
    [[nodiscard]] QStringList defaultSkinList() const;

    /// After a change of user: gives a new user the data of "default", and shows the user's skin and edits.
    virtual void onAfterSwitchUserId(const QString &userId);
    /// Whether the user has a history.
    [[nodiscard]] bool isUserHasUsed(const QString &userId) const;
    /// Gives a user those files of "default" that the user lacks.
    void copyDefaultSkinInfoTo(const QString &userId) const;
    /// Whether getLastUsingSkin() may remember its answers. Here, always.
    [[nodiscard]] virtual bool isUseSkinCache() const;
    /// The folder of a skin that lies outside the search folders.
    [[nodiscard]] QString getUserSkinPath(const QString &userId, const QString &skinName);
    /// Records that folder.
    void setUserSkinPath(const QString &userId, const QString &skinName, const QString &path);

    void setupThemeXml(const KLiteSkinInfo &info) override;
    [[nodiscard]] QString getSkinPath(const QString &skinName) override;
    void onResourcesReplaced() override;

private:
    [[nodiscard]] QString userFolder(const QString &userId) const;
    [[nodiscard]] QString userCfgPath() const;
    [[nodiscard]] bool carriesUserEdits(const QString &skinName) const;

    const std::unique_ptr<KSkinPrivate> d;
};
