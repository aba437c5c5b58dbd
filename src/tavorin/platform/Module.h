#pragma once

#include <tavorin/Export.h>

#include <QString>

#include <optional>

namespace tavorin::platform {

/// The file that a module or program name stands for here: "x.so" for "x.dll" and "x" for "x.exe" where that file
/// exists, else `path` as given. Every load, start and existence test of such a name goes through this function.
[[nodiscard]] TAVORIN_EXPORT QString nativeBinaryPath(const QString &path);

/// A shared object, loaded at run time. It stays loaded for the life of the process unless unload() is called, so
/// the functions that it has handed out outlive this handle.
class TAVORIN_EXPORT Module
{
public:
    /// Loads nativeBinaryPath(`path`). A relative path is refused: it would be searched for.
    /// After a failure, `error` holds the loader's reason.
    [[nodiscard]] static std::optional<Module> load(const QString &path, QString *error = nullptr);

    /// The running program. It offers only what it exports, as with the linker option -rdynamic.
    [[nodiscard]] static Module host();

    /// Whether a module of that file name, such as "x.dll", is in the process, whoever loaded it.
    [[nodiscard]] static bool isLoaded(const QString &fileName);

    /// That module, if it is in the process.
    [[nodiscard]] static std::optional<Module> find(const QString &fileName);

    /// The `extern "C"` function of that name, or null: `resolve<int(const char *)>("open")`.
    template<typename Function>
    [[nodiscard]] Function *resolve(const char *name) const
    {
        return reinterpret_cast<Function *>(symbol(name));
    }

    /// Sets `function` to the export of that name, and answers whether there is one.
    template<typename Function>
    bool resolve(const char *name, Function *&function) const
    {
        function = resolve<Function>(name);
        return function != nullptr;
    }

    /// Gives the module back. Nothing that was resolved from it may be called afterwards.
    void unload();

private:
    explicit Module(void *handle);
    [[nodiscard]] void *symbol(const char *name) const;

    void *m_handle;
};

} // namespace tavorin::platform
