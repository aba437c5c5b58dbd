#include "BackEndFactory_p.h"

#include <tavorin/platform/Module.h>
#include <tavorin/runtime/Dirs.h>
#include <tavorin/runtime/log/Log_p.h>
#include <tavorin/webview/ViewlessBackEnd_p.h>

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
    // There is no CEF host module: who insists on CEF gets no view, and the automatic choice is QtWebKit.
    if (type == KxWebViewImplementationType::Cef)
        return new ViewlessBackEnd(parent, type);
    return createWebKit(parent);
}
