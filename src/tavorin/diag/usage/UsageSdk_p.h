#pragma once

#include <tavorin/diag/usage/UsageStatApi.h>
#include <tavorin/platform/Module.h>

#include <QString>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace tavorin {

/// The usage-statistics SDK of this process. An entry point is null while the module is not loaded or lacks it.
struct UsageSdk
{
    using Values = std::vector<std::pair<QString, QString>>;
    using Data = std::unique_ptr<void, decltype(&::dc_CloseDataHandle)>;

    /// Loads the module from its plug-in's folder and looks up its entry points.
    void loadLibrary();
    /// Calls dc_Init() with the identity of the process, which must be there.
    void initialise(DcDataHandle header, const QString &userId) const;
    /// Unloads the module and forgets its entry points.
    void unloadLibrary();

    /// Null when the module cannot hold values.
    [[nodiscard]] Data newData(const Values &values) const;
    /// What goes into every record: the application and the ids of the process.
    [[nodiscard]] Data newCustomHeaderHandle() const;

    std::optional<platform::Module> module;
    decltype(&::dc_Init) init = nullptr;
    decltype(&::dc_Uninit) uninit = nullptr;
    decltype(&::dc_SendAppStartInfoc) sendAppStart = nullptr;
    decltype(&::dc_SendAppEndInfoc) sendAppEnd = nullptr;
    decltype(&::dc_UpdateAccountID) updateAccountId = nullptr;
    decltype(&::dc_CreateDataHandle) createDataHandle = nullptr;
    decltype(&::dc_CloseDataHandle) closeDataHandle = nullptr;
    decltype(&::dc_AddKeyValue) addKeyValue = nullptr;
    decltype(&::dc_SendCommonEventInfoc) sendCommonEvent = nullptr;
    decltype(&::dc_SendCountEventInfoc) sendCountEvent = nullptr;
    decltype(&::dc_CheckABTestTagExist) checkABTestTagExist = nullptr;
    decltype(&::dc_SetInfocCallback) setInfocCallback = nullptr;
};

} // namespace tavorin
