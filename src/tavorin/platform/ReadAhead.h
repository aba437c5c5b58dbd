#pragma once

#include <tavorin/Export.h>

#include <filesystem>

namespace tavorin::platform {

/// Reads a whole file into the system's cache, so that the next one to open it, such as the loader, waits for no
/// disk. The file is read in requests of 10 MiB that all run at once, and this returns when every one has ended;
/// the calling thread's CPU and disk priorities carry over to them. False when the file is empty or missing, or
/// when a request could not be started or failed. Never throws.
TAVORIN_EXPORT bool readAhead(const std::filesystem::path &path);

} // namespace tavorin::platform
