#include <tavorin/filedialog/frame/KFileDialogFrame.h>

void KFileDialogFrame::toggleMaximize() { }

bool KFileDialogFrame::event(QEvent *event)
{
    return QDialog::event(event);
}

bool KFileDialogFrame::eventFilter(QObject *watched, QEvent *event)
{
    return QDialog::eventFilter(watched, event);
}

bool KFileDialogFrame::focusNextPrevChild(bool next)
{
    return QDialog::focusNextPrevChild(next);
}

void KFileDialogFrame::mousePressEvent(QMouseEvent *event)
{
    QDialog::mousePressEvent(event);
}

void KFileDialogFrame::mouseMoveEvent(QMouseEvent *event)
{
    QDialog::mouseMoveEvent(event);
}

void KFileDialogFrame::mouseDoubleClickEvent(QMouseEvent *event)
{
    QDialog::mouseDoubleClickEvent(event);
}
