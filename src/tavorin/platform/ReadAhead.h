#pragma once

#include <tavorin/Export.h>

#include <filesystem>

namespace tavorin::platform {

/// Asks the system to bring a file into its cache. False when the file is empty or cannot be read.
TAVORIN_EXPORT bool readAhead(const std::filesystem::path &path);

} // namespace tavorin::platform
