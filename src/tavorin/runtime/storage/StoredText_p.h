#pragma once

#include <tavorin/platform/Unicode.h>

#include <QString>

namespace tavorin {

/// Zero-terminated UTF-8 as it was stored. QString::fromUtf8() would drop a leading U+FEFF as a byte order mark.
[[nodiscard]] inline QString storedText(const char *utf8)
{
    return QStringView(platform::toUtf16(utf8)).toString();
}

} // namespace tavorin
