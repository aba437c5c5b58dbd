#include "KFileExtendCombo.h"

#include "ColorRef.h"
#include "DrawControl.h"

#include <tavorin/liteui/KLiteStyle.h>

#include <QPainter>

using namespace tavorin::filedialog;

namespace {

constexpr QRgb kField = fromColorRef(0xF9F9F9);
constexpr int kFrameRadius = 2;
/// The box is this much higher than the rectangle it takes.
constexpr int kExtraHeight = 2;
/// The text starts here, and the button ends this far from the right.
constexpr int kTextLeft = 5;
constexpr int kButtonRight = 2;
/// The focus mark lies this far inside the frame, round the text.
constexpr int kFocusInset = 1;

} // namespace

KFileExtendCombo::KFileExtendCombo(QWidget *parent)
    : DrawCombo(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    m_listOnly = true;
}

KFileExtendCombo::~KFileExtendCombo() = default;

bool KFileExtendCombo::create(const QRect &rect, QWidget *parent, int id, int height)
{
    if (m_created)
        return false;
    // Not translated: the type names are Latin.
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(scaledLength(int(FontPoints::Arial), KLiteStyle::dpiScaled(1.0)));
    setFont(font);
    bindControl(this, parent, id);
    setGeometry(rect.x(), rect.y(), rect.width(), height > 0 ? height : rect.height() + kExtraHeight);
    m_buttonWidth = scaledLength(kDropButtonWidth, KLiteStyle::dpiScaled(1.0)) - 1;
    m_buttonHeight = rect.height();
    m_created = true;
    show();
    return true;
}

QRect KFileExtendCombo::buttonRect() const
{
    return {width() - m_buttonWidth - kButtonRight, (height() - m_buttonHeight) / 2, m_buttonWidth, m_buttonHeight};
}

void KFileExtendCombo::previewKey(int key)
{
    const int index = previewIndex(currentIndex(), count(), key);
    if (index >= 0)
        m_displayText = itemText(index);
    update();
}

void KFileExtendCombo::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(kField));
    const QRect button = buttonRect();
    drawArrow(painter, button);
    if (dropState() != DropDown)
        m_displayText = currentText();
    painter.setFont(font());
    painter.setPen(QColor(textColor()));
    painter.drawText(QRect(QPoint(kTextLeft, 0), QPoint(button.left() - 1, height() - 1)),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_displayText);
    frameRoundRect(painter, rect(), kFrameRadius, frameColor(hasFocus()));
    // A theme may give the frame one colour for the focus and for the rest (its shadow colour), so a mark shows it.
    if (hasFocus())
        drawFocusDots(painter,
                      QRect(QPoint(kFocusInset, kFocusInset), QPoint(button.left() - 1, height() - 1 - kFocusInset)));
}
