#pragma once

#include <tavorin/Export.h>

#include <QString>

/// Where a save dialog starts and what it remembers: the values of the file dialog's key
/// "HKEY_CURRENT_USER\Software\Fennick\Office\6.0\common\FileDialog" ("NewSaveLogic2", "NewSaveLogicShowDate",
/// "SupportFusionSaveLogic", "FusionLastSaveFolder") and the cloud extension's record that a save ends.
namespace tavorin::filedialog {

/// Whether the new save logic applies: "NewSaveLogic2" (default on), except on a day on which a save has already
/// happened through it ("NewSaveLogicShowDate" is today).
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT bool isNewSaveLogicEnabled();
/// Stores today as the day of the last save ("NewSaveLogicShowDate"), in QDate's text form ("Tue May 14 2024").
TAVORIN_AUTOTEST_EXPORT void markNewSaveLogicDateShown();
/// The switch "SupportFusionSaveLogic" (default on); the fused save logic also needs the host and the product.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT bool isFusionSaveLogicSwitchedOn();
/// The folder of the last save under the fused save logic; empty when there is none.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT QString fusionLastSaveFolder();
TAVORIN_AUTOTEST_EXPORT void setFusionLastSaveFolder(const QString &folder);
/// Empties the record that the cloud extension opens next ("QpxBrowserRecordId", "QpxBrowserRecordName",
/// "QpxBrowserUseId" and "entertype" of "HKEY_CURRENT_USER\Software\Fennick\qpxcloud\Nse").
TAVORIN_AUTOTEST_EXPORT void clearNseBrowserRecord();
/// Whether two paths name one folder: cleaned, with "/" for "\", and compared ignoring case.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT bool isSamePath(const QString &a, const QString &b);

} // namespace tavorin::filedialog
