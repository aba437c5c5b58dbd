#pragma once

#include <tavorin/Export.h>
#include <tavorin/platform/registry/RegistrySettings.h>

#include <QString>

/// The suite's own registry key, "HKEY_CURRENT_USER\Software\Fennick\Office", whatever identity the process has.
/// A store of one area derives from it and enters its groups in the constructor.
class TAVORIN_EXPORT KBaseSettings : public tavorin::platform::RegistrySettings
{
public:
    KBaseSettings();
    ~KBaseSettings() override;

protected:
    /// "Fennick", the organization of the suite's key.
    [[nodiscard]] static QString _organizationName();
    /// "Office", the product of the suite's key.
    [[nodiscard]] static QString _productName();
    /// The group that holds all settings of this generation of the suite.
    [[nodiscard]] static QString _productVersion();
};
