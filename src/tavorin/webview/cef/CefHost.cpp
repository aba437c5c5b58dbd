#include "CefHost.h"

#include <tavorin/i18n/I18n.h>
#include <tavorin/platform/Module.h>
#include <tavorin/plugin/KPluginManager.h>
#include <tavorin/runtime/log/KxLoggerLite.h>
#include <tavorin/runtime/log/Log_p.h>
#include <tavorin/webview/KWebViewDebugFlag.h>
#include <tavorin/webview/cef/CefModules_p.h>
#include <tavorin/webview/cef/IKxWebView.h>

#include <optional>

namespace {

using namespace tavorin;

constexpr char kTag[] = "tavorin";
constexpr qint32 kStatusOk = 0;
constexpr qint32 kStatusFail = qint32(0x80004005); // E_FAIL

QString pluginPathCallback(const char *name)
{
    KPluginManager *manager = KPluginManager::getInstance();
    return manager ? manager->getPluginPath(QString::fromUtf8(name), true) : QString();
}

QString uiLanguageCallback()
{
    return zrt::i18n::language(zrt::i18n::UnderscoreSeparated);
}

/// The host module, loaded once for the life of the process.
struct HostModule
{
    InitCEFProcessFunction *initProcess = nullptr;
    CreateCEFWebViewFunction *createWebView = nullptr;
    std::optional<platform::Module> module;
};

HostModule &hostModule()
{
    static HostModule holder;
    return holder;
}

void loadCefHostDll()
{
    HostModule &holder = hostModule();
    if (holder.module)
        return;
    QString path = cef::cefModulePath(cef::kViewModule);
    if (!cef::cefModuleExists(path)) {
        logError(kTag, QStringLiteral("cxwebview dll not exist dllpath: %1").arg(path));
        // The bare name is still tried and logged, but Module refuses to search for it: a module found on the search
        // path would run inside every process that shows a web page.
        path = QString::fromLatin1(cef::cefModuleFileName(cef::kViewModule));
    }
    QString error;
    holder.module = platform::Module::load(path, &error);
    if (!holder.module) {
        logError(kTag, QStringLiteral("cxwebview dll loadlib faild lasterror: %1 dllpath: %2").arg(error, path));
        return;
    }
    if (auto *initCallbacks = holder.module->resolve<InitCEFHostCallBackFunction>("InitCEFHostCallBack")) {
        const CefHostCallbacks callbacks{&KxLoggerLite::writeInfo, &KxLoggerLite::writeWarning, &pluginPathCallback,
                                         &KWebViewDebugFlag::IsEnableWebDebug, &uiLanguageCallback};
        initCallbacks(&callbacks);
    }
    holder.initProcess = holder.module->resolve<InitCEFProcessFunction>("InitCEFProcess");
    holder.createWebView = holder.module->resolve<CreateCEFWebViewFunction>("CreateCEFWebView");
}

/// The functions module, tried once for the life of the process.
class FunctionsModule
{
public:
    FunctionsModule()
    {
        m_module = platform::Module::load(cef::cefModulePath(cef::kFunctionsModule));
        if (!m_module)
            return;
        if (auto *create = m_module->resolve<CreateKCefFuncsFunction>("CreateKCefFuncs"))
            m_functions = create();
    }
    ~FunctionsModule()
    {
        m_functions = nullptr;
        if (m_module)
            m_module->unload();
    }
    FunctionsModule(const FunctionsModule &) = delete;
    FunctionsModule &operator=(const FunctionsModule &) = delete;

    [[nodiscard]] IKCefFuncs *functions() const { return m_functions; }

private:
    std::optional<platform::Module> m_module;
    IKCefFuncs *m_functions = nullptr;
};

} // namespace

void InitCefDllInstance()
{
    loadCefHostDll();
}

qint32 ParseCustomProtocol(quint32 a, quint32 b, quint32 c, quint32 d)
{
    static const FunctionsModule holder;
    IKCefFuncs *functions = holder.functions();
    return functions && functions->parseCustomProtocol(a, b, c, d) ? kStatusOk : kStatusFail;
}

namespace cxkit {

void InitProcess(int flags)
{
    loadCefHostDll();
    if (InitCEFProcessFunction *initProcess = hostModule().initProcess)
        initProcess(flags);
}

IKxWebView *CreateWebView(QWidget *parent, KxAbstractWebViewContainer *container, Qt::WindowFlags flags)
{
    loadCefHostDll();
    CreateCEFWebViewFunction *create = hostModule().createWebView;
    return create ? create(parent, container, flags) : nullptr;
}

} // namespace cxkit
