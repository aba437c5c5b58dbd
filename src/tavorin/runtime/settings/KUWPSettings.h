#pragma once

#include <tavorin/Export.h>

#include <QSettings>

namespace zrt {

/// The layout of the product's registry key, kept in the user's INI file "uwp.dat": the groups organization() and
/// productName() are entered. It never touches the registry.
class TAVORIN_EXPORT KUWPSettings : public QSettings
{
public:
    KUWPSettings();
    ~KUWPSettings() override;
};

/// KUWPSettings inside the groups "6.0" and "Common": the counterpart of KCommonSettings.
class TAVORIN_EXPORT KUWPCommonSettings : public KUWPSettings
{
public:
    KUWPCommonSettings();
    ~KUWPCommonSettings() override;
};

} // namespace zrt
