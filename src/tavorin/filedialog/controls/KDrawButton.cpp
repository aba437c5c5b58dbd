/*
 * Runs a push button through a two-stage life: it is built empty and hidden, then one create
 * operation loads its images, works out its size and hands over to a shared last step that binds
 * it to its parent and shows it. Mouse, key and enable events then drive one state value, and
 * changing it repaints the button and emits a signal. Painting turns that state into a strip
 * frame, a fill and text colours, falling back to the normal frame when the strip is too short.
 * Clicks from mouse and keyboard both go through click(), so one connection made in the
 * constructor reports them all.
 */
#include "KDrawButton.h"

#include "ColorRef.h"

#include <QKeyEvent>
#include <QLayout>
#include <QPainter>

#include <chrono>

using namespace tavorin::filedialog;

namespace {

constexpr char kContext[] = "KDrawButton";
constexpr QRgb kBlack = fromColorRef(0x000000);
constexpr QRgb kWhite = fromColorRef(0xFFFFFF);
constexpr QRgb kDisabledText = fromColorRef(0xBEBEBE);
/// Painting shows no more of a text than this.
constexpr int kLongestText = 48;
/// A pressed button's text moves down by this.
constexpr int kPressedTextShift = 2;
/// The rounded fill of the icon-and-text style, in design pixels.
constexpr int kFillRadius = 2;

} // namespace

KDrawButton::KDrawButton(QWidget *parent)
    : QAbstractButton(parent)
{
    // An explicit hide keeps the button out of sight even when its parent is shown;
    // finishCreation() ends it with show().
    hide();
    // Without tracking, Qt sends moves only while a mouse button is down, and the hover state
    // would not appear.
    setMouseTracking(true);
    // Tab and the dialog's focus order reach it, a click does not: the focus stays where the user was typing.
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_textColors.fill(kBlack);
    m_backgrounds.fill(kWhite);
    // Made first, this connection runs before those that others add to clicked(), so their
    // handlers, and those of command(), already read the new lastClickTime().
    connect(this, &QAbstractButton::clicked, this, [this] {
        m_lastClickTime =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
                .count();
        Q_EMIT command(controlId(this), kClickedCode);
    });
}

KDrawButton::~KDrawButton() = default;

bool KDrawButton::startCreation(const QString &imagePath, const QString &secondImagePath)
{
    if (m_created)
        return false;
    m_image = loadControlImage(imagePath);
    if (!secondImagePath.isEmpty())
        m_secondImage = loadControlImage(secondImagePath);
    // On failure both images are dropped and m_created stays false, so the same button can be
    // tried again with other paths.
    if (m_image.isNull() || (!secondImagePath.isEmpty() && m_secondImage.isNull())) {
        m_image = {};
        m_secondImage = {};
        return false;
    }
    return true;
}

// The last step of each creation. The caller must have set m_style, scale and colours by now,
// since the cursor and fonts are chosen here.
void KDrawButton::finishCreation(const QString &text, const QRect &geometry, QWidget *parent, int id, bool smallFont,
                                 int fontPoints)
{
    bindControl(this, parent, id);
    setText(text);
    setGeometry(geometry);
    // The hit area is in the button's own coordinates, so it starts at 0,0 whatever the position
    // on the parent.
    m_hitRect = QRect(QPoint(), geometry.size());
    m_font = smallFont ? controlFont(kContext, true, scale())
                       : controlFont(kContext, "Microsoft Yahei", FontPoints(fontPoints), scale());
    m_hoverFont = m_font;
    m_hoverFont.setUnderline(true);
    setFont(m_font);
    setCursor(m_style == Style::Text ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // Assigned directly, not through setState(), so creation emits no stateChanged().
    m_state = isEnabled() ? StateNormal : StateDisabled;
    m_created = true;
    show();
}

bool KDrawButton::createImageButton(const QString &text, const QRect &rect, QWidget *parent, int id,
                                    const QString &imagePath, bool sizeFromImage, int frameCount, QRgb background,
                                    const QString &secondImagePath, bool smallFont, int textColorMode)
{
    if (!startCreation(imagePath, secondImagePath))
        return false;
    // At least one frame, because the frame width and the strip icon's width are divided by this
    // count.
    m_frameCount = std::max(1, frameCount);
    m_backgrounds.fill(background);
    QSize size = rect.size();
    if (sizeFromImage) {
        // The strip holds its frames side by side: a design size of 320 x 30 with 4 frames gives
        // 80 x 30, which a scale of 1.5 makes 120 x 45. The rect's position is not scaled.
        const QSize frame = designSize(m_image);
        size = QSize(frame.width() / m_frameCount, frame.height());
    }
    size = QSize(scaledLength(size.width(), scale()), scaledLength(size.height(), scale()));
    if (textColorMode == BlackText)
        m_textColors.fill(kBlack);
    else if (textColorMode == WhiteText)
        m_textColors.fill(kWhite);
    finishCreation(text, QRect(rect.topLeft(), size), parent, id, smallFont, int(FontPoints::Normal));
    return true;
}

bool KDrawButton::createTextButton(const QString &text, const QRect &rect, QWidget *parent, int id, int frameCount,
                                   QRgb normalBackground, QRgb pressedBackground, QRgb hoverBackground, bool smallFont,
                                   int fontSizeMode, QRgb normalText, QRgb pressedText)
{
    if (m_created)
        return false;
    m_style = Style::Text;
    m_frameCount = std::max(1, frameCount);
    // Indexed by state in the order normal, pressed, hover, disabled, which differs from the order
    // of the parameters of setTextColors().
    m_backgrounds = {normalBackground, pressedBackground, hoverBackground, normalBackground};
    m_textColors = {normalText, pressedText, normalText, normalText};
    const QSize size(scaledLength(rect.width(), scale()), scaledLength(rect.height(), scale()));
    // The large font needs scaling to be on; an unscaled button gets the normal one even when
    // asked for the large.
    const FontPoints points = m_scaled && fontSizeMode == LargeFontSize ? FontPoints::Large : FontPoints::Normal;
    finishCreation(text, QRect(rect.topLeft(), size), parent, id, smallFont, int(points));
    return true;
}

bool KDrawButton::createBrowseButton(QAbstractButton *button, const QString &imagePath, bool sizeFromImage,
                                     int frameCount, QRgb background, const QString &secondImagePath, bool smallFont,
                                     int textColorMode)
{
    if (!button
        || !createImageButton(button->text(), button->geometry(), button->parentWidget(), controlId(button), imagePath,
                              sizeFromImage, frameCount, background, secondImagePath, smallFont, textColorMode))
        return false;
    // createImageButton() has scaled the size, but the replaced button's geometry already is the
    // final one, so it is put back and the hit area follows.
    if (!sizeFromImage)
        resize(button->size());
    m_hitRect = QRect(QPoint(), size());
    // replaceWidget() hands the old layout item to the caller, who must delete it; it is null when
    // the layout does not hold the button, and deleting null does nothing.
    if (QLayout *layout = button->parentWidget() ? button->parentWidget()->layout() : nullptr)
        delete layout->replaceWidget(button, this);
    button->hide();
    // The hidden button stays alive and gets each click, so handlers connected to it still run.
    // click() does nothing on a disabled button, so its own enabled state still counts.
    connect(this, &QAbstractButton::clicked, button, &QAbstractButton::click);
    return true;
}

// Only stores the values. Size and fonts are fixed at creation, while painting reads the scale
// each time.
void KDrawButton::setScale(bool scaled, double scale)
{
    m_scaled = scaled;
    m_scale = scale;
}

void KDrawButton::setTextColors(QRgb normal, QRgb hover, QRgb pressed, QRgb disabled)
{
    m_textColors = {normal, pressed, hover, disabled};
    update();
}

void KDrawButton::setStateImages(const QString &normal, const QString &hover, const QString &pressed,
                                 const QString &disabled, int leftMargin, int gap)
{
    m_stateIcons = {loadControlImage(normal), loadControlImage(pressed), loadControlImage(hover),
                    loadControlImage(disabled)};
    m_iconMargin = leftMargin;
    m_iconGap = gap;
    m_style = Style::IconText;
    setCursor(Qt::ArrowCursor);
    update();
}

void KDrawButton::setIcon(const QString &stripPath, int leftMargin, int gap)
{
    m_iconStrip = loadControlImage(stripPath);
    m_iconMargin = leftMargin;
    m_iconGap = gap;
    m_style = Style::IconText;
    setCursor(Qt::ArrowCursor);
    update();
}

void KDrawButton::setTextLeft(int inset)
{
    m_textLeft = inset;
    update();
}

bool KDrawButton::setAlternateImage(bool alternate)
{
    if (m_secondImage.isNull())
        return false;
    m_useSecondImage = alternate;
    update();
    return true;
}

// m_state is left alone, so ending the hold brings back the look from before. The keyboard still
// clicks a held button.
void KDrawButton::setHeld(bool held)
{
    m_held = held;
    update();
}

void KDrawButton::setArrowKeysClick(bool click)
{
    m_arrowKeysClick = click;
}

void KDrawButton::setState(ControlState state)
{
    if (state == m_state)
        return;
    m_state = state;
    update();
    Q_EMIT stateChanged(state);
}

QSize KDrawButton::sizeHint() const
{
    return m_created ? m_hitRect.size() : QSize();
}

// Disabled wins over held, and held over the mouse. A state beyond the strip shows the normal
// frame: with 3 frames, disabled (index 3) becomes normal (index 0).
int KDrawButton::effectiveState() const
{
    int state = m_held ? int(StatePressed) : int(m_state);
    if (!isEnabled())
        state = StateDisabled;
    return state < m_frameCount ? state : int(StateNormal);
}

void KDrawButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || m_held)
        return;
    if (m_hitRect.contains(event->pos()))
        setState(StatePressed);
    update();
}

void KDrawButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || m_held)
        return;
    if (m_state == StatePressed) {
        const bool inside = m_hitRect.contains(event->pos());
        m_tracking = inside;
        // The state settles before click(), so a handler that disables the button leaves it in the
        // disabled look instead of having it overwritten by hover.
        setState(inside ? StateHover : StateNormal);
        if (inside)
            click();
    }
    update();
}

void KDrawButton::mouseMoveEvent(QMouseEvent *event)
{
    if (m_held)
        return;
    if (m_hitRect.contains(event->pos())) {
        m_tracking = true;
        if (m_state != StatePressed)
            setState(StateHover);
    } else if (m_state != StateNormal) {
        // This is what cancels a press: coming back inside gives hover, not pressed, and the
        // release then finds no pressed state to click.
        setState(StateNormal);
    }
    update();
}

void KDrawButton::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double click is a press of its own, so that a double click gives two clicks.
    mousePressEvent(event);
}

void KDrawButton::leaveEvent(QEvent *event)
{
    QAbstractButton::leaveEvent(event);
    // A disabled widget still hears of the mouse leaving.
    if (m_held || !isEnabled())
        return;
    m_tracking = false;
    setState(StateNormal);
    update();
}

void KDrawButton::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (key == Qt::Key_Space || (m_arrowKeysClick && (key == Qt::Key_Up || key == Qt::Key_Down))) {
        click();
        update();
        return;
    }
    // Enter, Escape and the rest are the dialog's.
    QWidget::keyPressEvent(event);
}

void KDrawButton::keyReleaseEvent(QKeyEvent *event)
{
    // Space has already clicked on the press, so its release is swallowed here and does not travel
    // on to the dialog.
    if (event->key() == Qt::Key_Space)
        return;
    QWidget::keyReleaseEvent(event);
}

void KDrawButton::changeEvent(QEvent *event)
{
    QAbstractButton::changeEvent(event);
    // Before creation the change is ignored, as finishCreation() reads isEnabled() itself.
    if (event->type() == QEvent::EnabledChange && m_created) {
        m_tracking = false;
        setState(isEnabled() ? StateNormal : StateDisabled);
    }
}

void KDrawButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int state = effectiveState();
    // This style skips the square fill below, so the corners outside its rounded fill stay
    // unpainted.
    if (m_style == Style::IconText) {
        paintIconText(painter, state);
        // Tab reaches these buttons too, and the user must see where it is.
        if (isEnabled() && hasFocus())
            drawFocusDots(painter, rect());
        return;
    }
    painter.fillRect(rect(), QColor(m_backgrounds[StateNormal]));
    if (m_style == Style::Image)
        paintImage(painter, state);
    if (isEnabled() && hasFocus())
        drawFocusDots(painter, rect());
    paintText(painter);
}

void KDrawButton::paintImage(QPainter &painter, int state)
{
    // Both strips are cut by the same frame count, so a second strip needs as many frames as the
    // first.
    drawStripFrame(painter, rect(), m_useSecondImage ? m_secondImage : m_image, m_frameCount, state);
}

void KDrawButton::paintIconText(QPainter &painter, int state)
{
    fillRoundRect(painter, rect(), scaledLength(kFillRadius, scale()), m_backgrounds[state]);

    QImage icon = m_stateIcons[m_state].isNull() ? m_stateIcons[StateNormal] : m_stateIcons[m_state];
    QSize iconSize = designSize(icon);
    QRect source = icon.rect();
    // A strip, when set, takes the place of the separate state icons.
    if (!m_iconStrip.isNull()) {
        icon = m_iconStrip;
        source = stripFrame(m_iconStrip, m_frameCount, state);
        iconSize = QSize(designSize(m_iconStrip).width() / m_frameCount, designSize(m_iconStrip).height());
    }
    const QSize shown(scaledLength(iconSize.width(), scale()), scaledLength(iconSize.height(), scale()));
    const QRect target(scaledLength(m_iconMargin, scale()), (height() - shown.height()) / 2, shown.width(),
                       shown.height());
    if (!icon.isNull()) {
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, icon, source);
        painter.restore();
    }

    // QRect::right() is the last pixel inside, hence the 1: margin 10, icon width 16 and gap 6
    // start the text at 25 + 1 + 6 = 32.
    const QRect textRect(QPoint(target.right() + 1 + scaledLength(m_iconGap, scale()), 0), rect().bottomRight());
    painter.setFont(m_font);
    painter.setPen(QColor(m_textColors[state]));
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text().left(kLongestText));
}

void KDrawButton::paintText(QPainter &painter)
{
    QRect area = rect();
    if (m_state == StatePressed)
        area.translate(0, kPressedTextShift);
    QRgb color = m_textColors[m_state];
    // A disabled image button uses this fixed grey whatever setTextColors() was given.
    if (m_style == Style::Image && !isEnabled())
        color = kDisabledText;
    painter.setFont(m_style == Style::Text && m_tracking ? m_hoverFont : m_font);
    painter.setPen(QColor(color));
    TextPlacement placement = TextPlacement::Centred;
    if (m_textLeft != -1) {
        area.setLeft(area.left() + scaledLength(m_textLeft, scale()));
        placement = TextPlacement::Left;
    }
    drawControlText(painter, area, text().left(kLongestText), placement);
}
