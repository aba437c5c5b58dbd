#pragma once

#include <tavorin/Export.h>
#include <tavorin/skin/plugins/KCompendSkinInfo.h>

#include <QList>
#include <QObject>

#include <optional>

/// Finds and checks the skins that the skin centre has downloaded. It downloads nothing itself.
class TAVORIN_EXPORT KSkinDownloadMgr : public QObject
{
    Q_OBJECT

public:
    /// Reads nothing yet.
    explicit KSkinDownloadMgr(QObject *parent = nullptr);

    /// The skin's folder. Empty for a name that is no plain folder name.
    [[nodiscard]] QString getSkinNamePath(const QString &skinName) const;
    /// See KLiteuiSkinUtil::isFileMd5Equal().
    [[nodiscard]] bool isFileMd5Equal(const QString &path, const QString &md5, bool recursive) const;
    /// isFileMd5Equal() for the skin's folder.
    [[nodiscard]] bool isSkinMd5Equal(const QString &skinName, const QString &md5, bool recursive) const;

    /// Empty and not `complete` while the records are missing or do not have their digest. The first complete list is
    /// kept for as long as this object lives.
    [[nodiscard]] QList<KCompendSkinInfo> getPluginSkinCompendInfoList(bool &complete);
    /// False, with `info` unchanged, when that list has no such skin.
    bool getPluginSkinCompendInfo(const QString &skinName, KCompendSkinInfo &info, bool &complete);

private:
    std::optional<QList<KCompendSkinInfo>> m_infoList;
};
