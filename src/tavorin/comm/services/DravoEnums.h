#pragma once

#include <cstdint>

/// The enumerations of the cloud service's interface. Its client knows these numbers and names, also the misspelt ones.
namespace qpx::dravo {

/// The service's own enumerations, under its names; the library passes their values through.
///@{
enum class CallResult : std::int32_t {
    Succeeded,
    FailedOnIpc,
    FailedOnNotLogined,
    FailedOnRpc,
    FailedOnInvalidParameters,
    FailedOnAccountChanged,
    FailedOnFileLocking,
    FailedOnJsonException,
    FailedOnMethodNoFound,
};

enum class FileTransferState : std::int32_t {
    NotDownloaded,
    Downloaded,
    Downloading,
    Uploading,
    FolderNotDownloadCompleted,
    DownloadFailed,
    DownloadOK,
    UploadFailed,
    UploadOK,
    NotRoamToCloud,
    NotRoamFromCloud,
    NameChanged,
    FolderContentChanged,
    DownloadCanceled,
    PropertyChanged,
    SubItemCreated,
    NotUploaded,
    CloudHasNewVersion,
    UploadCanceled,
};

enum class ItemKind : std::int32_t { Normal, ShortcutDesktop };

enum class ItemFilter : std::int32_t { None, OnlyFile, OnlyFolder };

enum class LinkList : std::int32_t { AllLinks, MyLinks, ShareToMeLinks };

enum class CachePolicy : std::int32_t { CacheOnly, CacheProiority, CloudOnly };

enum class CloudNode : std::int32_t { CloudNodeMyCloudDoc, CloudNodeStar, CloudNodeShare };

enum class SyncMode : std::int32_t { Normal, AutoSync, DownloadAll };

enum class MessageStatusNotice : std::int32_t { NotifyMsgReadStatus, NotifyMsgDeleteStatus };

enum class LinkMemberEdit : std::int32_t { LinkMemberEdit_Add, LinkMemberEdit_Remove, LinkMemberEdit_Permission };

enum class ShareUploadStep : std::int32_t {
    UploadShareFileStep_CheckInfo,
    UploadShareFileStep_UploadFile,
    UploadShareFileStep_NewFileShare,
};

enum class SupportState : std::int32_t { Init, Ok, NotSupport };

enum class CollaborationState : std::int32_t { Free, InCollaborate };

enum class Permission : std::int32_t { None = -1, Subscribe, Edit, All };

enum class RecordItemType : std::int32_t { UnknownType = -1, RoamingFile, LocalFile, LocalFolder };

enum class ShareFolderError : std::int32_t {
    ShareFolderError_Unknown,
    ShareFolderError_FileNumLimit,
    ShareFolderError_UnuploadedFile,
    ShareFolderError_LockingFile,
};

enum class ClientEvent : std::int32_t {
    Hello,
    AccountChanged,
    Logout,
    NetworkingIsBroken,
    RecentFileListChanged,
    DocumentRoamingSwitchChanged,
    CloudDocOpeningWithLogout,
    CloudDocOpeningWithExist,
    RecycleBinClear,
};

enum class ItemChange : std::int32_t { None, Remove, Move };

enum class ShareEvent : std::int32_t { Hello, ShareFile, ReadMessage };

enum class DiscussionEvent : std::int32_t { Hello, ShareDiscussion };

enum class SyncState : std::int32_t { None, Syncing, SyncFinished };

enum class TransferNotice : std::int32_t { NotifyMsgUpLoad, NotifyMsgDownLoad, NotifyMsgMove, NotifyMsgReName };

enum class RecordList : std::int32_t { Recent, Favoriate, StarMark };

enum class LimitWindow : std::int32_t { InvalidWindow, FreeLimitWindow, FreeLimitExpiredWindow };

enum class ViewMode : std::int32_t { List, Tile };

enum class Space : std::int32_t { MySpace, Roaming, Team, ShareToMe, MyShares, UserGuideDoc, RoamingWithAiRightPanel };

enum class SearchScope : std::int32_t { OnlyName, FullText };

enum class EntryPoint : std::int32_t { Homepage, SidePanel };

enum class TransferAction : std::int32_t { Copy, Drag };
///@}

} // namespace qpx::dravo
