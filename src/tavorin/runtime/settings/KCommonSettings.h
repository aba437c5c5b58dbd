#pragma once

#include <tavorin/Export.h>
#include <tavorin/runtime/settings/KBaseSettings.h>

/// The settings that all applications of the suite share: "HKEY_CURRENT_USER\Software\Fennick\Office\6.0\common".
class TAVORIN_EXPORT KCommonSettings : public KBaseSettings
{
public:
    KCommonSettings();
    ~KCommonSettings() override;
};
