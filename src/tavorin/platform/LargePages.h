#pragma once

#include <tavorin/platform/Bytes.h>

namespace tavorin::platform {

/// Asks for large pages behind fresh memory that is about to be filled: one page fault then does the work of hundreds.
/// Only a hint, and without effect on a small range.
void preferLargePages(MutableBytes memory);

} // namespace tavorin::platform
