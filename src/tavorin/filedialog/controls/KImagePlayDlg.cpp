/*
 * Plays a decoded animation in a frameless window while its owner is disabled. play() goes through
 * create(), which loads the images once, and then startAnimation(), which shows the window and the
 * current frame. Each frame starts a single-shot timer for its own delay, whose end shows the next
 * frame, so the chain runs until stop() breaks it. Cancel, Esc and the auto-stop timer all lead to
 * stop(), which leaves the current frame in place for the next play.
 */
#include "KImagePlayDlg.h"

#include "ColorRef.h"
#include "DrawControl.h"

#include <tavorin/platform/Compositor.h>

#include <QImageReader>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

using namespace tavorin::filedialog;

namespace {

constexpr char kContext[] = "KImagePlayDlg";
/// Below this a frame delay counts as unset.
constexpr int kShortestDelay = 5;
constexpr int kUnsetDelayInterval = 100;
constexpr auto kNormalPoints = FontPoints{15};
constexpr int kAnimationLeft = 20;
constexpr int kTextGap = 20;
constexpr int kTextRightMargin = 10;
// The Cancel area reaches from these design lengths before the right and bottom edges to fixed insets.
constexpr int kCancelWidth = 60;
constexpr int kCancelHeight = 40;
constexpr int kCancelRightInset = 13;
constexpr int kCancelBottomInset = 12;
/// The texts are blended in at half strength.
constexpr double kTextOpacity = 128.0 / 255.0;
constexpr QRgb kTextColor = fromColorRef(0x000000);
constexpr QRgb kWindowColor = fromColorRef(0xFFFFFF);

} // namespace

namespace tavorin::filedialog {

// Delays of 0 and 4 give 100, and 5 stays 5. Without the floor, a delay of 0 would make the frame
// timer fire again at once.
int frameInterval(int delayMs)
{
    return delayMs < kShortestDelay ? kUnsetDelayInterval : delayMs;
}

} // namespace tavorin::filedialog

KImagePlayDlg::KImagePlayDlg(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint)
{
    // Single shot, because frames differ in their delays: showFrame() starts it anew for each.
    m_frameTimer.setSingleShot(true);
    m_frameTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_frameTimer, &QTimer::timeout, this, &KImagePlayDlg::nextFrame);
    m_autoStopTimer.setSingleShot(true);
    connect(&m_autoStopTimer, &QTimer::timeout, this, &KImagePlayDlg::stop);
    setFocusPolicy(Qt::StrongFocus);
    // Moves without a pressed button have to arrive too, as mouseMoveEvent() sets the cursor over
    // the Cancel area.
    setMouseTracking(true);
    QPalette colors = palette();
    colors.setColor(QPalette::Window, QColor(kWindowColor));
    setPalette(colors);
}

// A hidden window has nothing to undo, since stop() has enabled the owner already. m_owner is a
// QPointer and is null when the owner went first.
KImagePlayDlg::~KImagePlayDlg()
{
    if (m_owner && isVisible())
        m_owner->setEnabled(true);
}

int KImagePlayDlg::play(const QString &gifPath, const QString &backgroundPath, const QString &text, const QRect &target,
                        bool centre, QWidget *owner, bool smallFont, bool scaled, double scale)
{
    // Stored before create(), which returns at once when the window exists: a later call can thus
    // give a new place, while its images, text, owner and scale are ignored.
    m_centre = centre;
    m_target = target;
    if (!create(gifPath, backgroundPath, text, target, centre, owner, smallFont, scaled, scale))
        return NotCreated;
    // Only after create() has succeeded, so that a failed load leaves the owner enabled.
    if (m_owner)
        m_owner->setEnabled(false);
    startAnimation();
    activateWindow();
    setFocus();
    return Playing;
}

bool KImagePlayDlg::create(const QString &gifPath, const QString &backgroundPath, const QString &text,
                           const QRect &target, bool centre, QWidget *owner, bool smallFont, bool scaled, double scale)
{
    if (m_created)
        return true;
    QImageReader reader(gifPath);
    std::vector<QImage> frames;
    std::vector<int> delays;
    // read() gives a null image at the end or on an error, so the frames before a damaged one are
    // kept. A format without animation leaves the loop after its single frame.
    for (QImage frame = reader.read(); !frame.isNull(); frame = reader.read()) {
        frames.push_back(frame);
        delays.push_back(std::max(0, reader.nextImageDelay()));
        if (!reader.supportsAnimation())
            break;
    }
    const QImage background = loadControlImage(backgroundPath);
    if (frames.empty() || background.isNull())
        return false;

    // From here on nothing can fail; the members were untouched until both images had loaded.
    m_frames = std::move(frames);
    m_delays = std::move(delays);
    m_background = background;
    m_text = text;
    m_target = target;
    m_centre = centre;
    m_owner = owner;
    m_scaled = scaled;
    m_scale = scale;
    m_frame = 0;
    m_font = smallFont ? controlFont(kContext, "Default Font", FontPoints::SmallPopup, this->scale())
                       : controlFont(kContext, "Microsoft Yahei", kNormalPoints, this->scale());
    // With a compositor the background's own transparency shows; without one the window is white under it.
    const bool translucent = tavorin::platform::hasCompositor();
    // Set before winId() below creates the native window, which has to be made with transparency.
    setAttribute(Qt::WA_TranslucentBackground, translucent);
    setAutoFillBackground(!translucent);
    setFixedSize(scaledSize(m_background));
    if (owner) {
        // Forces the native window into being; until then windowHandle() is null.
        winId();
        windowHandle()->setTransientParent(owner->window()->windowHandle());
    }
    m_created = true;
    place();
    return true;
}

bool KImagePlayDlg::startAnimation()
{
    if (!m_created)
        return false;
    // Placed only while hidden, so a second play() does not pull a window that the user has
    // dragged back to its target.
    if (!isVisible()) {
        place();
        show();
    }
    showFrame(m_frame);
    return true;
}

void KImagePlayDlg::stop()
{
    if (!m_created)
        return;
    m_frameTimer.stop();
    // Otherwise a time left over from this run could stop the next one.
    m_autoStopTimer.stop();
    m_dragging = false;
    // Enabled before the window hides, so that the owner can take the activation back.
    if (m_owner)
        m_owner->setEnabled(true);
    hide();
}

void KImagePlayDlg::setNotifyOwner(bool notify)
{
    m_notifyOwner = notify;
}

// The time runs from this call, not from play(), and a further call starts it over. If it ends
// before create(), stop() does nothing.
void KImagePlayDlg::setAutoStop(int ms)
{
    m_autoStopTimer.start(ms);
}

// Left and top follow the scale, the two insets do not. A window of 300 x 100 at scale 1 gives x
// from 240 to 286 and y from 60 to 87, both ends included, hence the - 1.
QRect KImagePlayDlg::cancelRect() const
{
    const int left = width() - scaledLength(kCancelWidth, scale());
    const int top = height() - scaledLength(kCancelHeight, scale());
    return {QPoint(left, top), QPoint(width() - kCancelRightInset - 1, height() - kCancelBottomInset - 1)};
}

QSize KImagePlayDlg::scaledSize(const QImage &image) const
{
    const QSize size = designSize(image);
    return {scaledLength(size.width(), scale()), scaledLength(size.height(), scale())};
}

void KImagePlayDlg::showFrame(int index)
{
    m_frame = index;
    update();
    m_frameTimer.start(frameInterval(m_delays[m_frame]));
}

void KImagePlayDlg::nextFrame()
{
    // Wraps round: of three frames, 2 is followed by 0; a single frame follows itself.
    showFrame((m_frame + 1) % static_cast<int>(m_frames.size()));
}

void KImagePlayDlg::place()
{
    QPoint position = m_target.topLeft();
    if (m_centre) {
        const QSize size = scaledSize(m_background);
        // A target of 800 x 600 at (100, 100) puts a window of 300 x 100 at (350, 350).
        position += QPoint((m_target.width() - size.width()) / 2, (m_target.height() - size.height()) / 2);
    }
    move(position);
}

void KImagePlayDlg::closeByUser()
{
    // The owner is enabled before the signal reaches it. The auto-stop timer calls stop() directly
    // and so emits nothing.
    stop();
    if (m_notifyOwner)
        Q_EMIT closedByUser();
}

void KImagePlayDlg::paintEvent(QPaintEvent *)
{
    if (!m_created)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect(), m_background);

    const QImage &frame = m_frames[m_frame];
    const QSize frameSize = scaledSize(frame);
    painter.drawImage(QRect(QPoint(kAnimationLeft, (height() - frameSize.height()) / 2), frameSize), frame);

    painter.setFont(m_font);
    painter.setPen(QColor(kTextColor));
    // Set after both images are drawn, so only the texts are blended.
    painter.setOpacity(kTextOpacity);
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    if (!m_text.isEmpty()) {
        const int left = frameSize.width() + kTextGap;
        const QRect area(QPoint(left, 0), QPoint(width() - kTextRightMargin - 1, height() - 1));
        painter.drawText(area, flags, QFontMetrics(m_font).elidedText(m_text, Qt::ElideRight, area.width()));
    }
    // A translation a little wider than the area may reach into the inset: a shortened "Cancel" would not read.
    painter.drawText(cancelRect(), flags | Qt::TextDontClip, tr("Cancel"));
}

void KImagePlayDlg::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (cancelRect().contains(event->pos())) {
        closeByUser();
        return;
    }
    m_dragging = true;
    // The pointer's distance from the window's corner; subtracting it in each move keeps the same
    // point under the pointer.
    m_dragOffset = event->globalPos() - pos();
}

void KImagePlayDlg::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging) {
        move(event->globalPos() - m_dragOffset);
        return;
    }
    setCursor(cancelRect().contains(event->pos()) ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void KImagePlayDlg::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_dragging = false;
}

void KImagePlayDlg::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        closeByUser();
        return;
    }
    QWidget::keyPressEvent(event);
}
