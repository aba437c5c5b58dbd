#include "KAppRunner.h"

#include <tavorin/app/KAppObj.h>
#include <tavorin/app/KAppRunnerFactory.h>

KBaseAppRunner::KBaseAppRunner(QObject *parent)
    : QObject(parent)
{
}

KAppRunner::KAppRunner(QObject *parent)
    : QObject(parent)
{
}

KAppRunner::~KAppRunner()
{
    KAppRunnerFactory::clearFactory();
}

bool KAppRunner::run(KAppObj *app, const KAppContext &context)
{
    if (!app || !app->isLoaded())
        return false;
    KBaseAppRunner *&runner = m_runners[app->type()];
    if (!runner)
        runner = KAppRunnerFactory::createRunner(app->type(), this);
    return runner && runner->run(app, context);
}

#include "moc_KAppRunner.cpp"
