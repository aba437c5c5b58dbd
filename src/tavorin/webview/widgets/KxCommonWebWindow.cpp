#include "KxCommonWebWindow.h"

#include <tavorin/platform/WindowResize.h>
#include <tavorin/skin/resources/KLiteUiRes_p.h>

#include <QMenu>
#include <QMouseEvent>

namespace tavorin {

KxCommonWebWindow::KxCommonWebWindow(QWidget *parent, bool nativeHitTest, bool closeButton, int shadowThickness)
    : KxCommonWebDragableWidget(parent, nativeHitTest, closeButton, shadowThickness)
{
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
}

QMenu *KxCommonWebWindow::createSystemMenu()
{
    KLiteUiRes::ensure();
    auto *menu = new QMenu(this);
    const bool isMaximized = this->isMaximized();
    menu->addAction(tr("Restore"), this, &QWidget::showNormal)->setEnabled(isMaximized);
    menu->addAction(tr("Move"), this, [this] { platform::beginKeyboardMove(winId()); })->setEnabled(!isMaximized);
    menu->addAction(tr("Size"), this, [this] { platform::beginKeyboardResize(winId()); })->setEnabled(!isMaximized);
    menu->addAction(tr("Minimize"), this, &QWidget::showMinimized);
    menu->addAction(tr("Maximize"), this, &QWidget::showMaximized)->setEnabled(!isMaximized);
    menu->addSeparator();
    QAction *close = menu->addAction(tr("Close"), this, &QWidget::close);
    menu->setDefaultAction(close);
    return menu;
}

bool KxCommonWebWindow::onTitleBarRightClick(const QMouseEvent &event)
{
    if (event.button() != Qt::RightButton || !titleBarRect().contains(event.pos()))
        return false;
    QMenu *menu = createSystemMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event.globalPos());
    return true;
}

bool KxCommonWebWindow::onTitleBarDoubleClick(const QMouseEvent &event)
{
    if (event.button() != Qt::LeftButton || !titleBarRect().contains(event.pos()))
        return false;
    if (isMaximized())
        showNormal();
    else
        showMaximized();
    return true;
}

bool KxCommonWebWindow::webViewEventFilter(QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonRelease || type == QEvent::MouseButtonDblClick) {
        const auto &mouse = *static_cast<QMouseEvent *>(event);
        const bool isHandled =
            type == QEvent::MouseButtonRelease ? onTitleBarRightClick(mouse) : onTitleBarDoubleClick(mouse);
        if (isHandled)
            return true;
    }
    return KxCommonWebDragableWidget::webViewEventFilter(event);
}

void KxCommonWebWindow::mouseReleaseEvent(QMouseEvent *event)
{
    if (!onTitleBarRightClick(*event))
        KxCommonWebDragableWidget::mouseReleaseEvent(event);
}

void KxCommonWebWindow::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (!onTitleBarDoubleClick(*event))
        KxCommonWebDragableWidget::mouseDoubleClickEvent(event);
}

} // namespace tavorin

#include "moc_KxCommonWebWindow.cpp"
