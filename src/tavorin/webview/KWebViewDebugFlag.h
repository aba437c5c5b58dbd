#pragma once

#include <tavorin/Export.h>

/// Whether pages may be inspected.
class TAVORIN_EXPORT KWebViewDebugFlag
{
public:
    /// Whether the user's registry value "WebDebugger" lets the keyboard open a page's inspector. It is read once.
    [[nodiscard]] static bool IsEnableWebDebug();
};
