/*
 * Builds, lays out and paints a frame that holds a text edit and two image buttons, and turns keys
 * and clicks into the one signal command(). create() makes the buttons first and the edit after
 * them, and gives up whole when a button fails. layOut() places the parts again after a resize or
 * a change of the clear button. The frame's colour is not stored: each paint works it out from
 * focus and hover, so the handlers call update() when these change.
 */
#include <tavorin/filedialog/search/KSearchCtrl_p.h>

#include <tavorin/filedialog/controls/ColorRef.h>
#include <tavorin/filedialog/controls/ControlId.h>
#include <tavorin/filedialog/controls/DrawControl.h>
#include <tavorin/filedialog/controls/KDrawButton.h>

#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QTimer>

using namespace tavorin::filedialog;

namespace {

constexpr char kContext[] = "KSearchCtrl";

constexpr int kTextLimit = 100;
/// The edit shows this long after the box is made.
constexpr int kEditDelayMs = 1000;
constexpr int kButtonFrames = 3;

// Design lengths.
constexpr int kButtonSize = 24;
constexpr int kEditLeft = 5;
constexpr int kFrameRadius = 2;

constexpr QRgb kWhite = fromColorRef(0xFFFFFF);
constexpr QRgb kBlack = fromColorRef(0x000000);
constexpr QRgb kNormalFrame = fromColorRef(0xCECECE);
constexpr QRgb kHoverFrame = fromColorRef(0xED9C6B);
constexpr QRgb kFocusedFrame = fromColorRef(0xCD7733);

bool isEnterKey(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

// A hidden button does not count, whatever state it holds: the clear button is hidden by its own
// click, while the mouse is still on it, and must not keep the frame in the hover colour.
bool isActive(const KDrawButton *button)
{
    return button && button->isVisible() && (button->state() == StateHover || button->state() == StatePressed);
}

} // namespace

KSearchCtrl::KSearchCtrl()
    : m_background(kWhite)
    , m_normalFrame(kNormalFrame)
    , m_hoverFrame(kHoverFrame)
    , m_focusedFrame(kFocusedFrame)
{
}

KSearchCtrl::~KSearchCtrl() = default;

// Ignored once the box exists, because the font and the buttons are made for the scale in create()
// and not made again.
void KSearchCtrl::setScale(double scale)
{
    if (!m_created)
        m_scale = scale;
}

KDrawButton *KSearchCtrl::makeButton(int id, const QString &image, QRgb background)
{
    auto *button = new KDrawButton;
    const int size = scaledLength(kButtonSize, m_scale);
    if (!button->createImageButton({}, QRect(0, 0, size, size), this, id, image, false, kButtonFrames, background)) {
        delete button;
        return nullptr;
    }
    // The edit keeps the focus while the buttons are clicked.
    button->setFocusPolicy(Qt::NoFocus);
    connect(button, &KDrawButton::stateChanged, this, qOverload<>(&QWidget::update));
    return button;
}

bool KSearchCtrl::create(const QRect &rect, QWidget *parent, int id, const QString &searchImage,
                         const QString &clearImage, QRgb background)
{
    if (m_created)
        return false;
    m_background = background;
    m_searchButton = makeButton(SearchButton, searchImage, background);
    m_clearButton = makeButton(ClearSearchButton, clearImage, background);
    // One button alone is not kept: both go, and deleting the null one does nothing. m_created
    // stays false, so create() can be called again.
    if (!m_searchButton || !m_clearButton) {
        delete m_searchButton;
        delete m_clearButton;
        m_searchButton = m_clearButton = nullptr;
        return false;
    }
    m_created = true;
    m_searchButton->setToolTip(plainToolTip(tr("Search")));
    m_clearButton->setToolTip(plainToolTip(tr("Clear")));
    m_clearButton->hide();
    connect(m_searchButton, &KDrawButton::clicked, this, &KSearchCtrl::askForSearch);
    connect(m_clearButton, &KDrawButton::clicked, this, &KSearchCtrl::clear);

    m_edit = new QLineEdit;
    bindControl(m_edit, this, SearchBox);
    m_edit->setFrame(false);
    m_edit->setMaxLength(kTextLimit);
    m_edit->setFont(controlFont(kContext, "Arial", FontPoints::Arial, m_scale));
    m_edit->installEventFilter(this);
    m_edit->hide();
    setTextColor(kBlack);
    // The edit is the timer's context object, so the call is dropped if the edit is destroyed
    // within the second.
    QTimer::singleShot(kEditDelayMs, m_edit, [this] {
        m_edit->show();
        layOut();
    });

    setFocusPolicy(Qt::ClickFocus);
    bindControl(this, parent, id);
    setGeometry(rect);
    // A widget that is not shown gets its resize event only when it is shown, so the parts are
    // placed here directly.
    layOut();
    return true;
}

void KSearchCtrl::setBorderColors(QRgb normal, QRgb hover, QRgb focused)
{
    m_normalFrame = normal;
    m_hoverFrame = hover;
    m_focusedFrame = focused;
    update();
}

// Does nothing before create(), which sets black itself, so another colour has to be set after it.
void KSearchCtrl::setTextColor(QRgb color)
{
    if (!m_edit)
        return;
    // The edit keeps its look while the dialog is disabled under a wait.
    QPalette colors = m_edit->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        colors.setColor(group, QPalette::Base, QColor(m_background));
        colors.setColor(group, QPalette::Text, QColor(color));
    }
    m_edit->setPalette(colors);
}

QString KSearchCtrl::text() const
{
    return m_edit ? m_edit->text() : QString();
}

// isHidden() tells what was asked for the button itself. isVisible() would also be false while the
// box or the dialog is hidden, and layOut() would then give the button's place to the edit.
bool KSearchCtrl::isClearButtonShown() const
{
    return m_clearButton && !m_clearButton->isHidden();
}

void KSearchCtrl::showClearButton(bool show)
{
    if (!m_clearButton || show == isClearButtonShown())
        return;
    m_clearButton->setVisible(show);
    layOut();
}

QRgb KSearchCtrl::frameColor() const
{
    if (m_edit && m_edit->hasFocus())
        return m_focusedFrame;
    if (m_hover || isActive(m_searchButton) || isActive(m_clearButton))
        return m_hoverFrame;
    return m_normalFrame;
}

void KSearchCtrl::layOut()
{
    if (!m_created)
        return;
    // The buttons sit in the square at the right end, the clear button left of the search button.
    const int side = height();
    const int button = scaledLength(kButtonSize, m_scale);
    // With a box of 300 by 32, buttons of 24 and a left margin of 5, the inset is 4 and the search
    // button starts at 300 - 32 + 4 = 272. The edit ends at 268 and is 263 wide. With the clear
    // button, which starts at 272 - 24 = 248, it ends there and is 243 wide.
    const int inset = (side - button) / 2;
    m_searchButton->setGeometry(width() - side + inset, inset, button, button);
    int editRight = width() - side;
    if (isClearButtonShown()) {
        m_clearButton->setGeometry(m_searchButton->x() - button, inset, button, button);
        editRight = m_clearButton->x();
    }
    const int left = scaledLength(kEditLeft, m_scale);
    const int lineHeight = m_edit->fontMetrics().height();
    m_edit->setGeometry(left, (side - lineHeight) / 2, editRight - left, lineHeight);
    update();
}

void KSearchCtrl::askForSearch()
{
    if (text().isEmpty())
        return;
    Q_EMIT command(SearchButton);
    showClearButton(true);
}

void KSearchCtrl::clear()
{
    // The signal goes out while the edit still holds its text, so a directly connected slot can
    // still read it.
    Q_EMIT command(ClearSearchButton);
    if (m_edit)
        m_edit->clear();
    showClearButton(false);
}

bool KSearchCtrl::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edit) {
        switch (event->type()) {
        case QEvent::KeyPress:
            if (isEnterKey(static_cast<QKeyEvent *>(event))) {
                // Enter ends here even when the edit is empty: returning true keeps it from the
                // edit and from a dialog's default button.
                askForSearch();
                return true;
            }
            break;
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            // The edit has the focus but this widget draws the frame. update() only schedules the
            // painting, which then sees the new focus.
            update();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void KSearchCtrl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(m_background));
    frameRoundRect(painter, rect(), scaledLength(kFrameRadius, m_scale), frameColor());
}

void KSearchCtrl::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layOut();
}

void KSearchCtrl::keyPressEvent(QKeyEvent *event)
{
    // Space on the box asks even when the edit is empty; the search page then finds nothing to search for.
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
        // Unlike askForSearch(), this leaves the clear button as it is.
        Q_EMIT command(SearchButton);
        return;
    }
    QWidget::keyPressEvent(event);
}

void KSearchCtrl::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    // While the edit is still hidden, the box keeps the focus, and Space reaches keyPressEvent().
    if (m_edit && m_edit->isVisible())
        m_edit->setFocus(event->reason());
    update();
}

void KSearchCtrl::enterEvent(QEvent *event)
{
    m_hover = true;
    update();
    QWidget::enterEvent(event);
}

void KSearchCtrl::leaveEvent(QEvent *event)
{
    m_hover = false;
    update();
    QWidget::leaveEvent(event);
}

void KSearchCtrl::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange)
        update();
    QWidget::changeEvent(event);
}
