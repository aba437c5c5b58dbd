#pragma once

#include <tavorin/Export.h>

#include <QRect>

class QWidget;

namespace tavorin::webwidgets {

/// Where a window frame of `frameSize` goes so that its centre lies on `centre`, then moved back into `available`:
/// left when it reaches beyond the right edge, then right when it reaches beyond the left; the same for bottom and
/// top. A frame larger than the area thus keeps its top left corner inside.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT QPoint centredFramePosition(const QSize &frameSize, const QPoint &centre,
                                                                  const QRect &available);

/// Moves the window `widget` over the middle of `parent`'s window, or of the screen under the pointer without a
/// parent, inside the available area of that screen.
TAVORIN_AUTOTEST_EXPORT void centreOverParent(QWidget *widget, QWidget *parent);

} // namespace tavorin::webwidgets
