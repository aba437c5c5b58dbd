#pragma once

#include <QtGlobal>

// What the usage-statistics SDK, the module "usagestat", exports. Hosts use KDcInfoC instead.
// Texts are UTF-16 with a terminator. Calls come from any thread, but none before dc_Init() has returned.
extern "C" {

/// A set of keys with their values.
using DcDataHandle = void *;

/// Called on the posting thread for each record that is stored, with its type, its event name and its JSON text. The
/// last two arguments are reserved.
using DcInfocCallback = void (*)(const ushort *, const ushort *, const ushort *, ushort **, quint32);

/// `header` holds what goes into every record. It may be null, and is closed by the caller.
Q_DECL_EXPORT void dc_Init(const ushort *cacheFolder, const ushort *appKey, const ushort *version, const ushort *mc,
                           const ushort *guid, const ushort *uuid, const ushort *userId, DcDataHandle header,
                           int debugMode);
Q_DECL_EXPORT void dc_Uninit();
Q_DECL_EXPORT void dc_UpdateAccountID(const ushort *userId);

Q_DECL_EXPORT DcDataHandle dc_CreateDataHandle();
Q_DECL_EXPORT void dc_CloseDataHandle(DcDataHandle data);
Q_DECL_EXPORT void dc_AddKeyValue(DcDataHandle data, const ushort *key, const ushort *value);

Q_DECL_EXPORT void dc_SendAppStartInfoc(int isFirstStart, const ushort *startType, qint64 first, qint64 second);
Q_DECL_EXPORT void dc_SendAppEndInfoc(qint64 durationMs, qint64 first, qint64 second);
/// `values` is null when there are none.
Q_DECL_EXPORT void dc_SendCommonEventInfoc(const ushort *event, DcDataHandle values, qint64 first, qint64 second);
Q_DECL_EXPORT void dc_SendCountEventInfoc(const ushort *event, qint64 first, qint64 second, qint64 third);

Q_DECL_EXPORT bool dc_CheckABTestTagExist(const ushort *tag);
Q_DECL_EXPORT void dc_SetInfocCallback(DcInfocCallback callback);
}
