#pragma once

/// How a step of the archive reader or of a decoder ended. The numbers reach users inside K7z's detail texts.
enum class [[nodiscard]] K7zResult{
    Ok = 0,
    DataError = 1, ///< Packed data is damaged.
    OutOfMemory = 2, ///< An allocation failed, or a buffer of 4 GiB or more would be needed.
    CrcError = 3,
    Unsupported = 4, ///< Valid, but not handled here: a method, a coder layout, a version, external data, a limit.
    BadParameter = 5, ///< The sizes inside a four-coder folder contradict each other.
    InputEnd = 6,
    ReadError = 8,
    Cancelled = 9,
    Failed = 11, ///< An entry lies outside its decoded block.
    ArchiveError = 16, ///< The headers are malformed.
    NotArchive = 17,
};
