#include "DemoApplication.h"

#include <tavorin/runtime/config/Info.h>
#include <tavorin/runtime/settings/Settings.h>

DemoApplication::DemoApplication(int &argc, char **argv)
    : KCoreApplication(argc, argv, "qpx", "Office", zrt::info::version())
{
}

namespace {

/// Holds "name:password" of an account that the cloud client accepts, for the unattended run.
constexpr char kCloudLoginVariable[] = "TAVORIN_DEMO_CLOUD_LOGIN";

} // namespace

void DemoApplication::logInToCloud()
{
    m_cloud.asyncCall("Login", qEnvironmentVariable(kCloudLoginVariable).split(u':'), nullptr, {});
}

void DemoApplication::chooseLanguage(const QString &name)
{
    zrt::settings::setValue("languages", name, /* toProductStore */ true);
}

#include "moc_DemoApplication.cpp"
