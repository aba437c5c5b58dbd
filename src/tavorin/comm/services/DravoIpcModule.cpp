#include "DravoIpcModule_p.h"

#include <tavorin/platform/Module.h>
#include <tavorin/plugin/KPluginManager.h>
#include <tavorin/plugin/PluginResolver.h>
#include <tavorin/runtime/Dirs.h>

namespace tavorin {
namespace {

using platform::Module;

constexpr char kPlugin[] = "dravoipc";
constexpr char kFileName[] = "dravoipc.dll";

std::optional<Module> findModule()
{
    if (const auto module = Module::find(kFileName))
        return module;
    KPluginManager *const manager = KPluginManager::getInstance();
    const QString folder = manager ? manager->getPluginPath(kPlugin, /*localFirst=*/true) : zrt::getPluginPath(kPlugin);
    if (const auto module = Module::load(folder + '/' + kFileName))
        return module;
    return Module::load(zrt::dirs::office() + '/' + kFileName);
}

std::optional<DravoIpcModule> resolve(const Module &module)
{
    DravoIpcModule ipc = {};
    const bool complete = module.resolve("DravoIpcInit", ipc.init) && module.resolve("DravoIpcFree", ipc.free)
        && module.resolve("DravoIpcEventObject", ipc.eventObject)
        && module.resolve("DravoIpcLoginCache", ipc.loginCache)
        && module.resolve("DravoIpcLastLoginCache", ipc.lastLoginCache)
        && module.resolve("DravoIpcCompanyCache", ipc.companyCache)
        && module.resolve("DravoIpcResponseLoginInfo", ipc.responseLoginInfo)
        && module.resolve("DravoIpcAsynCall", ipc.asynCall) && module.resolve("DravoIpcAsynCallEx", ipc.asynCallEx)
        && module.resolve("DravoIpcCancelCall", ipc.cancelCall)
        && module.resolve("DravoIpcCheckDravoRunning", ipc.checkDravoRunning)
        && module.resolve("DravoIpcStartDravoProcess", ipc.startDravoProcess)
        && module.resolve("DravoIpcCheckAutoLogin", ipc.checkAutoLogin)
        && module.resolve("DravoIpcIsNeedAutoLogin", ipc.isNeedAutoLogin)
        && module.resolve("DravoIpcCheckDravoLogined", ipc.checkDravoLogined);
    return complete ? std::optional(ipc) : std::nullopt;
}

} // namespace

const DravoIpcModule *DravoIpcModule::load()
{
    static std::optional<DravoIpcModule> functions;
    if (!functions) {
        if (const auto module = findModule())
            functions = resolve(*module);
    }
    return functions ? &*functions : nullptr;
}

} // namespace tavorin
