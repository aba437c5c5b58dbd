#include "DemoApplication.h"

#include <tavorin/runtime/config/Info.h>
#include <tavorin/runtime/settings/Settings.h>

DemoApplication::DemoApplication(int &argc, char **argv)
    : KCoreApplication(argc, argv, "qpx", "Office", zrt::info::version())
{
}

void DemoApplication::chooseLanguage(const QString &name)
{
    zrt::settings::setValue("languages", name, /* toProductStore */ true);
}

#include "moc_DemoApplication.cpp"
