/*
 * Reads and writes the registry values that steer the cloud extension, and works out where a path
 * lies below the cloud documents. The writers set the entry type together with the fields it
 * selects, and readRecord() turns the same values back into a Record. No state is kept between
 * calls, as each function opens its key anew.
 */
#include "NseRecord.h"

#include "CloudSettings_p.h"

#include <tavorin/platform/Paths.h>
#include <tavorin/platform/registry/RegistrySettings.h>

#include <QDir>
#include <QFileInfo>

namespace tavorin::filedialog::nse {
namespace {

constexpr char kRecordKey[] = R"(HKEY_CURRENT_USER\Software\Fennick\qpxcloud\Nse)";
// The user id replaces %1 and becomes part of the key's path, so it must be a plain name before it
// is filled in.
constexpr char kUserCenterKey[] = R"(HKEY_CURRENT_USER\Software\Fennick\qpxcloud\usercenter\%1)";

constexpr char kFolderName[] = "foldername";
constexpr char kEnterType[] = "entertype";
constexpr char kRecordId[] = "QpxBrowserRecordId";
constexpr char kRecordName[] = "QpxBrowserRecordName";
constexpr char kRecordIdOnce[] = "QpxBrowserRecordIdOnce";
constexpr char kRecordNameOnce[] = "QpxBrowserRecordNameOnce";
constexpr char kRecordUser[] = "QpxBrowserUseId";
constexpr char kSyncFileRoot[] = "syncFileRoot";

QString text(const platform::RegistrySettings &key, const char *name)
{
    return key.value(QLatin1String(name)).toString();
}

void setText(platform::RegistrySettings &key, const char *name, const QString &value)
{
    key.setValue(QLatin1String(name), value);
}

QString enterTypeText(EnterType type)
{
    return QString::number(static_cast<int>(type));
}

/// The long form of a path: links resolved where it exists, else only cleaned.
QString longForm(const QString &path)
{
    const QString clean = QDir::cleanPath(path);
    // canonicalFilePath() is empty for a path that does not exist, hence the fallback to the
    // cleaned form.
    const QString canonical = QFileInfo(clean).canonicalFilePath();
    return canonical.isEmpty() ? clean : canonical;
}

} // namespace

Record readRecord()
{
    const platform::RegistrySettings key(QString::fromLatin1(kRecordKey));
    Record record;
    record.folderName = text(key, kFolderName);
    bool number = false;
    const int type = text(key, kEnterType).toInt(&number);
    // The stored text "2" gives Named; "7", "abc" or a missing value leave the type at None.
    if (number && type >= static_cast<int>(EnterType::Plain) && type <= static_cast<int>(EnterType::Once))
        record.enterType = static_cast<EnterType>(type);
    record.recordId = text(key, kRecordId);
    record.recordName = text(key, kRecordName);
    record.recordIdOnce = text(key, kRecordIdOnce);
    record.recordNameOnce = text(key, kRecordNameOnce);
    record.userId = text(key, kRecordUser);
    return record;
}

void writeFolderRecord(const QString &folderName, bool entering, bool newCloudFile)
{
    platform::RegistrySettings key(QString::fromLatin1(kRecordKey));
    setText(key, kFolderName, folderName);
    // In every other case the remembered pair stays, and entering as Named with an empty folder
    // name opens it again.
    if (entering && newCloudFile) {
        setText(key, kRecordId, {});
        setText(key, kRecordName, {});
    }
    setText(key, kEnterType, enterTypeText(entering ? EnterType::Named : EnterType::Plain));
}

void writeEnterRecord(const QString &recordName, const QString &recordId, bool remember, const QString &userId)
{
    platform::RegistrySettings key(QString::fromLatin1(kRecordKey));
    setText(key, kFolderName, {});
    setText(key, kEnterType, enterTypeText(remember ? EnterType::Named : EnterType::Once));
    // Only the pair that fits the entry type is written, and the other keeps its old values. With
    // remember false and the id "company@7", the type becomes "3" and the id goes to
    // QpxBrowserRecordIdOnce.
    setText(key, remember ? kRecordId : kRecordIdOnce, recordId);
    setText(key, remember ? kRecordName : kRecordNameOnce, recordName);
    setText(key, kRecordUser, userId);
}

void forgetOnceRecord()
{
    // The entry type stays as it was, so a later read can still give Once with both one-time
    // fields empty.
    platform::RegistrySettings key(QString::fromLatin1(kRecordKey));
    setText(key, kRecordIdOnce, {});
    setText(key, kRecordNameOnce, {});
}

QString cloudUserId()
{
    const QString id = CloudSettings::getCloudUserId();
    return platform::isPlainFileName(id) ? id : QString();
}

QString syncFileRoot(const QString &userId)
{
    // Callers may pass an id that did not come from cloudUserId(), so it is checked here too.
    if (!platform::isPlainFileName(userId))
        return {};
    const platform::RegistrySettings key(QString::fromLatin1(kUserCenterKey).arg(userId));
    const QString root = platform::withForwardSlashes(text(key, kSyncFileRoot));
    // A relative root is refused because it would depend on the process's current directory.
    return root.isEmpty() || !QDir::isAbsolutePath(root) ? QString() : QDir::cleanPath(root);
}

std::optional<QStringList> componentsBelow(const QString &path, const QString &root)
{
    if (path.isEmpty() || root.isEmpty())
        return std::nullopt;
    const QString longPath = longForm(path);
    const QString longRoot = longForm(root);
    // Tested before the relative path is taken, since relativeFilePath() would answer a path
    // outside the root with ".." components.
    if (!platform::isInside(longPath, longRoot))
        return std::nullopt;
    const QString relative = QDir(longRoot).relativeFilePath(longPath);
    // The root itself comes back as ".", which must not count as a folder name. For "/root/a/b"
    // below "/root" the result is "a" and "b".
    return relative == QLatin1String(".") ? QStringList() : relative.split(u'/', Qt::SkipEmptyParts);
}

} // namespace tavorin::filedialog::nse
