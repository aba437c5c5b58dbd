#include "KSkin.h"

#include <tavorin/liteui/painting/KDrawHelperCache_p.h>
#include <tavorin/runtime/log/Log_p.h>
#include <tavorin/runtime/perf/PerfScope.h>
#include <tavorin/skin/SkinFolders_p.h>
#include <tavorin/skin/plugins/KLiteuiSkinUtil.h>
#include <tavorin/skin/plugins/KSkinDownloadMgr.h>
#include <tavorin/skin/plugins/KSkinPluginResouce_p.h>
#include <tavorin/skin/plugins/PluginSkinRecords_p.h>
#include <tavorin/skin/resources/IKResourceLoader.h>
#include <tavorin/skin/user/IconThemes_p.h>
#include <tavorin/skin/user/SkinHistory_p.h>
#include <tavorin/skin/user/ThemeEdits_p.h>
#include <tavorin/skin/user/UserData_p.h>

using namespace tavorin;
using namespace tavorin::skin;

class KSkinPrivate
{
public:
    KSkinPrivate(KSkin *owner, bool isEduVersion)
        : history(isEduVersion)
        , iconThemes(*owner->getTheme(), *owner->getResourceLoader())
        , pluginResource(*owner->getResourceLoader())
        , downloadMgr(new KSkinDownloadMgr(owner))
    {
    }

    QString userId;
    QString defaultThemeName;
    bool supportChangeIconColor = false;
    bool developmentMode = false;

    SkinHistory history;
    IconThemes iconThemes;
    KSkinPluginResouce pluginResource;
    KSkinDownloadMgr *const downloadMgr;
    QWeakPointer<IKSkinAccessController> accessController;
};

KSkin::KSkin(QObject *parent)
    : KLiteSkin(parent)
    , d(std::make_unique<KSkinPrivate>(this, isEduVersion()))
{
    getResourceLoader()->setIconSkinGetter(this);
}

KSkin::~KSkin()
{
    getResourceLoader()->setIconSkinGetter(nullptr);
}

void KSkin::setupXml(const QString &xmlFile)
{
    TAVORIN_PERF_SCOPE("KSkin::setupXml");
    const SkinSwitches switches(officeInfo());
    d->supportChangeIconColor = switches.isSupportChangeColor();
    d->developmentMode = switches.isDevelopmentMode();
    const QString userId = getLastSkinUsingUserId();
    d->userId = acceptUserId(userId) ? userId : QString();
    d->defaultThemeName = standardSkinName(defaultBaseSkinInfo(), isEduVersion());

    if (d->developmentMode)
        addSearchPath(customThemesPath());
    addSearchPath(buildInThemesOfficePath());
    addSearchPath(customThemesOfficePath());

    QString skinName = getLastUsingSkin(d->userId, officeInfo().productKey);
    adjustSkinName(xmlFile, skinName);
    logInfo(kLogTag,
            QStringLiteral("KSkin::setupXml xmlFileName:%1 skinName:%2 userId:%3").arg(xmlFile, skinName, d->userId));

    // There is no current skin yet that could stay when the user's is refused.
    if (!switchSkin(skinName, false) && getSkinInfo().name.isEmpty())
        revertDefaultSkin();

    connect(this, &KSkin::userThemeDataChanged, KDrawHelperCache::instance(), &KDrawHelperCache::onUserThemeDataChanged,
            Qt::UniqueConnection);
}

void KSkin::resetXml()
{
    KLiteSkin::resetXml();
}

void KSkin::revertDefaultSkin()
{
    switchSkin(d->defaultThemeName, false);
}

bool KSkin::isDevelopmentMode() const
{
    return d->developmentMode;
}

bool KSkin::autoSwitchSkin() const
{
    return SkinSwitches(officeInfo()).autoSwitchSkin();
}

void KSkin::disableAutoSwitchSkin() const
{
    SkinSwitches(officeInfo()).disableAutoSwitchSkin();
}

void KSkin::setAccessController(const QWeakPointer<IKSkinAccessController> &controller)
{
    d->accessController = controller;
}

void KSkin::switchUserId(const QString &userId)
{
    if (userId == d->userId || !acceptUserId(userId))
        return;
    d->userId = userId;
    onAfterSwitchUserId(userId);
}

QString KSkin::getUserId() const
{
    return d->userId;
}

QString KSkin::userName() const
{
    return getUserFolderName(d->userId);
}

QString KSkin::getUserFolderName(const QString &userId) const
{
    return userFolderName(userId);
}

QString KSkin::customThemesRootPath() const
{
    return officeInfo().customThemesRootPath;
}

QString KSkin::customThemesPath() const
{
    return userFolder(d->userId);
}

QString KSkin::buildInThemesOfficePath() const
{
    return officeInfo().officePath + "/skins";
}

QString KSkin::customThemesOfficePath() const
{
    return officeInfo().officePath + "/skinsv2";
}

QString KSkin::getLastUsingSkin(const QString &userId, const QString &productKey) const
{
    return d->history.lastSkin(userFolder(userId), productKey, isUseSkinCache());
}

void KSkin::setUserUsingSkin(const QString &userId, const QString &skinName, const QString &productKey) const
{
    d->history.setLastSkin(userFolder(userId), productKey, skinName, isUseSkinCache());
}

void KSkin::setUserUsingSkin(const QString &userId, const QString &skinName, const QStringList &productKeys) const
{
    for (const QString &productKey : productKeys)
        setUserUsingSkin(userId, skinName, productKey);
}

QStringList KSkin::getSkinHistory(const QString &userId, const QString &productKey) const
{
    return d->history.recentSkins(userFolder(userId), productKey);
}

void KSkin::addSkinHistory(const QString &userId, const QString &productKey, const QString &skinName)
{
    QStringList skins = getSkinHistory(userId, productKey);
    const bool someFellOff = SkinHistory::moveToFront(skins, skinName);
    d->history.setRecentSkins(userFolder(userId), productKey, skins);
    if (someFellOff)
        keepPluginSkinRecords(skins);
}

void KSkin::removeSkinHistory(const QString &userId, const QString &productKey, const QString &skinName)
{
    QStringList skins = getSkinHistory(userId, productKey);
    skins.removeAll(skinName);
    d->history.setRecentSkins(userFolder(userId), productKey, skins);
}

void KSkin::clearSkinHistory(const QString &userId, const QString &productKey)
{
    d->history.setRecentSkins(userFolder(userId), productKey, {getLastUsingSkin(userId, productKey)});
}

QStringList KSkin::getCurrentUserSkinHistory() const
{
    return getSkinHistory(d->userId, officeInfo().productKey);
}

void KSkin::addCurrentUserSkinHistory(const QString &skinName)
{
    addSkinHistory(d->userId, officeInfo().productKey, skinName);
}

void KSkin::removeCurrentUserSkinHistory(const QString &skinName)
{
    removeSkinHistory(d->userId, officeInfo().productKey, skinName);
}

void KSkin::clearCurrentUserSkinHistory()
{
    clearSkinHistory(d->userId, officeInfo().productKey);
}

KSkinDownloadMgr *KSkin::getSkinDownloadMgr() const
{
    return d->downloadMgr;
}

QString KSkin::getSkinConfigPath() const
{
    return KLiteuiSkinUtil::getInstance().getSkinConfigPath();
}

void KSkin::writePluginSkinInfoData(KCompendSkinInfo *info)
{
    if (info)
        writePluginSkinRecord(*info);
}

void KSkin::addPluginResource(const QString &rccName, const QString &folder)
{
    d->pluginResource.add(rccName, folder, getSkinInfo().path);
}

void KSkin::removePluginResource(const QString &rccName, const QString &folder)
{
    d->pluginResource.remove(rccName, folder);
}

void KSkin::setThemeData(const QString &type, const QString &className, const QString &itemName,
                         const QStringList &values)
{
    if (type == u"icon_color")
        d->iconThemes.setUserColors(className, values);
    else if (!editThemeItem(*getTheme(), type, className, itemName, values))
        return;
    Q_EMIT userThemeDataChanged(type, className, itemName, values);
}

void KSkin::saveUserCfg()
{
    // Under any other skin the file was not restored, so saving would put nothing, or the wrong edits, in its place.
    if (const QString path = userCfgPath(); !path.isEmpty() && carriesUserEdits(getSkinInfo().name))
        KLiteSkin::saveUserCfg(path);
}

void KSkin::removeUserCfg()
{
    KLiteSkin::removeUserCfg(userCfgPath());
}

void KSkin::restoreUserCfg()
{
    KLiteSkin::restoreUserCfg(userCfgPath());
}

void KSkin::regIconThemeArea(const QObject *area, const QString &iconThemeName)
{
    if (d->supportChangeIconColor && area)
        d->iconThemes.addArea(area, iconThemeName);
}

QString KSkin::findObjectIconThemeName(const QObject *object) const
{
    return d->iconThemes.findTheme(object);
}

QIcon KSkin::bindIconColor(const QObject *object, const QIcon &icon)
{
    return d->supportChangeIconColor && object ? d->iconThemes.iconFor(object, icon) : icon;
}

QIcon KSkin::generatedThemeIcon(const QObject *object, const QIcon &icon)
{
    return bindIconColor(object, icon);
}

void KSkin::getIconSkinColor(const QIcon &icon, QColor &baseColor, QColor &themeColor)
{
    if (const std::optional<IconThemes::Colors> colors = d->iconThemes.colorsOf(icon)) {
        baseColor = colors->base;
        themeColor = colors->theme;
    }
}

qint64 KSkin::getIconOriginalCacheKey(const QIcon &icon)
{
    return d->iconThemes.sourceOf(icon).cacheKey();
}

QString KSkin::getLastSkinUsingUserId()
{
    TAVORIN_PERF_SCOPE("KSkin::getLastSkinUsingUserId");
    return adjustedRestoreUserId(cloudUserId(officeInfo()));
}

QString KSkin::adjustedRestoreUserId(const QString &userId) const
{
    return isDravoAutoLogin() ? userId : QString();
}

bool KSkin::isDravoAutoLogin() const
{
    return cloudSignsInByItself(officeInfo());
}

void KSkin::adjustSkinName(const QString &, QString &skinName)
{
    TAVORIN_PERF_SCOPE("KSkin::adjustSkinName");
    if (isDeprecatedSkinName(skinName)) {
        skinName.clear();
        setUserUsingSkin(d->userId, skinName, officeInfo().productKey);
    }
    if (skinName.isEmpty() || autoSwitchSkin())
        skinName = standardSkinName(defaultBaseSkinInfo(), isEduVersion());
}

bool KSkin::isDeprecatedSkinName(const QString &skinName)
{
    return skinName == u"2013" || skinName == u"2013blue";
}

QString KSkin::defaultThemeName() const
{
    return d->defaultThemeName;
}

QStringList KSkin::defaultSkinList() const
{
    QStringList names{d->defaultThemeName};
    if (isEduVersion())
        names += defaultBaseSkinInfo().name;
    return names;
}

void KSkin::onAfterSwitchUserId(const QString &userId)
{
    if (!isUserHasUsed(userId))
        copyDefaultSkinInfoTo(userId);

    // Only a switch exchanges the last user's edits for this one's. So there is one also when the skin stays, be it
    // that both users have the same or that this one's is refused.
    const QString lastSkin = getLastUsingSkin(userId, officeInfo().productKey);
    if (!switchSkin(lastSkin.isEmpty() ? d->defaultThemeName : lastSkin, true))
        switchSkin(getSkinInfo().name, true);
}

bool KSkin::isUserHasUsed(const QString &userId) const
{
    return SkinHistory::exists(userFolder(userId));
}

void KSkin::copyDefaultSkinInfoTo(const QString &userId) const
{
    copyMissingFiles(userFolder({}), userFolder(userId));
}

bool KSkin::isUseSkinCache() const
{
    return true;
}

QString KSkin::getUserSkinPath(const QString &userId, const QString &skinName)
{
    return d->history.skinPath(userFolder(userId), skinName);
}

void KSkin::setUserSkinPath(const QString &userId, const QString &skinName, const QString &path)
{
    d->history.setSkinPath(userFolder(userId), skinName, path);
}

void KSkin::setupThemeXml(const KLiteSkinInfo &info)
{
    KLiteSkin::setupThemeXml(info);
    if (carriesUserEdits(info.name))
        restoreUserCfg();
}

QString KSkin::getSkinPath(const QString &skinName)
{
    return getUserSkinPath(d->userId, skinName);
}

void KSkin::onResourcesReplaced()
{
    d->pluginResource.onSkinChanged(getSkinInfo().path);
}

QString KSkin::userFolder(const QString &userId) const
{
    return namedFolder(customThemesRootPath(), userFolderName(userId));
}

QString KSkin::userCfgPath() const
{
    const QString folder = customThemesPath();
    return folder.isEmpty() ? QString() : QStringLiteral("%1/userCfg/%2.kuip").arg(folder, officeInfo().productKey);
}

bool KSkin::carriesUserEdits(const QString &skinName) const
{
    const KLiteSkinInfo &standard = defaultBaseSkinInfo();
    return !skinName.isEmpty() && (skinName == standard.name || skinName == standard.eduFallbackSkin);
}

#include "moc_KSkin.cpp"
