#pragma once

#include <tavorin/Export.h>

#include <QString>

// A suffix is given without its dot. Neither its case nor that of an application name matters.
namespace tavorin {

/// The application that opens such files: "qpx" (also for PDF), "pzx" or "vcs". Empty when none does.
[[nodiscard]] TAVORIN_EXPORT QString getAppNameBySuffix(const QString &suffix);

/// Whether "qpx", "vcs", "pzx" or "pdf" handles such files. The cloud application "dravo" handles those of all four,
/// and the online diagrams and forms.
[[nodiscard]] TAVORIN_EXPORT bool checkIsQpxOfficeSupport(const QString &appName, const QString &suffix);

} // namespace tavorin
