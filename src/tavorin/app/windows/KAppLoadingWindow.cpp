#include "KAppLoadingWindow.h"

#include "AppWindowFrame_p.h"

#include <tavorin/app/KAppObj.h>

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

namespace {

constexpr int kPercent = 100;

} // namespace

KAppLoadingWindow::KAppLoadingWindow(QWidget *parent, KAppObj *app)
    : KAppLoadingWidget(parent)
    , m_app(app)
{
    setAttribute(Qt::WA_DeleteOnClose);
    if (app)
        m_title = KAppLoadingWidget::tr("Loading %1, please wait").arg(app->getProp("name").toString());
    initUI();
    connectSignals();
    // A load that ends within its start closes the window before this turn: it stays closed until deleted.
    QTimer::singleShot(0, this, [this] {
        if (!m_closed)
            show();
    });
}

KAppLoadingWindow::~KAppLoadingWindow() = default;

void KAppLoadingWindow::connectSignals()
{
    if (m_app) {
        connect(m_app, &KAppObj::loadProgress, this, &KAppLoadingWindow::onProgressUpdate);
        connect(m_app, &KAppObj::loadSuccess, this, &KAppLoadingWindow::onLoadSuccess);
        connect(m_app, &KAppObj::loadFailed, this, &KAppLoadingWindow::onLoadFailed);
    }
    connect(m_cancelButton, &QPushButton::clicked, this, &KAppLoadingWindow::onCancelBtnClicked);
}

void KAppLoadingWindow::onProgressUpdate(double fraction)
{
    if (isHidden() && !m_closed)
        show();
    const int percent = int(fraction * kPercent);
    m_progressBar->setValue(percent);
    m_percentLabel->setText(QStringLiteral("%1%").arg(percent));
}

void KAppLoadingWindow::onCancelBtnClicked()
{
    if (m_app)
        m_app->cancelLoad();
    close();
}

void KAppLoadingWindow::onLoadSuccess()
{
    m_progressBar->setValue(kPercent);
    close();
}

void KAppLoadingWindow::onLoadFailed()
{
    close();
}

void KAppLoadingWindow::showEvent(QShowEvent *event)
{
    activateWindow();
    KAppLoadingWidget::showEvent(event);
}

void KAppLoadingWindow::closeEvent(QCloseEvent *event)
{
    m_closed = true;
    KAppLoadingWidget::closeEvent(event);
}

void KAppLoadingWindow::paintEvent(QPaintEvent *event)
{
    tavorin::appwindows::paintBody(this);
    KAppLoadingWidget::paintEvent(event);
}

void KAppLoadingWindow::mousePressEvent(QMouseEvent *event)
{
    if (rect().contains(event->pos())) {
        m_dragging = true;
        m_dragStart = event->pos();
    }
    KAppLoadingWidget::mousePressEvent(event);
}

void KAppLoadingWindow::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging)
        move(pos() + event->pos() - m_dragStart);
    KAppLoadingWidget::mouseMoveEvent(event);
}

void KAppLoadingWindow::mouseReleaseEvent(QMouseEvent *event)
{
    m_dragging = false;
    m_dragStart = event->pos();
    KAppLoadingWidget::mouseReleaseEvent(event);
}

#include "moc_KAppLoadingWindow.cpp"
