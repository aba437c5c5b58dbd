#pragma once

#include <tavorin/platform/Bytes.h>

namespace tavorin {

/// The first version resource of a PE32 or PE32+ file, as a part of @p image. Empty when the file has none or is
/// damaged.
[[nodiscard]] Bytes peVersionResource(Bytes image);

} // namespace tavorin
