#pragma once

#include <tavorin/platform/Bytes.h>

#include <QString>

namespace tavorin::platform {

/// Asks for large pages behind fresh memory that is about to be filled: one page fault then does the work of hundreds.
/// Only a hint, and without effect on a small range.
void preferLargePages(MutableBytes memory);

/// Reserves room for `size` units in `text`, which is about to be filled, with large pages behind a large room.
void reserveLarge(QString &text, int size);

} // namespace tavorin::platform
