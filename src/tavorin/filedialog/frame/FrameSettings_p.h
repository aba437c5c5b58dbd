#pragma once

#include <tavorin/Export.h>

#include <QString>
#include <QVariant>

/// The file dialog's settings: "HKEY_CURRENT_USER\Software\Fennick\Office\6.0\common\FileDialog".
namespace tavorin::filedialog {

/// The stored text of a setting; null when there is none.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT QString fileDialogSetting(const QString &name);
TAVORIN_AUTOTEST_EXPORT void setFileDialogSetting(const QString &name, const QVariant &value);
/// Whether the dialog closed maximised ("Maximum"), and so opens so; storeMaximized() keeps it for the next run.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT bool storedMaximized();
TAVORIN_AUTOTEST_EXPORT void storeMaximized(bool maximized);

} // namespace tavorin::filedialog
