#pragma once

#include <tavorin/runtime/log/Log_p.h>

/// The log of the plug-in system: `pluginlog::info("KPlugin::load %1 with options %2", name, options)`.
/// The values are texts or integers; a bool shows as 0 or 1.
namespace tavorin::pluginlog {

[[nodiscard]] inline QString tag()
{
    return QStringLiteral("kpluginmgr");
}

template<typename Value>
[[nodiscard]] QString toText(const Value &value)
{
    if constexpr (std::is_integral_v<Value>)
        return QString::number(value);
    else
        return QString(value);
}

template<typename... Values>
[[nodiscard]] QString format(const char *text, const Values &...values)
{
    if constexpr (sizeof...(values) == 0)
        return QString::fromLatin1(text);
    else
        return QString::fromLatin1(text).arg(toText(values)...);
}

template<typename... Values>
void info(const char *text, const Values &...values)
{
    logInfo(tag(), pluginlog::format(text, values...));
}

template<typename... Values>
void warning(const char *text, const Values &...values)
{
    logWarning(tag(), pluginlog::format(text, values...));
}

template<typename... Values>
void error(const char *text, const Values &...values)
{
    logError(tag(), pluginlog::format(text, values...));
}

} // namespace tavorin::pluginlog
