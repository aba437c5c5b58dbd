#pragma once

#include <tavorin/Export.h>
#include <tavorin/pluginpkg/Attribute.h>

namespace tavorin {

/// Where a version is put together, beside the pool's version folders, before any of it enters its own.
///
/// The package waits here too. In the version folder, a new one would pass for the source of the files that are
/// installed, even if it then failed its check or was never unpacked. Use it only under the version's locks.
class TAVORIN_AUTOTEST_EXPORT PluginStaging
{
public:
    explicit PluginStaging(const Attribute &record);

    /// Its name follows the record's own address, wherever the package really comes from.
    [[nodiscard]] QString packagePath() const;
    /// Where install() puts the package.
    [[nodiscard]] QString installedPackagePath() const;
    [[nodiscard]] QString filesFolder() const;
    [[nodiscard]] const QString &root() const { return m_root; }

    /// Moves the files, the package and the attribute file of root() into the version folder. That folder does not
    /// count as installed from before the first of them arrives until all are on the disk.
    [[nodiscard]] bool install() const;

    void remove() const;

private:
    QString m_root;
    QString m_versionFolder;
    QString m_packageName;
};

} // namespace tavorin
