#include "KNotFoundFileDlgBase.h"

#include <tavorin/filedialog/controls/DrawControl.h>
#include <tavorin/filedialog/controls/DrawControl_p.h>
#include <tavorin/liteui/KLiteStyle.h>
#include <tavorin/liteui/shadow/KLiteShadowBorder.h>
#include <tavorin/platform/Compositor.h>
#include <tavorin/platform/CompositorWatch.h>
#include <tavorin/runtime/config/Product.h>
#include <tavorin/skin/resources/KLiteUiRes_p.h>

#include <QApplication>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTextLayout>

using tavorin::filedialog::displayScaledLength;

namespace {

// Design pixels, scaled where they are used unless said otherwise.
constexpr QSize kDialogSize(418, 206);
constexpr QMargins kDialogMargins(10, 0, 0, 20); // unscaled
constexpr int kShadowThickness = 10; // unscaled
constexpr QRgb kOutlineColor = qRgb(0xb4, 0xb4, 0xb4);
constexpr int kDragStripHeight = 25;

constexpr QMargins kTitleRowMargins(0, 8, 10, 0);
constexpr int kTitleRowSpacing = 5;
constexpr QSize kSmallIconSize(16, 16);
constexpr int kTitleFontSize = 14;

constexpr int kMessageRowGap = 28;
constexpr QMargins kMessageRowMargins(22, 0, 0, 0);
constexpr int kMessageRowSpacing = 12;
constexpr QSize kWarningSize(32, 32);
constexpr int kMessageWidth = 330;
constexpr int kMessageFontSize = 12;
// A longer message is cut in the middle: it would not fit the space above the buttons.
constexpr int kMessageMaxLines = 3;

constexpr int kLinkRowGap = 12;
constexpr QMargins kLinkRowMargins(66, 0, 0, 0);
constexpr int kLinkFontSize = 12;

constexpr int kButtonRowSpacing = 20;
constexpr QSize kButtonSize(92, 25);
constexpr int kButtonFontSize = 14;
constexpr int kButtonRadius = 2;

// From this scale on the kit's double-size images are used.
constexpr double kHighDpiScale = 1.99;

constexpr char kImages[] = ":/kliteui/";
constexpr char kDoubleSizeImages[] = ":/kliteui/highdpi/";

QString imageFolder()
{
    return QString::fromLatin1(KLiteStyle::dpiScaled(1.0) > kHighDpiScale ? kDoubleSizeImages : kImages);
}

/// `text` in lines no wider than `width`: broken between words, and inside a word that is wider than a line. The
/// label breaks only between words, and would cut a long file name off at its edge.
QString brokenIntoLines(const QString &text, const QFont &font, int width)
{
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QStringList lines;
    for (const QString &paragraph : text.split(u'\n')) {
        QTextLayout layout(paragraph, font);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            lines += paragraph.mid(line.textStart(), line.textLength());
        }
        layout.endLayout();
    }
    return lines.join(u'\n');
}

/// `styleSheet` has the face as %1, the font size as %2 and the corners' radius as %3.
QPushButton *button(const QString &text, const QString &styleSheet, const QString &face, QWidget *parent)
{
    auto *result = new QPushButton(text, parent);
    result->setFixedSize(KLiteStyle::dpiScaledSize(kButtonSize));
    result->setCursor(Qt::PointingHandCursor);
    result->setStyleSheet(styleSheet.arg(face, QString::number(displayScaledLength(kButtonFontSize)),
                                         QString::number(displayScaledLength(kButtonRadius))));
    return result;
}

} // namespace

KNotFoundFileDlgBase::KNotFoundFileDlgBase(const QString &text1, const QString &title, const QString &message,
                                           int value, QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint)
    , m_text1(text1)
    , m_title(title)
    , m_message(message)
    , m_value(value)
{
    // Before any widget, which may want the kit's images and translations.
    KLiteUiRes::ensure();
    setFixedSize(KLiteStyle::dpiScaledSize(kDialogSize));
    setWindowModality(Qt::ApplicationModal);
    initUi();
    connectSignals();
    new KLiteShadowBorder(this, this, false, kShadowThickness);
    // Its outline comes and goes with the compositor.
    if (auto *watch = tavorin::platform::CompositorWatch::instance())
        connect(watch, &tavorin::platform::CompositorWatch::changed, this, qOverload<>(&QWidget::update));
}

KNotFoundFileDlgBase::~KNotFoundFileDlgBase() = default;

void KNotFoundFileDlgBase::initUi()
{
    // As every face of the file dialog, the design's face is translated: where it is not installed, its translation
    // names the face that stands in for it, which also covers Chinese.
    const QString face = tr("Microsoft YaHei");

    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(kDialogMargins);
    main->setSpacing(0);

    auto *titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(KLiteStyle::dpiScaledMargins(kTitleRowMargins));
    titleRow->setSpacing(displayScaledLength(kTitleRowSpacing));
    m_iconLabel = new QLabel(this);
    m_iconLabel->setFixedSize(KLiteStyle::dpiScaledSize(kSmallIconSize));
    auto *titleLabel = new QLabel(this);
    titleLabel->setTextFormat(Qt::PlainText);
    titleLabel->setStyleSheet(QStringLiteral("QLabel{font-family: %1;color: #424242;font-size:%2px;}")
                                  .arg(face, QString::number(displayScaledLength(kTitleFontSize))));
    // A host's long title ends in an ellipsis before the close button, where the row would cut it off in a letter.
    titleLabel->ensurePolished();
    const QMargins titleMargins = KLiteStyle::dpiScaledMargins(kTitleRowMargins);
    const int titleRoom = width() - kDialogMargins.left() - kDialogMargins.right() - titleMargins.left()
        - titleMargins.right() - 2 * KLiteStyle::dpiScaledSize(kSmallIconSize).width()
        - 2 * displayScaledLength(kTitleRowSpacing);
    titleLabel->setText(titleLabel->fontMetrics().elidedText(m_title, Qt::ElideRight, titleRoom));
    m_closeButton = new QPushButton(this);
    m_closeButton->setFixedSize(KLiteStyle::dpiScaledSize(kSmallIconSize));
    m_closeButton->setCursor(Qt::PointingHandCursor);
    // Enter is never the cross: the dialog would make it its default, as the first button.
    m_closeButton->setAutoDefault(false);
    const QString images = imageFolder();
    m_closeButton->setStyleSheet(
        QStringLiteral("QPushButton{background-color:#ffffff;border:0; border-image:url(%1);}QPushButton:hover{border-"
                       "image: url(%2);}QPushButton:pressed{border-image: url(%3);}QPushButton:!enabled{border-"
                       "image: url(%4);}")
            .arg(images + QLatin1String("close-normal.png"), images + QLatin1String("close-hover.png"),
                 images + QLatin1String("close-click.png"), images + QLatin1String("close-disable.png")));
    titleRow->addWidget(m_iconLabel);
    titleRow->addWidget(titleLabel);
    titleRow->addStretch();
    titleRow->addWidget(m_closeButton);
    main->addLayout(titleRow);

    main->addSpacing(displayScaledLength(kMessageRowGap));
    auto *messageRow = new QHBoxLayout;
    messageRow->setContentsMargins(KLiteStyle::dpiScaledMargins(kMessageRowMargins));
    messageRow->setSpacing(displayScaledLength(kMessageRowSpacing));
    auto *warningLabel = new QLabel(this);
    const QSize warningSize = KLiteStyle::dpiScaledSize(kWarningSize);
    warningLabel->setFixedSize(warningSize);
    QPixmap warning = getPixmap(QStringLiteral("warning.png"));
    // Between the two sizes of images, the picture is the double one made smaller to the label's size.
    if (!warning.isNull() && warning.size() != warningSize) {
        const QPixmap doubled(QString::fromLatin1(kDoubleSizeImages) + QLatin1String("warning.png"));
        warning =
            (doubled.isNull() ? warning : doubled).scaled(warningSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    warningLabel->setPixmap(warning);
    auto *messageLabel = new QLabel(this);
    messageLabel->setFixedWidth(displayScaledLength(kMessageWidth));
    messageLabel->setWordWrap(true);
    messageLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    messageLabel->setStyleSheet(QStringLiteral("QLabel{font-family: %1;color: #444444;font-size:%2px;}")
                                    .arg(face, QString::number(displayScaledLength(kMessageFontSize))));
    // A file's name may look like markup, and must show as it is.
    messageLabel->setTextFormat(Qt::PlainText);
    // The style sheet's font is the label's only once it is polished.
    messageLabel->ensurePolished();
    const int room = kMessageMaxLines * displayScaledLength(kMessageWidth);
    const QFontMetrics metrics = messageLabel->fontMetrics();
    const QString shown =
        metrics.horizontalAdvance(m_message) > room ? metrics.elidedText(m_message, Qt::ElideMiddle, room) : m_message;
    messageLabel->setText(brokenIntoLines(shown, messageLabel->font(), displayScaledLength(kMessageWidth)));
    messageRow->addWidget(warningLabel);
    messageRow->addWidget(messageLabel);
    main->addLayout(messageRow);

    main->addSpacing(displayScaledLength(kLinkRowGap));
    auto *linkRow = new QHBoxLayout;
    linkRow->setContentsMargins(KLiteStyle::dpiScaledMargins(kLinkRowMargins));
    linkRow->setSpacing(0);
    m_linkLabel = new QLabel(this);
    m_linkLabel->setTextFormat(Qt::RichText);
    // Tab reaches the link and Enter follows it, as a click does.
    m_linkLabel->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    const QString linkStart =
        QStringLiteral(R"(<a href="login" style="text-decoration:underline; color:#2b78d9; size:%1px;">)")
            .arg(displayScaledLength(kLinkFontSize));
    m_linkLabel->setText(tr("%1open file path%2").arg(linkStart, QStringLiteral("</a>")));
    linkRow->addWidget(m_linkLabel);
    linkRow->addStretch();
    main->addLayout(linkRow);

    main->addStretch();
    auto *buttonRow = new QHBoxLayout;
    buttonRow->setContentsMargins({});
    buttonRow->setSpacing(displayScaledLength(kButtonRowSpacing));
    m_viewBackupButton =
        button(tr("View Backup"),
               QStringLiteral("QPushButton{background-color:#4586d8;color:#ffffff;font-family:'%1';font-size:%2px;"
                              "border-radius:%3px;}QPushButton:hover{background-color:#649be1;}"
                              "QPushButton:focus{border:1px solid #1d4f91;}"),
               face, this);
    m_viewBackupButton->setVisible(m_backupEnabled);
    m_recoverButton = button(
        zrt::product::isSupported(QStringLiteral("FindDocBtn")) ? tr("Recover File") : tr("OK"),
        QStringLiteral("QPushButton{background-color:#ffffff;color:#424242;font-family:'%1';font-size:%2px;"
                       "border: 1px solid #cccccc;border-radius:%3px;}QPushButton:hover{background-color:#f5f5f5;}"
                       "QPushButton:pressed{background-color:#eaeaea;}QPushButton:focus{border-color:#4586d8;}"),
        face, this);
    // Enter, away from the other buttons, is the dialog's answer.
    m_recoverButton->setDefault(true);
    buttonRow->addStretch();
    buttonRow->addWidget(m_viewBackupButton);
    buttonRow->addWidget(m_recoverButton);
    buttonRow->addStretch();
    main->addLayout(buttonRow);
}

void KNotFoundFileDlgBase::connectSignals()
{
    connect(m_closeButton, &QPushButton::clicked, this, &KNotFoundFileDlgBase::onClose, Qt::UniqueConnection);
    connect(m_linkLabel, &QLabel::linkActivated, this, &KNotFoundFileDlgBase::onOpenFilePath, Qt::UniqueConnection);
    connect(m_viewBackupButton, &QPushButton::clicked, this, &KNotFoundFileDlgBase::onViewBackup, Qt::UniqueConnection);
    connect(m_recoverButton, &QPushButton::clicked, this, &KNotFoundFileDlgBase::onRecoverFile, Qt::UniqueConnection);
}

void KNotFoundFileDlgBase::setWindowIcon(const QIcon &icon)
{
    QDialog::setWindowIcon(icon);
    m_iconLabel->setPixmap(icon.pixmap(KLiteStyle::dpiScaledSize(kSmallIconSize), QIcon::Normal, QIcon::Off));
}

void KNotFoundFileDlgBase::setBackupEnable(bool enable)
{
    m_backupEnabled = enable;
    if (m_viewBackupButton)
        m_viewBackupButton->setVisible(enable);
}

QPixmap KNotFoundFileDlgBase::getPixmap(const QString &name) const
{
    return QPixmap(imageFolder() + name);
}

void KNotFoundFileDlgBase::onClose()
{
    doClose();
}

void KNotFoundFileDlgBase::onOpenFilePath()
{
    openFilePath();
}

void KNotFoundFileDlgBase::onViewBackup()
{
    viewBackup();
}

void KNotFoundFileDlgBase::onRecoverFile()
{
    recoverFile();
}

void KNotFoundFileDlgBase::doClose() { }

void KNotFoundFileDlgBase::openFilePath() { }

void KNotFoundFileDlgBase::viewBackup() { }

void KNotFoundFileDlgBase::recoverFile() { }

void KNotFoundFileDlgBase::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // The shadow needs a compositor, and a white dialog without it would have no edge.
    if (!tavorin::platform::hasCompositor()) {
        painter.setPen(QColor(kOutlineColor));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    painter.end();
    QDialog::paintEvent(event);
}

void KNotFoundFileDlgBase::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
}

void KNotFoundFileDlgBase::keyPressEvent(QKeyEvent *event)
{
    // Escape is the close button: the host decides, as on a click, instead of the dialog closing itself.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        return onClose();
    QDialog::keyPressEvent(event);
}

void KNotFoundFileDlgBase::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->pos();
    if (at.x() > 0 && at.x() < width() && at.y() > 0 && at.y() <= displayScaledLength(kDragStripHeight)) {
        m_dragging = true;
        m_dragOrigin = event->globalPos();
    }
    QDialog::mousePressEvent(event);
}

void KNotFoundFileDlgBase::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging && event->buttons() == Qt::LeftButton) {
        const QPoint by = event->globalPos() - m_dragOrigin;
        if (by.manhattanLength() > QApplication::startDragDistance()) {
            move(pos() + by);
            m_dragOrigin = event->globalPos();
        }
    }
    QDialog::mouseMoveEvent(event);
}

void KNotFoundFileDlgBase::mouseReleaseEvent(QMouseEvent *event)
{
    m_dragging = false;
    QDialog::mouseReleaseEvent(event);
}

#include "moc_KNotFoundFileDlgBase.cpp"
