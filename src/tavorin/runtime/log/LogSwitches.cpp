#include "LogSwitches_p.h"

#include <tavorin/platform/registry/RegistrySettings.h>
#include <tavorin/runtime/config/ConfigDamage_p.h>
#include <tavorin/runtime/config/Configs.h>
#include <tavorin/runtime/config/KRawConfigReader_p.h>
#include <tavorin/runtime/log/LogLevel_p.h>

namespace tavorin {
namespace {

constexpr char kCommonKey[] = R"(HKEY_CURRENT_USER\Software\Fennick\Office\6.0\Common)";
constexpr char kViewerKey[] = R"(HKEY_CURRENT_USER\Software\TavLogViewer)";
constexpr int kDefaultDaysKept = 7;

bool isSwitchedOn(const QString &key, const QString &name)
{
    return platform::RegistrySettings(key).value(name).toInt() == 1;
}

int daysKeptFrom(const QString &text)
{
    bool isNumber = false;
    const int days = text.toInt(&isNumber);
    return isNumber && days >= 0 ? days : kDefaultDaysKept;
}

/// A product file that cannot be read leaves its switch unknown. Logging then stays on, or the warnings that say
/// what is wrong with the file would go unwritten.
bool writesLog(const QVariant &productSwitch)
{
    return productSwitch.isValid() ? productSwitch.toBool() : !zrt::configs::productFileIsReadable();
}

} // namespace

bool passesDefaultLogConstraint(const std::wstring &level, const std::wstring &, const std::wstring &)
{
    static const bool logsAtAll =
        !isSwitchedOn(kCommonKey, "disabletavlog") && writesLog(zrt::configs::getValue("Support/WriteLog"));
    if (!logsAtAll)
        return false;
    static const bool logsInfo = isSwitchedOn(kViewerKey, "InfoTypeLogSwitch");
    return logsInfo || level != logLevel::kInfo;
}

LogSwitches LogSwitches::read()
{
    const platform::RegistrySettings common(kCommonKey);
    const QString writeLog = QString::fromStdWString(zrt::KRawConfigReader::instance().value(L"Support/WriteLog"));
    return {
        .storesRecords =
            writesLog(writeLog.isEmpty() ? QVariant() : QVariant(writeLog.compare(u"true", Qt::CaseInsensitive) == 0)),
        .writesDailyFiles = common.value("disablefulllog", "1").toString() != u"1",
        .daysKept = daysKeptFrom(common.value("fulllogdays").toString()),
    };
}

} // namespace tavorin
