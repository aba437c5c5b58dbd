#include "ZqCrypt.h"

#include <tavorin/platform/Module.h>
#include <tavorin/runtime/Dirs.h>

#include <mutex>
#include <optional>

namespace zrt::zqcrypt {
namespace {

struct EntryPoints
{
    using Operation = bool(const QString &, QByteArray &);

    bool (*isLoaded)() = nullptr;
    Operation *verifyPasswd = nullptr;
    Operation *encode = nullptr;
    Operation *decode = nullptr;
};

std::optional<EntryPoints> load()
{
    const auto module = tavorin::platform::Module::load(dirs::office() + "/zqcrypt.dll");
    EntryPoints found;
    if (module && module->resolve("ZQCryptIsLoaded", found.isLoaded)
        && module->resolve("ZQCryptVerifyPasswd", found.verifyPasswd) && module->resolve("ZQCryptEncode", found.encode)
        && module->resolve("ZQCryptDecode", found.decode)) {
        return found;
    }
    return std::nullopt;
}

std::optional<EntryPoints> entryPoints()
{
    static std::mutex mutex;
    static std::optional<EntryPoints> loaded;
    const std::scoped_lock lock(mutex);
    if (!loaded)
        loaded = load();
    return loaded;
}

} // namespace

bool IsLoaded()
{
    const auto module = entryPoints();
    return module && module->isLoaded();
}

bool VerifyPasswd(const QString &password, QByteArray &data)
{
    const auto module = entryPoints();
    return module && module->verifyPasswd(password, data);
}

bool Encode(const QString &password, QByteArray &data)
{
    const auto module = entryPoints();
    return module && module->encode(password, data);
}

bool Decode(const QString &password, QByteArray &data)
{
    const auto module = entryPoints();
    return module && module->decode(password, data);
}

} // namespace zrt::zqcrypt
