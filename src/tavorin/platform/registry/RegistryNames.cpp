/*
 * Folds registry names to upper case and joins path parts into one backslash-separated string.
 * Folding treats the ASCII letters first and goes through wide characters just for names that hold
 * other bytes.
 */
#include "RegistryNames_p.h"

#include <tavorin/platform/Unicode.h>

#include <algorithm>
#include <clocale>
#include <cwctype>

namespace tavorin::platform {
namespace {

bool isAscii(char byte)
{
    constexpr unsigned char kLastAscii = 0x7F;
    return static_cast<unsigned char>(byte) <= kLastAscii;
}

char asciiUpper(char byte)
{
    return byte >= 'a' && byte <= 'z' ? static_cast<char>(byte - 'a' + 'A') : byte;
}

} // namespace

std::string foldRegistryName(std::string_view name)
{
    std::string folded(name);
    std::ranges::transform(folded, folded.begin(), asciiUpper);
    if (std::ranges::all_of(folded, isAscii))
        return folded;

    // Not the user's locale: all processes must fold alike.
    static const locale_t unicode = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    // Without that locale only the ASCII letters are folded, so "é" keeps its case.
    if (!unicode)
        return folded;
    std::wstring wide = toWide(folded);
    for (wchar_t &character : wide)
        character = static_cast<wchar_t>(::towupper_l(character, unicode));
    return toUtf8(wide);
}

void appendRegistryPath(std::string &path, std::string_view relativePath)
{
    bool startsPart = true;
    for (const char byte : relativePath) {
        const bool isSeparator = byte == kRegistrySeparator || byte == '/';
        if (!isSeparator) {
            // "A" plus "/b//c\" gives "A\b\c": a separator is written just before a part's first
            // byte, so leading, doubled and trailing ones vanish.
            if (startsPart && !path.empty())
                path += kRegistrySeparator;
            path += byte;
        }
        startsPart = isSeparator;
    }
}

} // namespace tavorin::platform
