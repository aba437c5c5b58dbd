#pragma once

#include <tavorin/comm/services/DravoIpcApi.h>

namespace tavorin {

/// The functions of the module "dravoipc". None is null.
struct DravoIpcModule
{
    /// Null while the module cannot be had. Asking starts the download of its plug-in, so a later call may succeed.
    [[nodiscard]] static const DravoIpcModule *load();

    decltype(DravoIpcInit) *init;
    decltype(DravoIpcFree) *free;
    decltype(DravoIpcEventObject) *eventObject;
    decltype(DravoIpcLoginCache) *loginCache;
    decltype(DravoIpcLastLoginCache) *lastLoginCache;
    decltype(DravoIpcCompanyCache) *companyCache;
    decltype(DravoIpcResponseLoginInfo) *responseLoginInfo;
    decltype(DravoIpcAsynCall) *asynCall;
    decltype(DravoIpcAsynCallEx) *asynCallEx;
    decltype(DravoIpcCancelCall) *cancelCall;
    decltype(DravoIpcCheckDravoRunning) *checkDravoRunning;
    decltype(DravoIpcStartDravoProcess) *startDravoProcess;
    decltype(DravoIpcCheckAutoLogin) *checkAutoLogin;
    decltype(DravoIpcIsNeedAutoLogin) *isNeedAutoLogin;
    decltype(DravoIpcCheckDravoLogined) *checkDravoLogined;
};

} // namespace tavorin
