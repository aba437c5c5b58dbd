// The product facts in which the user's registry has a say.

#include "Product.h"

#include <tavorin/runtime/Identity.h>
#include <tavorin/runtime/settings/Settings.h>

#include <atomic>

namespace zrt::product {
namespace {

struct ComponentMode
{
    bool classic = false;
    bool independent = false;
    bool shellless = false;
};

bool isClassicThemeInEffect()
{
    if (configs::getString("setup/ThemeUiFile") != u"classics")
        return false;
    const QString themeFile = settings::queryString(QStringLiteral("6.0/%1/uifile").arg(appName()));
    return themeFile.isEmpty() || themeFile == QStringLiteral("res/%1classics.kui").arg(appName());
}

ComponentMode readComponentMode()
{
    const QString mode = settings::queryString("6.0/qpxoffice/Application Settings/AppComponentMode");
    if (mode == u"helio_independ")
        return {.independent = true, .shellless = true};
    if (mode == u"helio_fushion") // The shell stores this spelling.
        return {};
    if (mode == u"classical" || (mode.isEmpty() && isClassicThemeInEffect()))
        return {.classic = true, .independent = true};

    const bool hasShell = isSupported("Heliodor");
    return {.independent = !hasShell, .shellless = !hasShell && isEnterprise()};
}

QString readDistribNumber()
{
    QString number = settings::queryString("6.0/Common/DistSrc");
    if (number.isEmpty())
        number = configs::getString("Setup/PipeNumber");
    if (number.isEmpty())
        number = getString("DistributionChannelNumber");
    return number;
}

} // namespace

QString distribNumber()
{
    static const auto &number = *new QString(readDistribNumber());
    return number;
}

bool isClassicUI(bool leave)
{
    static std::atomic<bool> classic = readComponentMode().classic;
    if (leave)
        classic = false;
    return classic;
}

bool isIndependentMode(bool refresh)
{
    static const bool independent = readComponentMode().independent;
    return refresh ? readComponentMode().independent : independent;
}

bool isHelioShelllessMode()
{
    static const bool shellless = readComponentMode().shellless;
    return shellless;
}

} // namespace zrt::product
