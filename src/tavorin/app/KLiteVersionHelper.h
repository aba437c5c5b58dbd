#pragma once

#include <tavorin/Export.h>

class QWidget;

namespace tavorin::KLiteVersionHelper {

/// Tells the user modally that a feature has to wait for the suite's full package, and answers the dialog's result.
// Misspelt, but the name that the suite's modules call.
TAVORIN_EXPORT int showNeedUpateFullPackMsgBox(QWidget *parent);

} // namespace tavorin::KLiteVersionHelper
