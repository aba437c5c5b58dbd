#pragma once

#include <algorithm>
#include <string_view>

namespace tavorin {

/// Compares without regard to the case of ASCII letters, whatever the process's locale is. Needs no Qt.
[[nodiscard]] constexpr bool equalsIgnoringAsciiCase(std::string_view left, std::string_view right)
{
    const auto lower = [](char character) {
        return character >= 'A' && character <= 'Z' ? character - 'A' + 'a' : character;
    };
    return std::ranges::equal(left, right, {}, lower, lower);
}

} // namespace tavorin
