#include <tavorin/app/KAppContext.h>
#include <tavorin/app/KAppObj.h>

#include <QCoreApplication>

extern "C" Q_DECL_EXPORT bool RunApp(const KAppObj &app, const KAppContext &context)
{
    const QVariantMap run = {
        {"app", app.id()},
        {"appId", context.appId},
        {"params", context.params},
        {"switches", context.switchMap},
        {"source", context.launchSource},
        {"intParam", context.intParam},
        {"parent", QVariant::fromValue(context.parentWidget.data())},
    };
    qApp->setProperty("sampleAppRuns", qApp->property("sampleAppRuns").toList() << run);
    return !context.switchMap.contains("refuse");
}

extern "C" Q_DECL_EXPORT void RunPlugin(const QString &)
{
    qApp->setProperty("sampleAppRanAsPlugin", true);
}
