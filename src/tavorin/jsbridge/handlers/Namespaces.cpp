#include "Namespaces_p.h"

#include <tavorin/jsbridge/KxWebViewAsynJSObject.h>
#include <tavorin/jsbridge/handlers/KxJSApiAccountHandler.h>
#include <tavorin/jsbridge/handlers/KxJSApiDataReportHandler.h>
#include <tavorin/jsbridge/handlers/KxJSApiEventHandler.h>
#include <tavorin/jsbridge/handlers/KxJSApiFileHandler.h>
#include <tavorin/jsbridge/handlers/KxJSApiGlobalEventHandler.h>
#include <tavorin/jsbridge/handlers/KxJSApiIniFileHandler.h>
#include <tavorin/jsbridge/handlers/KxJSApiNetworkHandler.h>
#include <tavorin/jsbridge/handlers/KxJSApiOpenSDKHandler.h>
#include <tavorin/jsbridge/handlers/KxJSApiPaymentHandler.h>
#include <tavorin/jsbridge/handlers/KxJSApiPluginHandler.h>
#include <tavorin/jsbridge/handlers/KxJSApiQpxcloudHandler.h>
#include <tavorin/jsbridge/handlers/KxJSApiQpxofficeHandler.h>
#include <tavorin/jsbridge/handlers/KxJSApiUtilHandler.h>
#include <tavorin/jsbridge/handlers/KxJSApiWebviewHandler.h>
#include <tavorin/jsbridge/handlers/KxJsApiEncryptionHandler.h>

namespace tavorin::jsbridge {
namespace {

template<typename Handler>
void add(KxWebViewAsynJSObject &root, const QString &name)
{
    root.setHandler(name, new Handler(&root, &root));
}

} // namespace

// The first call of every page makes all of these, so their constructors must be cheap.
void addCommonNamespaces(KxWebViewAsynJSObject &root)
{
    add<KxJSApiAccountHandler>(root, "common.account");
    add<KxJsApiEncryptionHandler>(root, "common.crypto");
    add<KxJSApiEventHandler>(root, "common.event");
    add<KxJSApiFileHandler>(root, "common.file");
    add<KxJSApiGlobalEventHandler>(root, "common.globalevent");
    add<KxJSApiIniFileHandler>(root, "common.ini");
    add<KxJSApiNetworkHandler>(root, "common.network");
    add<KxJSApiOpenSDKHandler>(root, "common.opensdk");
    add<KxJSApiPaymentHandler>(root, "common.payment");
    add<KxJSApiPluginHandler>(root, "common.plugin");
    add<KxJSApiQpxcloudHandler>(root, "common.qpxcloud");
    add<KxJSApiQpxofficeHandler>(root, "common.qpxoffice");
    add<KxJSApiDataReportHandler>(root, "common.report");
    add<KxJSApiUtilHandler>(root, "common.util");
    add<KxJSApiWebviewHandler>(root, "common.webview");
}

bool isSecurityLevelMatch(const KxWebViewAsynJSObject &root, KxWebViewJSContext &context)
{
    if (root.getSecurityLevel() == KxWebViewSecurityLevel::Full)
        return true;
    context.result["error"] = "lackSecurityPrivilege";
    return false;
}

} // namespace tavorin::jsbridge
