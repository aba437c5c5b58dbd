#include "KCommonSettings.h"

KCommonSettings::KCommonSettings()
{
    beginGroup(_productVersion());
    beginGroup(QStringLiteral("common"));
}

KCommonSettings::~KCommonSettings() = default;
