/*
 * Finds the folder of the skin records, computes digests of files and folders, and supplies the
 * client's type and version. For a folder, scanDir() collects the paths, sortsBefore() orders them
 * and getMD5() hashes the contents as one stream, so the order is part of the result. The single
 * object's only state is the path of the record folder.
 */
#include "KLiteuiSkinUtil.h"

#include <tavorin/diag/usage/KDcInfoCDetail.h>
#include <tavorin/plugin/KPluginsSettings.h>
#include <tavorin/runtime/Dirs.h>
#include <tavorin/runtime/config/Product.h>
#include <tavorin/skin/plugins/PluginSkinRecords_p.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <array>

using namespace tavorin;

namespace {

constexpr char kConfigDigestKey[] = "kskincenter/skinlistmd5";

constexpr std::array kClientTypeByEdition{8, 2, 8, 2, 4, 16};
constexpr int kOtherClientType = 2;

bool isDevelopmentMode()
{
    const platform::RegistrySettings settings(R"(HKEY_CURRENT_USER\Software\Fennick\Office\6.0)");
    return settings.value("common/IsDevelopmentMode", false).toBool();
}

/// The skin centre sorts paths that are joined by "\", which comes after digits and capitals where "/" comes before.
bool sortsBefore(const QString &first, const QString &second)
{
    // "a1" thus comes before "a/b", although "/" itself sorts before "1". Another order would give
    // a folder another digest.
    const auto joinedByBackslash = [](QChar character) { return character == u'/' ? QChar(u'\\') : character; };
    return std::ranges::lexicographical_compare(first, second, std::less(), joinedByBackslash, joinedByBackslash);
}

} // namespace

KLiteuiSkinUtil &KLiteuiSkinUtil::getInstance()
{
    static KLiteuiSkinUtil instance;
    return instance;
}

QString KLiteuiSkinUtil::getSkinConfigPath()
{
    // The path starts out empty, so the first call always enters. Later calls do so only if the
    // folder has vanished, and make it again.
    if (!QFileInfo::exists(m_configPath)) {
        const QString data = zrt::dirs::officeData(false);
        m_configPath = data + "/skinconfigv2";
        QDir().mkpath(m_configPath);
        // QFile::copy() never overwrites, so records that are already in the new folder stay.
        QFile::copy(data + "/skinconfig" + skin::kRecordsFileName, m_configPath + skin::kRecordsFileName);
    }
    return m_configPath;
}

QString KLiteuiSkinUtil::getSkinConfigMd5() const
{
    return KPluginsSettings().value(kConfigDigestKey).toString();
}

void KLiteuiSkinUtil::writeSkinConfigMd5(const QString &md5) const
{
    KPluginsSettings().setValue(kConfigDigestKey, md5);
}

QString KLiteuiSkinUtil::getMD5(const QStringList &files) const
{
    QCryptographicHash hash(QCryptographicHash::Md5);
    for (const QString &path : files) {
        if (QFile file(path); !path.endsWith(u".zip") && file.open(QIODevice::ReadOnly))
            hash.addData(&file);
    }
    // With nothing to hash, this is still 32 digits, the MD5 of no data. A missing folder or a
    // lone ".zip" therefore gives no empty string.
    return QString::fromLatin1(hash.result().toHex());
}

QString KLiteuiSkinUtil::getFileMd5(const QString &path, bool recursive) const
{
    if (QFileInfo(path).isFile())
        return getMD5({path});

    QStringList files;
    scanDir(path, files, recursive);
    std::sort(files.begin(), files.end(), sortsBefore);
    return getMD5(files);
}

bool KLiteuiSkinUtil::isFileMd5Equal(const QString &path, const QString &md5, bool recursive) const
{
    // The comparison is exact, so a digest in capitals does not match.
    return isDevelopmentMode() || getFileMd5(path, recursive) == md5;
}

void KLiteuiSkinUtil::scanDir(const QString &folder, QStringList &files, bool recursive) const
{
    // To QDir, no folder is the working directory.
    if (folder.isEmpty())
        return;
    // Links to files count as files. A followed link to a parent folder could make the recursion
    // run in circles.
    for (const QFileInfo &entry : QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        if (entry.isFile())
            files += entry.filePath();
        else if (recursive && !entry.isSymLink())
            scanDir(entry.filePath(), files, recursive);
    }
}

QString KLiteuiSkinUtil::tavmiscPath() const
{
    return zrt::dirs::office() + "/tavmisc.exe";
}

QString KLiteuiSkinUtil::getClientType() const
{
    const auto edition = std::size_t(zrt::product::versionID());
    // Edition 5 gives "16" and edition 6, past the table, "2". A negative edition becomes a huge
    // index and also gets "2".
    return QString::number(edition < kClientTypeByEdition.size() ? kClientTypeByEdition[edition] : kOtherClientType);
}

QString KLiteuiSkinUtil::getClientVersion() const
{
    return KDcInfoCDetail::getVersion().remove(u'.');
}
