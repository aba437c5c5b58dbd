#include "ExportPdfLog_p.h"

#include <tavorin/platform/registry/RegistrySettings.h>
#include <tavorin/runtime/log/Log_p.h>

namespace tavorin::pdfexport {
namespace {

constexpr char kSwitchKey[] = R"(HKEY_CURRENT_USER\Software\Fennick\Office\6.0\plugins\advancedexportpdf)";
constexpr char kTag[] = "advancedexportpdf";

} // namespace

void exportPdfLog(const QString &line)
{
    // The suite's modules log through the core library's "_tav_log_msg"; here the core library is this one.
    static const bool isOn = platform::RegistrySettings(kSwitchKey).value("writelog").toString() == u"1";
    if (isOn)
        logInfo(kTag, line);
}

} // namespace tavorin::pdfexport
