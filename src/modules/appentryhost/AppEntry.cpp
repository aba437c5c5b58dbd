#include "AppEntry.h"

#include <tavorin/app/KAppMgr.h>
#include <tavorin/platform/Module.h>
#include <tavorin/runtime/log/KxLoggerLite.h>

#include <optional>

namespace {

/// Why an app did not start.
using Failure = std::optional<QString>;

Failure callModule(const KAppObj &app, const KAppContext &context)
{
    QString error;
    const auto module = tavorin::platform::Module::load(app.getPluginPath(), &error);
    if (!module)
        return error;
    const auto runApp = module->resolve<bool(const KAppObj &, const KAppContext &)>("RunApp");
    if (!runApp)
        return app.getPluginPath() + " exports no RunApp";
    if (!runApp(app, context))
        return "the app has refused";
    return std::nullopt;
}

bool start(const KAppObj *app, const KAppContext &context)
{
    const Failure failure = app ? callModule(*app, context) : "the catalogue has no such app";
    if (failure) {
        const QString message = QStringLiteral("AppEntryPoint %1 failed: %2").arg(context.appId, *failure);
        KxLoggerLite::writeError(L"appentryhost", message.toStdWString());
    }
    return !failure;
}

} // namespace

void AppEntry::AppEntryPoint(const KAppObj &app, const KAppContext &context)
{
    start(&app, context);
}

/// A new object for each call, since the app that asks becomes its owner.
extern "C" Q_DECL_EXPORT QObject *GetAppEntryObject()
{
    return new AppEntry;
}

/// Answers 0 unless the app has started.
extern "C" Q_DECL_EXPORT int AppEntryPoint(const KAppContext *context)
{
    KAppMgr *const manager = KAppMgr::getInstance();
    return context && start(manager ? manager->getApp(context->appId) : nullptr, *context);
}

#include "moc_AppEntry.cpp"
