#include "TestApplication.h"

namespace tavorin::test {
namespace {

// Qt refers to these for as long as the application lives.
char programName[] = "tavorin-test";
char *argumentValues[] = {programName, nullptr};
int argumentCount = 1;

} // namespace

TestApplication::TestApplication(const QString &appName)
    : KCoreApplication(argumentCount, argumentValues, appName, kProductName, kProductVersion)
{
}

void TestApplication::runAndQuit()
{
    QMetaObject::invokeMethod(instance(), &QCoreApplication::quit, Qt::QueuedConnection);
    exec();
}

} // namespace tavorin::test
