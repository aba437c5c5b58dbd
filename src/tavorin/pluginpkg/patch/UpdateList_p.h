#pragma once

#include <tavorin/platform/Bytes.h>
#include <tavorin/pluginpkg/patch/UpdateTypes.h>

#include <filesystem>
#include <vector>

/// "Update.cfg": UTF-16LE with a byte order mark, CRLF, one item a line.
///
///     dir|<add or delete>|<path>
///     file|<add, forceadd, copy, change or delete>|<path>|<MD5 of the result>
///     file|change|<path>|<name of the patch>|<MD5 of the result>
///
/// A failure is recorded in CUpdatePatchStatus. The items before the failing line stay in `items`.
namespace tavorin::update {

[[nodiscard]] bool readList(const std::filesystem::path &file, std::vector<UpdateItem> &items);

/// Parses what follows the byte order mark. No path of an accepted item leaves the folder that it is joined to.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT bool parseList(Bytes body, std::vector<UpdateItem> &items);

} // namespace tavorin::update
