#pragma once

class QWidget;

namespace tavorin::liteui {

/// Switches `Qt::WA_TranslucentBackground` and `Qt::WA_NoSystemBackground` together. The X server fixes a window's
/// visual, with or without alpha, when the window is made, so a window that has its native window already is made
/// again when the translucency changes, and shown again when it was visible.
void setTranslucent(QWidget *widget, bool translucent);

} // namespace tavorin::liteui
