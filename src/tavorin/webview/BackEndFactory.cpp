#include "BackEndFactory_p.h"

#include <tavorin/platform/Module.h>
#include <tavorin/runtime/Dirs.h>
#include <tavorin/runtime/log/Log_p.h>
#include <tavorin/webview/ViewlessBackEnd_p.h>
#include <tavorin/webview/cef/CefHost.h>
#include <tavorin/webview/cef/KxCefPluginState.h>
#include <tavorin/webview/cef/KxCefWebViewContainer_p.h>

using namespace tavorin;

namespace {

using WebKitEntry = decltype(createWebKitBackEnd);

WebKitEntry *loadWebKit()
{
    QString error = "The module lacks its entry";
    const auto module = platform::Module::load(zrt::dirs::office() + "/webkitview.dll", &error);
    WebKitEntry *const entry = module ? module->resolve<WebKitEntry>("createWebKitBackEnd") : nullptr;
    if (!entry)
        logError("KxWebViewContainer", "QtWebKit is not available: " + error);
    return entry;
}

KxAbstractWebViewContainer *createWebKit(QWidget *parent)
{
    static WebKitEntry *const entry = loadWebKit();
    return entry ? entry(parent) : new ViewlessBackEnd(parent, KxWebViewImplementationType::QtWebKit);
}

} // namespace

KxAbstractWebViewContainer *createWebViewImpl(QWidget *parent, KxWebViewImplementationType type)
{
    const bool useCef = type == KxWebViewImplementationType::Cef
        || (type != KxWebViewImplementationType::QtWebKit
            && KxCefPluginState(nullptr, 0).state() == KxCefPluginState::Loaded);
    if (!useCef)
        return createWebKit(parent);
    cxkit::InitProcess(0);
    return new KxCefWebViewContainer(parent);
}
