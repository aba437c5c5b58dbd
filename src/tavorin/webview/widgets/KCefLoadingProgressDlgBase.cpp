/*
 * Builds the white, rounded contents of the loading dialog: a title bar, a status line, a ring
 * that shows progress, and a stack with one page for waiting and one for failure. setLoadFailed()
 * switches text, colours and page together, and the current page is the only record of that state.
 * Progress arrives through the loadProgress property, goes straight into the bar's value and
 * becomes an arc when the bar paints. The status stays empty until setLoadFailed() is first
 * called, so an owner calls it before reading statusText(). Button clicks leave as signals, and
 * the owner decides what they do.
 */
#include "KCefLoadingProgressDlgBase_p.h"

#include <tavorin/liteui/KLiteStyle.h>
#include <tavorin/liteui/widgets/CloseButton.h>

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSpacerItem>
#include <QStackedWidget>

namespace {

// Lengths at 96 dpi.
constexpr int kTitleBarHeight = 36;
constexpr QMargins kTitleBarMargins(0, 8, 8, 0);
constexpr int kCloseButtonSide = 24;
constexpr int kStatusHeight = 28;
constexpr int kStatusToBar = 34;
constexpr int kBarSide = 165;
constexpr int kBarLineWidth = 4;
// Qt counts degrees counter-clockwise from three o'clock, so -140 lies at the lower left. The span
// of -260 runs clockwise to -400, which is -40 at the lower right, and leaves a gap of 100 degrees
// at the bottom.
constexpr int kBarStartAngle = -140;
constexpr int kBarSpanAngle = -260;
constexpr QMargins kLoadingPageMargins(0, 36, 0, 20);
constexpr int kNoteHeight = 20;
constexpr int kNoteToButton = 24;
constexpr QSize kReloadButtonSize(100, 32);
constexpr int kBottomSpace = 36;
constexpr int kCornerRadius = 4;

constexpr double kStatusPoints = 16.5;
constexpr double kPercentPoints = 30;
constexpr double kNotePoints = 10;
constexpr double kButtonPoints = 10.5;
constexpr char kFontFamily[] = "SimHei";

constexpr char kStatusColor[] = "#333333";
constexpr char kFailedStatusColor[] = "#EB5E5E";
constexpr char kNoteColor[] = "#666666";
constexpr char kPercentColor[] = "#333333";
// An alpha of 51 out of 255 is a fifth, which keeps the ring a pale track under the opaque
// progress arc.
const QColor kRingColor(91, 135, 234, 51);
const QColor kProgressColor(65, 127, 249, 255);
const QColor kFailedRingColor(235, 94, 94, 51);
const QColor kFailedProgressColor(229, 80, 89, 255);

// QPainter::drawArc() takes its angles in sixteenths of a degree.
constexpr int kDegree = 16;
constexpr int kPercent = 100;

// Cuts the fraction off rather than rounding: a scaled length of 42.5 becomes 42.
int scaled(double length)
{
    return static_cast<int>(KLiteStyle::dpiScaled(length));
}

QFont fontOf(double points)
{
    QFont font(kFontFamily);
    font.setPointSizeF(points);
    return font;
}

QLabel *note(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(fontOf(kNotePoints));
    label->setStyleSheet(QStringLiteral("color: %1").arg(kNoteColor));
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumHeight(scaled(kNoteHeight));
    // Fonts other than the one that the texts were written for may need a second line.
    label->setWordWrap(true);
    return label;
}

/// Space that gives way where another font makes the texts taller. The two such spaces share the loss, so that the
/// reload button never sits on the dialog's edge.
QSpacerItem *shrinkableSpace(int height)
{
    // Preferred lets the layout go below this height, which the fixed space of addSpacing() would
    // not.
    return new QSpacerItem(0, scaled(height), QSizePolicy::Minimum, QSizePolicy::Preferred);
}

QString reloadButtonStyle()
{
    return QStringLiteral("QPushButton { border-radius: %1px; color: white; border: 1px solid rgb(65, 127, 249);"
                          " background: rgb(65, 127, 249); }"
                          "QPushButton:hover { border-color: rgb(103, 152, 250); background: rgb(103, 152, 250); }"
                          "QPushButton:pressed { border-color: rgb(52, 101, 199); background: rgb(52, 101, 199); }"
                          "QPushButton:disabled { border-color: rgb(214, 214, 214); background: rgb(214, 214, 214); }")
        .arg(QString::number(KLiteStyle::dpiScaled(kCornerRadius)));
}

} // namespace

CefLoadingRoundProgressBar::CefLoadingRoundProgressBar(QWidget *parent)
    : QProgressBar(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void CefLoadingRoundProgressBar::setAngles(int start, int span)
{
    m_startAngle = start;
    m_spanAngle = span;
}

// Asks for no repaint itself; setLoadFailed() follows it with an update() of the whole panel,
// which redraws the bar too.
void CefLoadingRoundProgressBar::setColors(const QColor &ring, const QColor &progress)
{
    m_ringColor = ring;
    m_progressColor = progress;
}

// The share is value over maximum, here as in paintEvent(), which fits a range that starts at 0.
// The test for the minimum also keeps an empty range of 0 to 0 from dividing by zero. With no
// decimals the text rounds: 45700 of 100000 shows "46%".
QString CefLoadingRoundProgressBar::text() const
{
    const double percent = value() == minimum() ? 0 : double(value()) / maximum() * kPercent;
    return QString::number(percent, 'f', m_textPrecision) + u'%';
}

void CefLoadingRoundProgressBar::paintEvent(QPaintEvent *)
{
    const double ratio = maximum() ? double(value()) / maximum() : 0;
    const int side = qMin(width(), height());
    const QPoint centre = rect().center();
    // For an even side QRect::center() lies just left of and above the true middle, which the -1
    // makes up for: with a side of 200 the centre is 99, and 99 less 99 starts the square at 0.
    const QRect square(centre - QPoint(side / 2 - 1, side / 2 - 1), QSize(side, side));
    // The pen runs along the middle of its line, so half the width is taken off each side to keep
    // the stroke inside the square: 2 pixels for a width of 4.
    const int inset = m_lineWidth / 2;
    const QRect arc = square.adjusted(inset, inset, -inset, -inset);

    const Qt::PenCapStyle cap = m_roundCaps ? Qt::RoundCap : Qt::SquareCap;
    const QPen ringPen(m_ringColor, m_lineWidth, Qt::SolidLine, cap, Qt::SvgMiterJoin);
    const QPen progressPen(m_progressColor, m_lineWidth, Qt::SolidLine, cap, Qt::SvgMiterJoin);

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(ringPen);
    painter.drawArc(arc, m_startAngle * kDegree, m_spanAngle * kDegree);
    painter.setPen(progressPen);
    // Drawn over the ring from the same start. The span is cut to whole degrees before the
    // conversion: half of -260 gives -130, or -2080 sixteenths, while 0.3 percent gives -0.78 and
    // so 0.
    painter.drawArc(arc, m_startAngle * kDegree, int(m_spanAngle * ratio) * kDegree);

    if (isTextVisible()) {
        const QFontMetrics metrics(font());
        const QString shown = text();
        const QPoint squareCentre = square.center();
        painter.setPen(palette().color(QPalette::Text));
        // drawText() takes the left end of the baseline. A quarter of the font's height below the
        // centre puts the digits roughly in the middle.
        painter.drawText(squareCentre.x() - metrics.horizontalAdvance(shown) / 2,
                         squareCentre.y() + metrics.height() / 4, shown);
    }
}

// The initialisers depend on the order in which the header declares the members: the close button
// needs the title bar, and the reload button is looked up in the finished failure page. That
// lookup takes a QPushButton by type alone, so a second one on the page would make it ambiguous.
KCefLoadingProgressDlgBase::KCefLoadingProgressDlgBase(QWidget *parent)
    : QWidget(parent)
    , m_titleBar(new QWidget(this))
    , m_statusLabel(new QLabel(this))
    , m_progressBar(new CefLoadingRoundProgressBar(this))
    , m_closeButton(new CloseButton(m_titleBar))
    , m_pages(new QStackedWidget(this))
    , m_loadingPage(makeLoadingPage())
    , m_failedPage(makeFailedPage())
    , m_reloadButton(m_failedPage->findChild<QPushButton *>())
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(0);

    m_titleBar->setMinimumHeight(scaled(kTitleBarHeight));
    auto *titleLayout = new QHBoxLayout(m_titleBar);
    titleLayout->setContentsMargins(KLiteStyle::dpiScaledMargins(kTitleBarMargins));
    m_closeButton->setFixedSize(KLiteStyle::dpiScaledSize(kCloseButtonSide, kCloseButtonSide));
    // The stretch gives the button's cell the whole width, and the alignment then holds the button
    // at its right end.
    titleLayout->addWidget(m_closeButton, 1, Qt::AlignRight);
    layout->addWidget(m_titleBar);

    auto *content = new QWidget(this);
    content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins({});
    contentLayout->setSpacing(0);
    m_statusLabel->setMinimumHeight(scaled(kStatusHeight));
    m_statusLabel->setFont(fontOf(kStatusPoints));
    m_statusLabel->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    contentLayout->addWidget(m_statusLabel, 0, Qt::AlignTop);
    contentLayout->addSpacerItem(shrinkableSpace(kStatusToBar));

    m_progressBar->setFont(fontOf(kPercentPoints));
    // The bar paints its percentage in this palette colour, not in one from setColors(), so the
    // number keeps its colour after a failure.
    QPalette palette = m_progressBar->palette();
    palette.setColor(QPalette::Text, QColor(kPercentColor));
    m_progressBar->setPalette(palette);
    m_progressBar->setMinimumSize(KLiteStyle::dpiScaledSize(kBarSide, kBarSide));
    m_progressBar->setLineWidth(scaled(kBarLineWidth));
    m_progressBar->setAngles(kBarStartAngle, kBarSpanAngle);
    contentLayout->addWidget(m_progressBar, 0, Qt::AlignTop);

    // The first page added becomes the current one, so isLoadFailed() is false from the start.
    m_pages->addWidget(m_loadingPage);
    m_pages->addWidget(m_failedPage);
    // The stack asks for the room of its larger page, so switching pages does not move the ring
    // above.
    contentLayout->addWidget(m_pages);
    contentLayout->addSpacerItem(shrinkableSpace(kBottomSpace));
    layout->addWidget(content);

    connect(m_reloadButton, &QPushButton::clicked, this, &KCefLoadingProgressDlgBase::reloadBtnClicked);
    connect(m_closeButton, &QPushButton::clicked, this, &KCefLoadingProgressDlgBase::closeBtnClicked);
}

// Runs in the constructor's initialiser list, as makeFailedPage() does, so neither may use members
// declared after its own page. The stack becomes the page's parent when it is added.
QWidget *KCefLoadingProgressDlgBase::makeLoadingPage()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(KLiteStyle::dpiScaledMargins(kLoadingPageMargins));
    layout->addWidget(note(tr("This feature requires core support library,"), page));
    layout->addWidget(
        note(tr("Please wait a few minutes for us to complete the loading of the core support library."), page));
    return page;
}

QWidget *KCefLoadingProgressDlgBase::makeFailedPage()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    QLabel *error = note(
        tr("Error occurred on core support library download, it is recommended to detect the network after reloading"),
        page);
    // The stretch hands the page's spare height to the error text, which keeps the button at the
    // bottom.
    layout->addWidget(error, 1);
    layout->addSpacing(scaled(kNoteToButton));
    auto *reload = new QPushButton(tr("Reload"), page);
    reload->setFixedSize(KLiteStyle::dpiScaledSize(kReloadButtonSize));
    reload->setFont(fontOf(kButtonPoints));
    reload->setStyleSheet(reloadButtonStyle());
    layout->addWidget(reload, 0, Qt::AlignHCenter);
    return page;
}

// Leaves the bar's value alone: after a failure the ring stands where it stopped, until the owner
// starts the progress again.
void KCefLoadingProgressDlgBase::setLoadFailed(bool failed)
{
    m_statusLabel->setText(failed ? tr("Core support library failed to load")
                                  : tr("Loading core support library......"));
    m_statusLabel->setStyleSheet(QStringLiteral("color: %1").arg(failed ? kFailedStatusColor : kStatusColor));
    if (failed)
        m_progressBar->setColors(kFailedRingColor, kFailedProgressColor);
    else
        m_progressBar->setColors(kRingColor, kProgressColor);
    m_pages->setCurrentWidget(failed ? m_failedPage : m_loadingPage);
    update();
}

bool KCefLoadingProgressDlgBase::isLoadFailed() const
{
    return m_pages->currentWidget() == m_failedPage;
}

// childAt() gives the innermost child, so a point on the close button yields the button and a
// press there starts no drag.
bool KCefLoadingProgressDlgBase::isTitleBarAt(const QPoint &pos) const
{
    return childAt(pos) == m_titleBar;
}

QString KCefLoadingProgressDlgBase::statusText() const
{
    return m_statusLabel->text();
}

int KCefLoadingProgressDlgBase::loadProgress() const
{
    return m_progressBar ? m_progressBar->value() : 0;
}

// QProgressBar ignores values outside its range, so the owner raises the maximum before it
// animates: 95000 would be dropped at the default maximum of 100.
void KCefLoadingProgressDlgBase::setLoadProgress(int value)
{
    m_progressBar->setValue(value);
}

// Painted before the children, which lie on top; the corners outside the curve stay untouched.
void KCefLoadingProgressDlgBase::paintEvent(QPaintEvent *)
{
    const double radius = KLiteStyle::dpiScaled(kCornerRadius);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(rect(), radius, radius);
}

#include "moc_KCefLoadingProgressDlgBase_p.cpp"
