/*
 * Turns textual registry paths that begin with a root name into hives, keys and values. A read
 * first splits off the root, then cuts the rest at its last backslash into key and value name.
 */
#include "RegistryPaths.h"

#include <tavorin/platform/registry/RegistryNames_p.h>

namespace tavorin::platform {
namespace {

constexpr QLatin1Char kSeparator(kRegistrySeparator);

} // namespace

std::optional<RegistryRoot> parseRegistryRoot(QString &path)
{
    const int separator = path.indexOf(kSeparator);
    if (separator < 0) {
        path.clear();
        return std::nullopt;
    }
    const auto root = registryRootFromName(path.left(separator).toStdString());
    path.remove(0, separator + 1);
    return root;
}

QString toLocalMachineRegPath(const QString &path)
{
    const QLatin1String kUserRoot("HKEY_CURRENT_USER");
    if (!path.startsWith(kUserRoot))
        return path;
    return QLatin1String("HKEY_LOCAL_MACHINE") + path.mid(kUserRoot.size());
}

std::optional<QString> readRegPathValue(const QString &path)
{
    QString keyAndName = path;
    const auto root = parseRegistryRoot(keyAndName);
    if (!root)
        return std::nullopt;
    // In "Software\Fennick\Version" the last backslash is at 16, so the key is the first 17
    // characters. Without a backslash, -1 + 1 gives 0 and the value lies in the hive's root key.
    const int nameStart = keyAndName.lastIndexOf(kSeparator) + 1;
    const RegistryKey key(*root, keyAndName.left(nameStart).toStdString());
    const auto text = key.text(keyAndName.mid(nameStart).toStdString());
    if (!text)
        return std::nullopt;
    return QString::fromStdString(*text);
}

} // namespace tavorin::platform
