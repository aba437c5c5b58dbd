/*
 * Loads and finds shared objects under Windows-style file names by mapping the suffix to the
 * native one. Loading tests the disk for the mapped file, while finding walks the loader's list of
 * objects in the process. Both end in a dlopen() handle, through which symbols are resolved until
 * unload() gives it back.
 */
#include "Module.h"

#include <tavorin/platform/Paths.h>

#include <QFile>
#include <QFileInfo>

#include <utility>

#include <dlfcn.h>
#include <link.h>

namespace tavorin::platform {
namespace {

constexpr QStringView kModuleSuffix = u".dll";
constexpr QStringView kProgramSuffix = u".exe";

QString mappedName(const QString &name)
{
    if (name.endsWith(kModuleSuffix, Qt::CaseInsensitive))
        return name.chopped(kModuleSuffix.size()) + ".so";
    if (name.endsWith(kProgramSuffix, Qt::CaseInsensitive))
        return name.chopped(kProgramSuffix.size());
    return name;
}

/// Where the loader found the module of that file name; empty unless it is in the process.
QByteArray loadedPath(const QString &fileName)
{
    struct Search
    {
        QStringList names;
        QByteArray path;
    } search{{fileName, mappedName(fileName)}, {}};

    const auto visit = [](dl_phdr_info *module, std::size_t, void *data) -> int {
        auto &state = *static_cast<Search *>(data);
        const QString name = QFileInfo(QFile::decodeName(module->dlpi_name)).fileName();
        // Asking for "x.dll" also matches a loaded "X.so", since the mapped name is in the list
        // and case is ignored.
        if (state.names.contains(name, Qt::CaseInsensitive))
            state.path = module->dlpi_name;
        // A nonzero answer ends the walk at the first match.
        return !state.path.isEmpty();
    };
    ::dl_iterate_phdr(visit, &search);
    return search.path;
}

} // namespace

QString nativeBinaryPath(const QString &path)
{
    const QString mapped = mappedName(path);
    return QFileInfo(mapped).isFile() ? mapped : path;
}

Module::Module(void *handle)
    : m_handle(handle)
{
}

std::optional<Module> Module::load(const QString &path, QString *error)
{
    const bool isAbsolute = path.startsWith(u'/');
    // RTLD_NOW makes an unresolved function fail here, with a reason, rather than at its first
    // call.
    if (void *handle = isAbsolute ? ::dlopen(toPath(nativeBinaryPath(path)).c_str(), RTLD_NOW | RTLD_LOCAL) : nullptr)
        return Module(handle);
    if (error)
        *error = isAbsolute ? QString::fromLocal8Bit(::dlerror()) : path + ": not an absolute path";
    return std::nullopt;
}

Module Module::host()
{
    return Module(::dlopen(nullptr, RTLD_NOW));
}

bool Module::isLoaded(const QString &fileName)
{
    return !loadedPath(fileName).isEmpty();
}

std::optional<Module> Module::find(const QString &fileName)
{
    const QByteArray path = loadedPath(fileName);
    // RTLD_NOLOAD loads nothing but still adds a reference, which unload() gives back.
    void *handle = path.isEmpty() ? nullptr : ::dlopen(path.constData(), RTLD_NOW | RTLD_NOLOAD);
    return handle ? std::optional(Module(handle)) : std::nullopt;
}

void Module::unload()
{
    // Clearing the handle makes a second call do nothing and symbol() answer null.
    if (m_handle)
        ::dlclose(std::exchange(m_handle, nullptr));
}

void *Module::symbol(const char *name) const
{
    return m_handle ? ::dlsym(m_handle, name) : nullptr;
}

} // namespace tavorin::platform
