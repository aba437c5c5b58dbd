#include "WindowMove_p.h"

#include <tavorin/platform/WindowResize.h>

#include <QWidget>

namespace tavorin::webwidgets {

bool beginSystemMove(QWidget *widget)
{
    if (QWidget *grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    return platform::beginWindowMove(widget->window()->winId());
}

} // namespace tavorin::webwidgets
