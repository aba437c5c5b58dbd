#include "UserLocale.h"

namespace tavorin::platform {
namespace {

QString localeNameOf(const char *category)
{
    for (const char *variable : {"LC_ALL", category, "LANG"}) {
        if (!qEnvironmentVariableIsEmpty(variable))
            return qEnvironmentVariable(variable);
    }
    return {};
}

} // namespace

QStringList messageLocaleNames()
{
    return qEnvironmentVariable("LANGUAGE").split(u':', Qt::SkipEmptyParts) << localeNameOf("LC_MESSAGES");
}

QString numberLocaleName()
{
    return localeNameOf("LC_NUMERIC");
}

QString textLocaleName()
{
    return localeNameOf("LC_CTYPE");
}

} // namespace tavorin::platform
