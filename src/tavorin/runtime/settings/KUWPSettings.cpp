#include "KUWPSettings.h"

#include <tavorin/runtime/Dirs.h>
#include <tavorin/runtime/Identity.h>

namespace zrt {

KUWPSettings::KUWPSettings()
    : QSettings(dirs::officeDataInFennickData(false) + QLatin1String("/uwp.dat"), IniFormat)
{
    beginGroup(zrt::organization());
    beginGroup(zrt::productName());
}

KUWPSettings::~KUWPSettings() = default;

KUWPCommonSettings::KUWPCommonSettings()
{
    beginGroup(QStringLiteral("6.0"));
    beginGroup(QStringLiteral("Common"));
}

KUWPCommonSettings::~KUWPCommonSettings() = default;

} // namespace zrt
