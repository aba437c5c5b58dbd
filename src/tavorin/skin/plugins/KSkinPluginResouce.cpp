/*
 * Registers plug-in resource files with the loader and remembers the folders used, so that
 * remove() can undo what add() did.
 */
#include "KSkinPluginResouce_p.h"

#include <tavorin/skin/resources/IKResourceLoader.h>

KSkinPluginResouce::KSkinPluginResouce(IKResourceLoader &loader)
    : m_loader(loader)
{
}

void KSkinPluginResouce::add(const QString &rccName, const QString &folder, const QString &skinFolder)
{
    // Otherwise the insert below would overwrite the list of folders that are still registered.
    remove(rccName, folder);

    // Of two registered files that hold the same path, Qt serves the earlier.
    QStringList given;
    if (!skinFolder.isEmpty() && m_loader.addResource(rccName, skinFolder))
        given += skinFolder;
    m_loader.addResource(rccName, folder);
    m_resources.insert({rccName, folder}, given << folder);
}

void KSkinPluginResouce::remove(const QString &rccName, const QString &folder)
{
    for (const QString &given : m_resources.take({rccName, folder}))
        m_loader.removeResource(rccName, given);
}

void KSkinPluginResouce::onSkinChanged(const QString &skinFolder)
{
    // Emptying the map first means that the remove() inside add() finds nothing to undo.
    for (const auto &[rccName, folder] : std::exchange(m_resources, {}).keys())
        add(rccName, folder, skinFolder);
}
