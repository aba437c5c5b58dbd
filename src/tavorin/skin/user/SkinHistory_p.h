#pragma once

#include <QHash>
#include <QPair>
#include <QStringList>
#include <QVariant>

namespace tavorin::skin {

/// The history files of all users, each given by the user's folder. An empty folder reads as empty and takes nothing.
/// Other processes share the files, so each call opens its own; only the last skins and the paths are remembered.
class SkinHistory
{
public:
    /// The education edition has keys of its own.
    explicit SkinHistory(bool isEduVersion);

    [[nodiscard]] static bool exists(const QString &folder);

    [[nodiscard]] QString lastSkin(const QString &folder, const QString &product, bool useCache);
    void setLastSkin(const QString &folder, const QString &product, const QString &skinName, bool useCache);

    [[nodiscard]] QStringList recentSkins(const QString &folder, const QString &product) const;
    void setRecentSkins(const QString &folder, const QString &product, const QStringList &skins) const;
    /// Makes a skin the most recent one, and answers whether that pushed any off the end.
    static bool moveToFront(QStringList &skins, const QString &skinName);

    [[nodiscard]] QString skinPath(const QString &folder, const QString &skinName);
    void setSkinPath(const QString &folder, const QString &skinName, const QString &path);

private:
    [[nodiscard]] QString readCached(const QString &folder, const QString &key);
    void writeCached(const QString &folder, const QString &key, const QString &value);

    const QString m_lastSkinKey;
    const QString m_recentSkinsKey;
    /// By folder and key.
    QHash<QPair<QString, QString>, QString> m_cache;
};

} // namespace tavorin::skin
