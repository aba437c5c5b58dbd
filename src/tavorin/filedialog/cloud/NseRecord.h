#pragma once

#include <tavorin/Export.h>

#include <QString>
#include <QStringList>

#include <optional>

/// What the file dialog and the cloud extension (KNseView) share through the registry: the record by which the
/// dialog tells the extension what to show, under "HKEY_CURRENT_USER\Software\Fennick\qpxcloud\Nse", and where the
/// cloud client keeps the documents of the user logged in. Every value is read afresh: other processes write them.
namespace tavorin::filedialog::nse {

/// How the extension is entered: the record's "entertype", written as the number's text.
enum class EnterType : int {
    None = 0, ///< no record, or a value that is no such number
    Plain = 1, ///< the folder "foldername" of the cloud documents, the whole documents when it is empty
    Named = 2, ///< the folder "foldername", or without one the remembered record of the same user
    Once = 3, ///< the one-time record, forgotten once it is shown
};

/// The folder names below the cloud documents that the dialog enters by name.
///@{
inline constexpr char16_t kRoamingDocuments[] = u"漫游文档";
inline constexpr char16_t kTeamDocuments[] = u"团队文档";
inline constexpr char16_t kSharedWithMe[] = u"与我共享";
inline constexpr char16_t kMyCloudDocuments[] = u"我的云文档";
///@}

/// The record's id of a company's documents: this prefix and the company's id. Its folder is the company's name in
/// the team documents.
inline constexpr char kCompanyPrefix[] = "company@";

/// The record through which the cloud extension and the dialog agree on the folder to open, under the registry names
/// given.
struct Record
{
    QString folderName; ///< "foldername"
    EnterType enterType = EnterType::None; ///< "entertype"
    /// A remembered record: what the extension opens on entering with EnterType::Named and no folder name. Its id is
    /// a path below the cloud documents ("/" or "\" separated; a file opens its folder with the file selected), or
    /// kCompanyPrefix and a company's id; the name is what the user knows it by.
    QString recordId; ///< "QpxBrowserRecordId"
    QString recordName; ///< "QpxBrowserRecordName"
    QString recordIdOnce; ///< "QpxBrowserRecordIdOnce"
    QString recordNameOnce; ///< "QpxBrowserRecordNameOnce"
    QString userId; ///< "QpxBrowserUseId": the cloud user for whom the record was written
};

/// Reads the record; the fields that are not stored are empty.
[[nodiscard]] TAVORIN_EXPORT Record readRecord();

/// Enters the folder `folderName` ("foldername"): EnterType::Named when `entering`, else Plain. Entering for a new
/// cloud file also forgets the remembered record.
TAVORIN_EXPORT void writeFolderRecord(const QString &folderName, bool entering, bool newCloudFile);

/// Enters a record of `userId`: remembered (EnterType::Named) or for once (EnterType::Once). The folder name is
/// emptied, so that the record is what the extension opens.
TAVORIN_EXPORT void writeEnterRecord(const QString &recordName, const QString &recordId, bool remember,
                                     const QString &userId);

/// Empties the one-time record once the extension has shown it.
TAVORIN_EXPORT void forgetOnceRecord();

/// The cloud user logged in (CloudSettings::getCloudUserId()); empty when nobody is. An id that would reach into
/// another key, or out of a folder, counts as none.
[[nodiscard]] TAVORIN_EXPORT QString cloudUserId();

/// The folder where the cloud client keeps the documents of `userId` ("syncFileRoot" of
/// "...\qpxcloud\usercenter\<id>"), clean and "/"-separated; empty without a user or a folder.
[[nodiscard]] TAVORIN_EXPORT QString syncFileRoot(const QString &userId);

/// The components of `path` below `root`, by whole components and in the folders' long forms (links resolved where
/// they exist): empty for the root itself, nullopt for a path outside it, so that "/root/abc" does not lie in
/// "/root/ab".
[[nodiscard]] TAVORIN_EXPORT std::optional<QStringList> componentsBelow(const QString &path, const QString &root);

} // namespace tavorin::filedialog::nse
