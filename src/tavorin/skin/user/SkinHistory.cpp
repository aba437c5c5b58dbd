#include "SkinHistory_p.h"

#include <tavorin/platform/Paths.h>
#include <tavorin/skin/SkinFolders_p.h>

#include <QFileInfo>

namespace tavorin::skin {
namespace {

// The users' existing files have this spelling.
constexpr char kFileName[] = "/histroy.ini";
constexpr char kSkinPathGroup[] = "skinPathPool/";
constexpr int kMostRecentSkins = 10;

QVariant read(const QString &folder, const QString &key)
{
    return folder.isEmpty() ? QVariant() : IniSettings(folder + kFileName).value(key);
}

void write(const QString &folder, const QString &key, const QVariant &value)
{
    if (!folder.isEmpty())
        IniSettings(folder + kFileName).setValue(key, value);
}

} // namespace

SkinHistory::SkinHistory(bool isEduVersion)
    : m_lastSkinKey(isEduVersion ? QStringLiteral("/lastSkinEdu") : QStringLiteral("/lastSkin"))
    , m_recentSkinsKey(isEduVersion ? QStringLiteral("/history_edu") : QStringLiteral("/history"))
{
}

bool SkinHistory::exists(const QString &folder)
{
    return !folder.isEmpty() && QFileInfo::exists(folder + kFileName);
}

QString SkinHistory::lastSkin(const QString &folder, const QString &product, bool useCache)
{
    const QString key = product + m_lastSkinKey;
    return useCache ? readCached(folder, key) : read(folder, key).toString();
}

void SkinHistory::setLastSkin(const QString &folder, const QString &product, const QString &skinName, bool useCache)
{
    const QString key = product + m_lastSkinKey;
    if (useCache)
        writeCached(folder, key, skinName);
    else
        write(folder, key, skinName);
}

QStringList SkinHistory::recentSkins(const QString &folder, const QString &product) const
{
    return read(folder, product + m_recentSkinsKey).toStringList();
}

void SkinHistory::setRecentSkins(const QString &folder, const QString &product, const QStringList &skins) const
{
    write(folder, product + m_recentSkinsKey, skins);
}

bool SkinHistory::moveToFront(QStringList &skins, const QString &skinName)
{
    skins.removeAll(skinName);
    skins.prepend(skinName);
    const bool isTooLong = skins.size() > kMostRecentSkins;
    skins = skins.mid(0, kMostRecentSkins);
    return isTooLong;
}

QString SkinHistory::skinPath(const QString &folder, const QString &skinName)
{
    return platform::withForwardSlashes(readCached(folder, kSkinPathGroup + skinName));
}

void SkinHistory::setSkinPath(const QString &folder, const QString &skinName, const QString &path)
{
    writeCached(folder, kSkinPathGroup + skinName, path);
}

QString SkinHistory::readCached(const QString &folder, const QString &key)
{
    auto cached = m_cache.constFind({folder, key});
    if (cached == m_cache.cend())
        cached = m_cache.insert({folder, key}, read(folder, key).toString());
    return *cached;
}

void SkinHistory::writeCached(const QString &folder, const QString &key, const QString &value)
{
    const auto cached = m_cache.constFind({folder, key});
    if (folder.isEmpty() || (cached != m_cache.cend() && *cached == value))
        return;
    write(folder, key, value);
    m_cache.insert({folder, key}, value);
}

} // namespace tavorin::skin
