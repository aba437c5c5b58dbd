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

    void printTo(std::ostream &out) const;
};

/// For "getContentSearchStatus".
struct TAVORIN_EXPORT GetContentSearchStatusArg
{
    void printTo(std::ostream &out) const;
};

/// For "getCompanyInfoList". A field that is not set is left to the service.
struct TAVORIN_EXPORT GetCompanyInfoListArg
{
    std::optional<std::string> userId;
    std::optional<bool> needSync;
    std::optional<bool> forceUpdate;

    void printTo(std::ostream &out) const;
};

/// For "downloadFileFromCloud".
struct TAVORIN_EXPORT DownloadCloudFileArg
{
    std::string fileid;
    std::string groupid;
    std::string pid;
    std::string displayName;
    std::string historyid;
    std::string roamingid;

    void printTo(std::ostream &out) const;
};

struct CompanyInfo
{
    std::string id;
    std::string name;
};

/// The answer to "getCompanyInfoList".
struct GetCompanyInfoListResult
{
    CallResult error = CallResult::Succeeded;
    std::vector<CompanyInfo> companies;
};

/// The answer to "downloadFileFromCloud". The download has only begun; "cancelTask" takes its `taskId`.
struct DownloadCloudFileResult
{
    CallResult error = CallResult::Succeeded;
    std::string fileId;
    std::string taskId;
};

/// News of one file's transfer, as a host's proxy tells it with its signal `notifyRecentFileStateChanged`.
struct CloudItem
{
    std::string fileId;
    FileTransferState event = FileTransferState::NotDownloaded;
    /// In percent.
    std::int32_t progress = 0;
    std::string localFolder;
};

} // namespace qpx::dravo

// The service finds a receiver's slot by its signature, which names these two without their namespace.
using qpx::dravo::DownloadCloudFileResult;
using qpx::dravo::GetCompanyInfoListResult;

Q_DECLARE_METATYPE(DownloadCloudFileResult)
Q_DECLARE_METATYPE(GetCompanyInfoListResult)
Q_DECLARE_METATYPE(qpx::dravo::CloudItem)
