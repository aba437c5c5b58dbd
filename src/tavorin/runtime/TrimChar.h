#pragma once

#include <string>

namespace zrt {

/// Removes every leading and every trailing @p character.
inline void trimChar(std::wstring &text, wchar_t character)
{
    text.erase(text.find_last_not_of(character) + 1);
    text.erase(0, text.find_first_not_of(character));
}

} // namespace zrt
