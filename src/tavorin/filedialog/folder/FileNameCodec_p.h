#pragma once

#include <QString>

namespace tavorin::filedialog {

/// Lets every file name reach its file, also one whose bytes are not UTF-8. Where the locale's encoding is UTF-8, the
/// process's local 8-bit codec becomes one that turns each byte of an invalid sequence into a lone surrogate, U+DC80
/// to U+DCFF, and back. Qt decodes and encodes file names with that codec, so a listed name opens, renames and
/// returns as the bytes that it has on disk. Valid UTF-8 reads as before. Once per process; later calls do nothing.
void keepFileNamesIntact();

/// The name as it is shown: each byte that is no UTF-8 becomes U+FFFD.
[[nodiscard]] QString displayedFileName(const QString &name);

} // namespace tavorin::filedialog
