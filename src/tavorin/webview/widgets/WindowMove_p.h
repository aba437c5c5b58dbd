#pragma once

class QWidget;

namespace tavorin::webwidgets {

/// Hands the window of `widget` to the window manager, which moves it with the pointer until the left button is
/// released, as it does for a press on a title bar. The window manager sees that release, not we: so the widgets are
/// told of one at once (platform::beginWindowMove()). False where the window manager cannot be asked.
bool beginSystemMove(QWidget *widget);

} // namespace tavorin::webwidgets
