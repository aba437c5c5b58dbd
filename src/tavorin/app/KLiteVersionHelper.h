#pragma once

#include <tavorin/Export.h>

#include <QWindow>

class QWidget;

/// Tells the user that a feature needs the suite's full package. For the GUI thread.
///
/// The box says either that the package is installed and the suite must be restarted, which holds when no setup, patch
/// or differential patch runs and the common settings record a "Version" other than the running one; or that the
/// package is still on its way. In the second case, and only when asked with `startUpdater`, the suite's updater
/// "qpxupdate.exe" in zrt::dirs::qtoolex() is started once the box has closed, whichever button closed it.
// "Upate" is misspelt, but it is the name that the suite's modules call.
namespace tavorin::KLiteVersionHelper {

/// Shows the box modally over `parent` and answers its result.
TAVORIN_EXPORT int showNeedUpateFullPackMsgBox(QWidget *parent, bool startUpdater);
/// As above, with a native owner window, which may be 0.
TAVORIN_EXPORT int showNeedUpateFullPackMsgBox(WId parent, bool startUpdater);

} // namespace tavorin::KLiteVersionHelper
