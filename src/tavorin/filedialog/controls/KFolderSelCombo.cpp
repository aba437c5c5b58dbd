/*
 * Draws a folder box by hand, with an icon, a text, a drop button and a line along the bottom.
 * create() fixes the scaled sizes once, buttonRect() turns them into a place, and paintEvent()
 * draws from cached copies of the shown item. Outside the DropDown state those copies follow the
 * current item; in it, previewKey() may change them without selecting anything.
 */
#include "KFolderSelCombo.h"

#include "ColorRef.h"
#include "DrawControl.h"

#include <QApplication>
#include <QPainter>
#include <QStyledItemDelegate>

using namespace tavorin::filedialog;

namespace {

constexpr char kContext[] = "KFolderSelCombo";
constexpr char kSmallFontContext[] = "KFileDialogEx";
constexpr QRgb kField = fromColorRef(0xFFFFFF);
constexpr int kExtraHeight = 2;
constexpr int kItemHeight = 18;
constexpr int kIconSize = 16;
constexpr int kIconLeft = 6;
constexpr int kTextGap = 5;
constexpr int kTextTop = 5;
constexpr int kTextEnd = 2;

/// Gives each item of the list one height.
class ItemHeight : public QStyledItemDelegate
{
public:
    ItemHeight(int height, QObject *parent)
        : QStyledItemDelegate(parent)
        , m_height(height)
    {
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), m_height};
    }

private:
    int m_height;
};

} // namespace

KFolderSelCombo::KFolderSelCombo(QWidget *parent)
    : DrawCombo(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    m_listOnly = true;
}

KFolderSelCombo::~KFolderSelCombo() = default;

bool KFolderSelCombo::create(const QRect &rect, QWidget *parent, int id, bool smallFont, int fieldHeight, double scale)
{
    if (m_created)
        return false;
    m_scale = scale;
    // The combo box takes no ownership of a delegate, so the box is made its parent and frees it.
    setItemDelegate(new ItemHeight(scaledLength(kItemHeight, scale), this));
    setIconSize(QSize(scaledLength(kIconSize, scale), scaledLength(kIconSize, scale)));
    setFont(smallFont ? controlFont(kSmallFontContext, "Arial", FontPoints::Arial, scale)
                      : controlFont(kContext, "Microsoft Yahei", FontPoints::Normal, scale));
    bindControl(this, parent, id);
    // The height of rect is not used. A fieldHeight of 22 gives a box 24 high and a button of 20,
    // which buttonRect() puts at rows 3 to 22, above the bottom line in row 23.
    setGeometry(rect.x(), rect.y(), rect.width(), fieldHeight + kExtraHeight);
    m_buttonWidth = scaledLength(kDropButtonWidth + 1, scale);
    // A field lower than kExtraHeight would give a negative height, hence the 0.
    m_buttonHeight = std::max(0, fieldHeight - kExtraHeight);
    m_created = true;
    show();
    return true;
}

void KFolderSelCombo::setDisplayState(bool alternative)
{
    m_displayState = alternative;
    update();
}

void KFolderSelCombo::setDisplayText(const QString &text)
{
    // Asks for no repaint; setDisplayState() does.
    m_alternativeText = text.left(kLongestControlText);
}

QRect KFolderSelCombo::buttonRect() const
{
    return {width() - m_buttonWidth, height() - 1 - m_buttonHeight, m_buttonWidth, m_buttonHeight};
}

void KFolderSelCombo::showItem(int index)
{
    // An index without a folder leaves the last one shown.
    if (index < 0 || index >= count())
        return;
    m_folderIcon = itemIcon(index);
    m_displayText = itemText(index);
}

void KFolderSelCombo::previewKey(int key)
{
    if (count() > 0)
        showItem(previewIndex(currentIndex(), count(), key));
    update();
}

void KFolderSelCombo::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(kField));
    const QRect button = buttonRect();
    drawArrow(painter, button);
    // In the DropDown state, refreshing here would undo the preview.
    if (dropState() != DropDown)
        showItem(currentIndex());

    const QIcon icon = m_displayState ? QApplication::windowIcon() : m_folderIcon;
    int textLeft = kIconLeft;
    if (!icon.isNull()) {
        const QRect iconRect(QPoint(kIconLeft, (height() - iconSize().height()) / 2), iconSize());
        icon.paint(&painter, iconRect);
        // An icon 16 wide covers columns 6 to 21, so the text starts at 27; without an icon it
        // starts at 6.
        textLeft = iconRect.right() + 1 + kTextGap;
    }
    painter.setFont(font());
    painter.setPen(QColor(textColor()));
    // The text is centred between kTextTop and the bottom, so it sits a little below the box's
    // middle.
    painter.drawText(QRect(QPoint(textLeft, kTextTop), QPoint(button.left() - 1 - kTextEnd, height() - 1)),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shownText());

    painter.setPen(QColor(frameColor(hasFocus())));
    painter.drawLine(0, height() - 1, width() - 1, height() - 1);
    // A line in the focus colour is easily missed, and that colour may be the normal one: the mark shows the focus.
    if (hasFocus())
        drawFocusDots(painter, rect());
}
