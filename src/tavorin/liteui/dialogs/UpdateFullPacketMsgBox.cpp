#include "UpdateFullPacketMsgBox.h"

#include "TranslucentWindow_p.h"

#include <tavorin/liteui/KLiteStyle.h>
#include <tavorin/liteui/shadow/KLiteShadowBorder.h>
#include <tavorin/liteui/widgets/CloseButton.h>
#include <tavorin/platform/InputCover.h>
#include <tavorin/skin/resources/KLiteUiRes_p.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>

namespace {

// Lengths at 96 dpi.
constexpr int kMinimumWidth = 456;
const QMargins kMainMargins(0, 0, 0, 32);
constexpr int kTitleBarHeight = 32;
constexpr int kCloseSide = 24;
const QMargins kTitleBarMargins(0, 8, 8, 0);
const QMargins kContentMargins(32, 16, 32, 24);
constexpr int kOkWidth = 100;
constexpr int kOkHeight = 32;
constexpr double kRadius = 4.0;
constexpr int kShadowThickness = 10;

const char kMessageStyle[] = "QLabel {color: #666666;font-size:10.5pt}";
const char kOkStyle[] = "QPushButton {\n"
                        "\tborder-radius:%1px;\n"
                        "\tcolor:rgb(255, 255, 255);\n"
                        "\tborder-width:1px;\n"
                        "\tborder-color:rgb(65, 127, 249);\n"
                        "\tbackground-color:rgb(65, 127, 249);\n"
                        "}\n"
                        "QPushButton::hover {\n"
                        "\tborder-color:rgb(103, 152, 250);\n"
                        "\tbackground-color:rgb(103, 152, 250);\n"
                        "}\n"
                        "QPushButton::pressed {\n"
                        "\tborder-color:rgb(52, 101, 199);\n"
                        "\tbackground-color:rgb(52, 101, 199);\n"
                        "}\n"
                        // Style sheets know no state "disable", so this never applies: nothing disables the button.
                        "QPushButton::disable {\n"
                        "\tborder-color:rgb(214, 214, 214);\n"
                        "\tbackground-color:rgb(214, 214, 214);\n"
                        "}";

int scaled(int length)
{
    return static_cast<int>(KLiteStyle::dpiScaled(length));
}

int cornerRadius()
{
    return static_cast<int>(KLiteStyle::dpiScaled(kRadius));
}

} // namespace

UpdateFullPacketMsgBox::UpdateFullPacketMsgBox(QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint)
{
    KLiteUiRes::ensure();
    initUi();
    m_msgLabel->setText(tr("The feature you want to use is being downloaded and installed, please be patient and wait "
                           "for the installation to complete."));
    adjustSize();
}

UpdateFullPacketMsgBox::~UpdateFullPacketMsgBox()
{
    freeNativeParent();
    // Before the style that paints it.
    delete m_shadowBorder;
}

void UpdateFullPacketMsgBox::initUi()
{
    setWindowTitle(QStringLiteral("QPX 2019"));

    // Where no compositor runs the shadow is an outline, the only edge of the white box.
    m_style = std::make_unique<KLiteStyle>();
    m_shadowBorder = new KLiteShadowBorder(this, this, /*needResize=*/false, scaled(kShadowThickness));
    m_shadowBorder->setStyle(m_style.get());
    m_shadowBorder->setRadius(cornerRadius());
    m_shadowBorder->setOutlineWithoutCompositor(true);

    setAttribute(Qt::WA_TranslucentBackground);
    setMinimumWidth(scaled(kMinimumWidth));

    auto *mainLayout = new QVBoxLayout(this);
    mainLayout->setContentsMargins(KLiteStyle::dpiScaledMargins(kMainMargins));

    m_titleBar = new QWidget(this);
    m_titleBar->setMinimumHeight(scaled(kTitleBarHeight));
    m_closeBtn = new CloseButton(m_titleBar);
    m_closeBtn->setFixedSize(KLiteStyle::dpiScaledSize(kCloseSide, kCloseSide));
    // The first push button would otherwise be the one that Return presses, and take the focus.
    m_closeBtn->setAutoDefault(false);
    m_closeBtn->setFocusPolicy(Qt::NoFocus);
    connect(m_closeBtn, &QPushButton::clicked, this, &UpdateFullPacketMsgBox::onCloseBtnClicked);
    auto *titleLayout = new QHBoxLayout(m_titleBar);
    titleLayout->setContentsMargins(KLiteStyle::dpiScaledMargins(kTitleBarMargins));
    titleLayout->addWidget(m_closeBtn, 1, Qt::AlignRight);

    auto *content = new QWidget(this);
    auto *contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(KLiteStyle::dpiScaledMargins(kContentMargins));
    m_msgLabel = new QLabel(content);
    m_msgLabel->setStyleSheet(QString::fromLatin1(kMessageStyle));
    m_msgLabel->setWordWrap(true);
    contentLayout->addWidget(m_msgLabel);

    m_okBtn = new QPushButton(tr("Ok"), this);
    connect(m_okBtn, &QPushButton::clicked, this, &UpdateFullPacketMsgBox::onOkBtnClicked);
    m_okBtn->setDefault(true);
    m_okBtn->setFixedSize(KLiteStyle::dpiScaledSize(kOkWidth, kOkHeight));
    m_okBtn->setStyleSheet(QString::fromLatin1(kOkStyle).arg(KLiteStyle::dpiScaled(kRadius)));

    mainLayout->addWidget(m_titleBar);
    mainLayout->addWidget(content);
    mainLayout->addWidget(m_okBtn, 0, Qt::AlignHCenter);
}

void UpdateFullPacketMsgBox::setMessage(const QString &message)
{
    m_msgLabel->setText(message);
}

void UpdateFullPacketMsgBox::setNativeParent(WId window)
{
    m_nativeParent = window;
}

void UpdateFullPacketMsgBox::onOkBtnClicked()
{
    accept();
}

void UpdateFullPacketMsgBox::onCloseBtnClicked()
{
    reject();
}

void UpdateFullPacketMsgBox::blockNativeParent()
{
    if (m_nativeParent == 0)
        return;
    QWidget *own = QWidget::find(m_nativeParent);
    if (!parentWidget()) {
        if (own) {
            windowHandle()->setTransientParent(own->window()->windowHandle());
        } else {
            m_foreignOwner.reset(QWindow::fromWinId(m_nativeParent));
            windowHandle()->setTransientParent(m_foreignOwner.get());
        }
    }
    if (own) {
        // A disabled window disables the windows it holds: the box must not be one of them.
        QWidget *window = own->window();
        if (!window->isAncestorOf(this) && window->isEnabled()) {
            window->setEnabled(false);
            m_disabledWindow = window;
        }
    } else if (!m_cover) {
        m_cover = std::make_unique<tavorin::platform::InputCover>(m_nativeParent);
    }
}

void UpdateFullPacketMsgBox::freeNativeParent()
{
    if (m_disabledWindow)
        m_disabledWindow->setEnabled(true);
    m_disabledWindow.clear();
    m_cover.reset();
}

void UpdateFullPacketMsgBox::showEvent(QShowEvent *event)
{
    blockNativeParent();
    tavorin::liteui::fitTranslucentWindow(this, rect(), cornerRadius());
    QDialog::showEvent(event);
}

void UpdateFullPacketMsgBox::resizeEvent(QResizeEvent *event)
{
    if (isVisible())
        tavorin::liteui::fitTranslucentWindow(this, rect(), cornerRadius());
    QDialog::resizeEvent(event);
}

void UpdateFullPacketMsgBox::done(int result)
{
    freeNativeParent();
    QDialog::done(result);
}

void UpdateFullPacketMsgBox::paintEvent(QPaintEvent *event)
{
    {
        QPainter painter(this);
        tavorin::liteui::fillCutWindow(&painter, this, Qt::white);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(Qt::white);
        painter.setPen(Qt::transparent);
        const double radius = KLiteStyle::dpiScaled(kRadius);
        painter.drawRoundedRect(rect(), radius, radius, Qt::AbsoluteSize);
    }
    QDialog::paintEvent(event);
}

#include "moc_UpdateFullPacketMsgBox.cpp"
