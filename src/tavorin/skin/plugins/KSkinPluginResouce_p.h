#pragma once

#include <QMap>
#include <QPair>
#include <QStringList>

class IKResourceLoader;

/// The resource files of plug-ins. Each is registered from the skin's folder, if the skin has a version of its own,
/// and from the plug-in's.
class KSkinPluginResouce
{
public:
    explicit KSkinPluginResouce(IKResourceLoader &loader);

    void add(const QString &rccName, const QString &folder, const QString &skinFolder);
    void remove(const QString &rccName, const QString &folder);

    /// Registers all again, since a switch leaves the loader with the skin's resources only.
    void onSkinChanged(const QString &skinFolder);

private:
    IKResourceLoader &m_loader;
    /// For each file name and plug-in folder, the folders that the loader was given.
    QMap<QPair<QString, QString>, QStringList> m_resources;
};
