#pragma once

#include <cstdint>

namespace ensemble {

enum PatchStatus : std::int32_t {
    StatusOk = 1,
    StatusGeneralError = 2,
    StatusReadOpenError = 3, ///< The patch cannot be read, or the new file cannot be written.
    StatusReadError = 4, ///< The old file cannot be read.
    StatusBadMagic = 5,
    StatusBadVersion = 6,
    StatusBadHeader = 7,
    StatusBadCrc = 8, ///< The old file, or the result, is not the one that the patch was made for.
    StatusBadTransform = 12, ///< An element does not lie within the old file.
    StatusInnerCrcError = 14,
    StatusStreamError = 20,
    StatusStreamNotConsumed = 21,
    StatusDecodeFailed = 23,
    StatusNotRecognized = 24,
    StatusDisassemblyFailed = 25,
    StatusAssemblyFailed = 26,
    StatusTrimFailed = 28,
};

} // namespace ensemble
