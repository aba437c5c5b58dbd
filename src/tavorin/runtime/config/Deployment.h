#pragma once

#include <tavorin/Export.h>

#include <string>
#include <string_view>

namespace tavorin::deployment {

/// The setting @p key ("Section/Name") of cfgs/deployment.ini in the program folder, as UTF-8; empty when it is absent.
///
/// That plain file holds what belongs to a deployment and not into code: keys, the maker's domain, shared folders.
/// docs/deployment.md lists them. It is read once per process and without Qt, so this may be called at any time and
/// from any thread.
[[nodiscard]] TAVORIN_EXPORT std::string value(std::string_view key);

} // namespace tavorin::deployment
