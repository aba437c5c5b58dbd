#include "KCefLoadingProgressDlg.h"

#include "KCefLoadingProgressDlgBase_p.h"

#include <tavorin/liteui/KLiteStyle.h>
#include <tavorin/liteui/WindowDrag_p.h>
#include <tavorin/liteui/dialogs/TranslucentWindow_p.h>
#include <tavorin/liteui/shadow/KLiteShadowBorder.h>
#include <tavorin/skin/resources/KLiteUiRes_p.h>
#include <tavorin/webview/cef/KxCefPluginState.h>

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QStackedLayout>
#include <QTimer>

namespace {

constexpr QSize kDialogSize(380, 370);
constexpr int kShadowThickness = 10;
constexpr int kShadowRadius = 4;
constexpr int kWaitSeconds = 180;

// The bar counts in thousandths of a percent, so that slow downloads still move it.
constexpr int kBarMaximum = 100000;
constexpr int kFakeTarget = 95000;
constexpr int kFakeMilliseconds = 150000;
constexpr int kTrueMilliseconds = 1000;
constexpr int kAcceptDelayMilliseconds = 1500;

constexpr char kProgressProperty[] = "loadProgress";

} // namespace

KCefLoadingProgressDlg::KCefLoadingProgressDlg(QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint)
    , m_content((KLiteUiRes::ensure(), new KCefLoadingProgressDlgBase(this)))
    , m_animation(new QPropertyAnimation(m_content, kProgressProperty, this))
    , m_style(new KLiteStyle(nullptr))
    , m_shadow(new KLiteShadowBorder(this, this, false, kShadowThickness))
    , m_drag(std::make_unique<tavorin::liteui::WindowDrag>(this))
{
    setFixedSize(KLiteStyle::dpiScaledSize(kDialogSize));
    m_style->setParent(this);
    m_shadow->setStyle(m_style);
    m_shadow->setRadius(static_cast<int>(KLiteStyle::dpiScaled(kShadowRadius)));
    // Where no compositor runs the shadow is an outline, the only edge of the white dialog.
    m_shadow->setOutlineWithoutCompositor(true);
    setAttribute(Qt::WA_TranslucentBackground);

    auto *layout = new QStackedLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(m_content);
    m_content->setLoadFailed(false);
    setWindowTitle(m_content->statusText());
    m_content->progressBar()->setMaximum(kBarMaximum);

    connect(m_content, &KCefLoadingProgressDlgBase::reloadBtnClicked, this,
            &KCefLoadingProgressDlg::onReloadBtnClicked);
    connect(m_content, &KCefLoadingProgressDlgBase::closeBtnClicked, this, &QWidget::close);

    startFakeAnime();
    initPluginState();
}

KCefLoadingProgressDlg::~KCefLoadingProgressDlg()
{
    // The shadow draws with the style, so it goes first.
    delete m_shadow;
}

void KCefLoadingProgressDlg::initPluginState()
{
    delete m_pluginState;
    m_pluginState = new KxCefPluginState(this, kWaitSeconds);
    connect(m_pluginState, &KxCefPluginState::loaded, this, &KCefLoadingProgressDlg::onPluginLoaded);
    connect(m_pluginState, &KxCefPluginState::loadProgress, this, &KCefLoadingProgressDlg::onPluginLoadingProgress);
}

void KCefLoadingProgressDlg::startFakeAnime()
{
    m_animation->stop();
    m_animation->setStartValue(0);
    m_animation->setEndValue(kFakeTarget);
    m_animation->setDuration(kFakeMilliseconds);
    m_animation->start();
}

void KCefLoadingProgressDlg::startTrueAnime(int target)
{
    m_animation->stop();
    m_animation->setStartValue(m_content->loadProgress());
    m_animation->setEndValue(target);
    m_animation->setDuration(kTrueMilliseconds);
    m_animation->start();
}

void KCefLoadingProgressDlg::onPluginLoadingProgress(long long total, long long done)
{
    if (total <= 0)
        return;
    m_animation->stop();
    const int target = static_cast<int>(double(done) / double(total) * kBarMaximum);
    // The bar never goes back, not even below what the fake progress has shown.
    if (target > m_content->loadProgress())
        startTrueAnime(target);
}

void KCefLoadingProgressDlg::onPluginLoaded(bool ok)
{
    if (ok) {
        finishLoading();
        return;
    }
    m_animation->stop();
    m_content->setLoadFailed(true);
    setWindowTitle(m_content->statusText());
}

void KCefLoadingProgressDlg::finishLoading()
{
    m_done = true;
    startTrueAnime(kBarMaximum);
    QTimer::singleShot(kAcceptDelayMilliseconds, this, [this] {
        if (isVisible())
            accept();
    });
}

void KCefLoadingProgressDlg::onReloadBtnClicked()
{
    m_content->setLoadFailed(false);
    setWindowTitle(m_content->statusText());
    if (KxCefPluginState(nullptr, 0).state() == KxCefPluginState::Loaded) {
        finishLoading();
        return;
    }
    initPluginState();
    startFakeAnime();
}

void KCefLoadingProgressDlg::closeEvent(QCloseEvent *event)
{
    // QDialog's own handling would reject: after success the caller is to see the modules as ready.
    if (m_done)
        accept();
    else
        reject();
    event->accept();
}

void KCefLoadingProgressDlg::mousePressEvent(QMouseEvent *event)
{
    // By the press's own position: one of the screen goes through where Qt believes the window to be, which the window
    // manager may not have told it yet.
    if (event->button() == Qt::LeftButton && m_content->isTitleBarAt(m_content->mapFrom(this, event->pos())))
        m_drag->begin({}, event->globalPos());
    else
        QDialog::mousePressEvent(event);
}

void KCefLoadingProgressDlg::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_drag->follow(event))
        QDialog::mouseMoveEvent(event);
}

void KCefLoadingProgressDlg::mouseReleaseEvent(QMouseEvent *event)
{
    m_drag->end();
    QDialog::mouseReleaseEvent(event);
}

void KCefLoadingProgressDlg::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    tavorin::liteui::fillCutWindow(&painter, this, Qt::white);
}

void KCefLoadingProgressDlg::showEvent(QShowEvent *event)
{
    // Without a compositor the rounded corners would show black.
    tavorin::liteui::fitTranslucentWindow(this, rect(), static_cast<int>(KLiteStyle::dpiScaled(kShadowRadius)));
    QDialog::showEvent(event);
    // Without an owner the dialog could open behind the window that asked for it.
    if (!parentWidget()) {
        raise();
        activateWindow();
    }
}

#include "moc_KCefLoadingProgressDlg.cpp"
