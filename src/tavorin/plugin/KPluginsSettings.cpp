#include "KPluginsSettings.h"

KPluginsSettings::KPluginsSettings()
{
    beginGroup(_productVersion());
    beginGroup(QStringLiteral("plugins"));
}

KPluginsSettings::~KPluginsSettings() = default;
