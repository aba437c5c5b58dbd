#pragma once

#include <tavorin/Export.h>

#include <QString>

/// The per-user cloud state that the file dialog keeps in the registry, shared with the cloud client and the other
/// processes of the suite.
///
/// The cloud client writes the logged-in user's id as "userid" under the key
/// "HKEY_CURRENT_USER\Software\Fennick\qpxcloud\userinfo"; each user's own values lie under
/// "...\qpxcloud\usercenter\<user id>". The id is read afresh each time,
/// since another process may log the user in or out at any moment. While it is empty, every per-user read answers its
/// default and every per-user write does nothing.
namespace tavorin::filedialog::CloudSettings {

/// The id of the cloud user logged in; empty when nobody is.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT QString getCloudUserId();

/// Stores the user's own choice for the dialog's "Cloud Sync" box ("CloudSyncUserFlag").
TAVORIN_AUTOTEST_EXPORT void setCloudSyncUserFlag(int flag);
/// The user's own choice; false when the user never chose.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT bool cloudSyncUserFlag();
/// Whether the "Cloud Sync" box starts checked: the user's own choice when there is one, else what
/// consumeCloudSyncCheck() grants. False while nobody is logged in.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT bool cloudSyncDefault();
/// Whether the box may start checked for a user who never chose: "State" of the dialog's key "CloudSyncCheckState"
/// switches this on for "RemainingTimes" dialogs (10 when absent), and each grant counts one down.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT bool consumeCloudSyncCheck();

/// Tells the cloud client how the document just saved at `path` is to roam: with `roaming`, "roamingFile" gets the
/// Base64 text of the path's UTF-8 bytes and "uncheckRoaming" false; without, "unCheckRoaming" true (the same value:
/// registry names ignore case). Nothing for an empty path.
TAVORIN_AUTOTEST_EXPORT void setRoamingFileChoice(const QString &path, bool roaming);

/// Whether the process runs with the administrator's rights, which the full registration of the cloud extension
/// needs: here, as the superuser.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT bool isUserAdmin();

} // namespace tavorin::filedialog::CloudSettings
