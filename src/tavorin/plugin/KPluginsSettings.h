#pragma once

#include <tavorin/Export.h>
#include <tavorin/runtime/settings/KBaseSettings.h>

/// The registry settings of plug-ins: "HKEY_CURRENT_USER\Software\Fennick\Office\6.0\plugins". Each plug-in enters a
/// group of its own.
class TAVORIN_EXPORT KPluginsSettings : public KBaseSettings
{
public:
    KPluginsSettings();
    ~KPluginsSettings() override;
};
