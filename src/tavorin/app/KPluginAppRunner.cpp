#include <tavorin/app/KAppContext.h>
#include <tavorin/app/KAppObj.h>
#include <tavorin/app/KAppRunner.h>
#include <tavorin/app/KAppRunnerFactory.h>

#include <QLibrary>

namespace {

constexpr char kEntryName[] = "AppEntryPoint";

/// Runs the apps of the type "pluginApp", through one of the two entries of the module "appentryhost".
class KPluginAppRunner : public KBaseAppRunner
{
public:
    using KBaseAppRunner::KBaseAppRunner;

    bool run(KAppObj *app, const KAppContext &context) override
    {
        const bool standalone = app->getProp("isEntryPointStandalone").toBool();
        return standalone ? callFunction(app, context) : callObject(app, context);
    }

private:
    static bool callFunction(KAppObj *app, const KAppContext &context)
    {
        using Entry = int (*)(const KAppContext *);
        QLibrary *library = app->entryLib();
        const auto entry = library ? reinterpret_cast<Entry>(library->resolve(kEntryName)) : nullptr;
        return entry && entry(&context) != 0;
    }

    static bool callObject(KAppObj *app, const KAppContext &context)
    {
        QObject *entry = app->entryObject();
        return entry
            && QMetaObject::invokeMethod(entry, kEntryName, Qt::DirectConnection, Q_ARG(KAppObj, *app),
                                         Q_ARG(KAppContext, context));
    }
};

void registerPluginAppRunner()
{
    static KAppRunnerFactoryItem<KPluginAppRunner> item(QStringLiteral("pluginApp"));
    KAppRunnerFactory::registerRunner(&item);
}

} // namespace

Q_CONSTRUCTOR_FUNCTION(registerPluginAppRunner)
