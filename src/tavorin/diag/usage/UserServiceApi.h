#pragma once

#include <QtGlobal>

// What the user-service SDK, the module "usersvcsdk", exports. Hosts use KUserSpecialService instead.
// Texts are UTF-16 with a terminator. Calls come from any thread, but none before uss_init() has returned.
extern "C" {

/// A record being filled: keys with their values.
using UssHandle = void *;

Q_DECL_EXPORT void uss_init();
Q_DECL_EXPORT void uss_uninit();

/// Never null. Each handle is given back with uss_detroy_handle().
Q_DECL_EXPORT UssHandle uss_create_handle();
// The misspelt name is the one that the SDK's other users resolve.
Q_DECL_EXPORT void uss_detroy_handle(UssHandle record);
/// A later value of the same key replaces the earlier one.
Q_DECL_EXPORT void uss_add_value(UssHandle record, const ushort *key, const ushort *value);
/// Stores the record for the server, provided the user consents; the handle stays the caller's.
Q_DECL_EXPORT void uss_post_info(UssHandle record);

/// What went wrong in the latest call of this process that could fail; 0 when that call did not.
Q_DECL_EXPORT quint64 uss_last_error();
/// A text for that code, or an empty one for 0. It lives as long as the module.
Q_DECL_EXPORT const ushort *uss_error_string(quint64 code);
}
