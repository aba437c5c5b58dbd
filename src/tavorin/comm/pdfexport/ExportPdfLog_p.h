#pragma once

#include <QString>

namespace tavorin::pdfexport {

/// The log of the PDF export, at level "Info" with the tag "advancedexportpdf". It writes only where the user's
/// registry value "writelog" of the export is "1", as the process first saw it.
void exportPdfLog(const QString &line);

} // namespace tavorin::pdfexport
