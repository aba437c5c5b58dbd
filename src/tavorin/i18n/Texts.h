#pragma once

#include <tavorin/Export.h>

#include <QString>

namespace zrt {
namespace i18n {

/// The text of `id` ("Name" or "Group/Name") in the first "config/idstr.cfg" of the user's languages that has it; null
/// when none does. The files are read once. Any thread may ask.
[[nodiscard]] TAVORIN_EXPORT QString trId(const char *id);

} // namespace i18n

// Translations for callers that want no QString. An answer is zero-terminated, never null, and stays valid and the same
// until the process ends, whatever translators come or go. Any thread may ask.
//
// The arguments are remembered by their addresses, so they must be string literals.

/// QCoreApplication::translate(); of a translation with length variants, the first.
[[nodiscard]] TAVORIN_EXPORT const char16_t *kCachedTr(const char *context, const char *sourceText,
                                                       const char *comment = nullptr, int n = -1);
/// The same as kCachedTr(), since Qt takes every source text as UTF-8.
[[nodiscard]] TAVORIN_EXPORT const char16_t *kCachedTrUtf8(const char *context, const char *sourceText,
                                                           const char *comment = nullptr, int n = -1);
/// i18n::trId(); empty for an unknown id.
[[nodiscard]] TAVORIN_EXPORT const char16_t *kCachedTrId(const char *id);

} // namespace zrt
