#pragma once

#include <string_view>

namespace tavorin::logLevel {

inline constexpr std::wstring_view kInfo = L"Info";
inline constexpr std::wstring_view kWarning = L"Warning";
inline constexpr std::wstring_view kFixed = L"Fixed";
inline constexpr std::wstring_view kError = L"Error";
inline constexpr std::wstring_view kFatal = L"Fatal";

/// Whether records of the level go to the key area of the buffer.
[[nodiscard]] constexpr bool isKey(std::wstring_view level)
{
    return level == kFixed || level == kError || level == kFatal;
}

} // namespace tavorin::logLevel
