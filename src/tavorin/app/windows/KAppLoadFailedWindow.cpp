#include "KAppLoadFailedWindow.h"

#include <QTimerEvent>

namespace {

constexpr int kShownMilliseconds = 3000;

} // namespace

KAppLoadFailedWindow::KAppLoadFailedWindow(QWidget *parent, const QString &appName)
    : KAppLoadFailedWidget(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    m_message = KAppLoadFailedWidget::tr("Network exception, %1 failed to load").arg(appName);
    initUI();
}

KAppLoadFailedWindow::~KAppLoadFailedWindow() = default;

void KAppLoadFailedWindow::showEvent(QShowEvent *event)
{
    startTimer(kShownMilliseconds);
    activateWindow();
    KAppLoadFailedWidget::showEvent(event);
}

void KAppLoadFailedWindow::timerEvent(QTimerEvent *event)
{
    killTimer(event->timerId());
    close();
}

#include "moc_KAppLoadFailedWindow.cpp"
