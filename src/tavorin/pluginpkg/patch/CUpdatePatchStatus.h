#pragma once

#include <tavorin/Export.h>

#include <string>

/// Why the last update of the process failed, and the file "PatchError.cfg" beside the program, through which another
/// process can follow an update. Safe on any thread.
class TAVORIN_EXPORT CUpdatePatchStatus
{
public:
    /// The numbers go into reports and into the status file.
    enum Error {
        NoError = 0,
        ListUnusable = 111, ///< Follows, and so replaces, each of the six below.
        ListNotOpened = 112,
        ListTooShort = 113,
        ListMarkNotRead = 114,
        ListMarkWrong = 115,
        ListBodyNotRead = 116,
        ListLineRejected = 117,
        AddSourceMissing = 121,
        AddCopyFailed = 122,
        AddDigestWrong = 123,
        ChangeSourceMissing = 124,
        ChangePatchFailed = 125,
        ChangeDigestWrong = 126,
        CommitAddFolderFailed = 131,
        CommitDeleteFolderFailed = 132,
        CommitAddFailed = 133,
        CommitChangeFailed = 134,
        CommitForceAddFailed = 136,
        CopySourceMissing = 137,
        CopySourceDigestWrong = 138,
        CopyFailed = 139,
        CopyDigestWrong = 140,
        AddFolderNotMade = 141,
        ChangeFolderNotMade = 142,
        CopyFolderNotMade = 143,
        NewFolderIsOldFolder = 144, ///< Or holds it.
        OldFolderMissing = 145,
        NewFolderNotMade = 146,
        OperationNotSupported = 147,
    };

    /// Switches the status file on or off. It starts off.
    static void setFileOutput(bool enabled);

    /// The last error and its text; either pointer may be null. A later success does not reset them.
    static void lastError(int *code, std::wstring *text);

    /// Makes `code` and `text` the last error, and writes them to the status file when that is on.
    static void recordError(Error code, const std::wstring &text = {});

    /// Notes the file that is being worked on, if any, in the status file.
    static void recordProgress(const std::wstring &file, bool allFinished);
};
