#pragma once

#include <tavorin/Export.h>
#include <tavorin/comm/services/DravoEnums.h>

#include <QMetaType>

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

/// What KCloudSvrProxy::asynCallEx() sends and what the cloud service answers. Texts are UTF-8. An argument travels
/// under its name without the namespace, and printTo() writes it as "Name(field=value, ...)".
namespace qpx::dravo {

/// For "changeContentSearchStatus".
struct TAVORIN_EXPORT ChangeContentSearchStatusArg
{
    /// 1 for on, 0 for off.
    std::int32_t status = 0;

    /// Writes the argument as the log shows it.
    void printTo(std::ostream &out) const;
};

/// For "getContentSearchStatus".
struct TAVORIN_EXPORT GetContentSearchStatusArg
{
    /// Writes the argument as the log shows it.
    void printTo(std::ostream &out) const;
};

/// For "getCompanyInfoList". A field that is not set is left to the service.
struct TAVORIN_EXPORT GetCompanyInfoListArg
{
    /// The call's arguments, under the service's names.
    ///@{
    std::optional<std::string> userId;
    std::optional<bool> needSync;
    std::optional<bool> forceUpdate;
    ///@}

    /// Writes the argument as the log shows it.
    void printTo(std::ostream &out) const;
};

/// For "downloadFileFromCloud".
struct TAVORIN_EXPORT DownloadCloudFileArg
{
    /// The call's arguments, under the service's names: the cloud file and how to keep it.
    ///@{
    std::string fileid;
    std::string groupid;
    std::string pid;
    std::string displayName;
    std::string historyid;
    std::string roamingid;
    ///@}

    /// Writes the argument as the log shows it.
    void printTo(std::ostream &out) const;
};

/// A company of the account.
struct CompanyInfo
{
    std::string id; ///< The service's id of the company.
    std::string name; ///< Its name.
};

/// The answer to "getCompanyInfoList".
struct GetCompanyInfoListResult
{
    CallResult error = CallResult::Succeeded; ///< How the call ended.
    std::vector<CompanyInfo> companies; ///< The account's companies.
};

/// The answer to "downloadFileFromCloud". The download has only begun; "cancelTask" takes its `taskId`.
struct DownloadCloudFileResult
{
    CallResult error = CallResult::Succeeded; ///< How the call ended.
    std::string fileId; ///< The cloud file.
    std::string taskId; ///< The download's task.
};

/// News of one file's transfer, as a host's proxy tells it with its signal `notifyRecentFileStateChanged`.
struct CloudItem
{
    std::string fileId; ///< The cloud file.
    FileTransferState event = FileTransferState::NotDownloaded; ///< What has happened to it.
    /// In percent.
    std::int32_t progress = 0;
    std::string localFolder; ///< The folder of its local copy.
};

} // namespace qpx::dravo

// The service finds a receiver's slot by its signature, which names these two without their namespace.
using qpx::dravo::DownloadCloudFileResult;
using qpx::dravo::GetCompanyInfoListResult;

Q_DECLARE_METATYPE(DownloadCloudFileResult)
Q_DECLARE_METATYPE(GetCompanyInfoListResult)
Q_DECLARE_METATYPE(qpx::dravo::CloudItem)
