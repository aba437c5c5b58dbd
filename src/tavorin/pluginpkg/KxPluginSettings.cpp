#include "KxPluginSettings.h"

#include <tavorin/pluginpkg/KxPluginSettings_p.h>

KxPluginSettings::KxPluginSettings(const QString &file, bool signedFile, bool readOnly)
    : m_impl(std::make_unique<KxPluginSettingsFileImpl>(file, signedFile, readOnly))
{
}

KxPluginSettings::KxPluginSettings(const QByteArray &data)
    : m_impl(std::make_unique<KxPluginSettingsMemoryImpl>(data))
{
}

KxPluginSettings::~KxPluginSettings() = default;

QVariant KxPluginSettings::readSetting(const QString &group, const QString &key, const QVariant &defaultValue) const
{
    return m_impl->read(group, key, defaultValue);
}

bool KxPluginSettings::contains(const QString &group, const QString &key) const
{
    return m_impl->contains(group, key);
}

void KxPluginSettings::writeSetting(const QString &group, const QString &key, const QVariant &value, bool syncNow)
{
    m_impl->write(group, key, value);
    if (syncNow)
        sync();
}

void KxPluginSettings::removeSetting(const QString &group, const QString &key, bool syncNow)
{
    m_impl->remove(group, key);
    if (syncNow)
        sync();
}

void KxPluginSettings::sync()
{
    m_impl->sync();
}
