#include "PluginStaging_p.h"

#include <tavorin/platform/Files.h>
#include <tavorin/platform/FolderMerge.h>
#include <tavorin/platform/Paths.h>
#include <tavorin/plugin/AddonsPaths.h>
#include <tavorin/plugin/PluginNames_p.h>
#include <tavorin/pluginpkg/AttributeFile_p.h>
#include <tavorin/runtime/SystemUtils.h>

#include <QFile>
#include <QFileInfo>

namespace tavorin {

PluginStaging::PluginStaging(const Attribute &record)
    : m_root(QStringLiteral("%1/.staging/%2_%3")
                 .arg(zrt::addonsRootPath(zrt::AddonsPool, false), record.name, record.version))
    , m_versionFolder(pluginVersionFolder(record.name, record.version))
    , m_packageName("download." + QFileInfo(record.url).suffix())
{
}

QString PluginStaging::packagePath() const
{
    return m_root + u'/' + m_packageName;
}

QString PluginStaging::installedPackagePath() const
{
    return m_versionFolder + u'/' + m_packageName;
}

QString PluginStaging::filesFolder() const
{
    return m_root + "/files";
}

bool PluginStaging::install() const
{
    using namespace platform;

    // A package may hold an attribute file, which would vouch for the folder too early, or a file of its own name.
    const QString stagedPackage = filesFolder() + u'/' + m_packageName;
    const bool isStaged = removeTree(attributeFilePath(filesFolder())) && removeTree(stagedPackage)
        && QFile::rename(packagePath(), stagedPackage) && syncTree(toPath(filesFolder()));

    // The attribute file goes first and comes last: its presence is what makes the folder count as installed.
    const QString attributeFile = attributeFilePath(m_versionFolder);
    return isStaged && makePath(m_versionFolder) && removeTree(attributeFile) && syncFolder(toPath(m_versionFolder))
        && mergeFolder(toPath(filesFolder()), toPath(m_versionFolder))
        && QFile::rename(attributeFilePath(m_root), attributeFile);
}

void PluginStaging::remove() const
{
    platform::removeTree(m_root);
}

} // namespace tavorin
