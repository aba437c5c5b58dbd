#pragma once

#include <tavorin/Export.h>

#include <QString>

class KNseView;
class QWidget;

/// The cloud extension as the file dialog finds it: the module "dravonse.dll" of the program folder. Loading it is
/// what makes the cloud places available; where it cannot be loaded they open nothing.
namespace tavorin::filedialog::nseextension {

/// The module's name in the program folder.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT QString modulePath();

/// Loads the module and finds its factory, once for the process; answers whether it has. A failure is tried again at
/// the next call, so that a module installed meanwhile counts. A module once loaded stays, since its views may
/// outlive any dialog.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT bool load();

/// A new view for `parent` from the module, or null where it is not loaded.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT KNseView *createView(QWidget *parent);

} // namespace tavorin::filedialog::nseextension
