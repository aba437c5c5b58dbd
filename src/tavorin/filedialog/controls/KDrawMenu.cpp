/*
 * Paints a popup menu row by row in fixed colours and runs it as a blocking question that answers
 * the chosen id. A private proxy style gives the menu its row size and zero margins, so QMenu
 * still does the layout and the input while paintEvent() replaces its drawing. Entries live as
 * actions in the menu and, by id, in m_items. popup() sets the scale and border that itemSize()
 * and drawItem() read, so entries are added before it.
 */
#include "KDrawMenu.h"

#include "ColorRef.h"
#include "DrawControl.h"
#include "DrawControl_p.h"

#include <QPaintEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>

using namespace tavorin::filedialog;

namespace {

constexpr char kContext[] = "KDrawMenu";
constexpr char kSelectionImage[] = "menusel.png";
constexpr char kHoverImage[] = "menuhover.png";
constexpr int kItemWidth = 132;
/// Added to the scaled selection image's height.
constexpr int kItemExtraHeight = 4;
/// Where the marks and the hover image start.
constexpr int kImageInset = 2;
/// The text column starts this far right of the mark column; its line stands kColumnLineGap left of the text.
constexpr int kTextColumnGap = 16;
constexpr int kColumnLineGap = 4;
constexpr QRgb kCheckableFill = fromColorRef(0xF9F9F9);
constexpr QRgb kColumnLine = fromColorRef(0xEEE6E3);
constexpr QRgb kPlainFill = fromColorRef(0xE4E4E4);
constexpr QRgb kPlainSelectedFill = fromColorRef(0xF3F3F3);
constexpr QRgb kPlainSeparator = fromColorRef(0xC1C1C1);
constexpr QRgb kBorder = fromColorRef(0xEFA578);
// The rows keep their own light colours under any palette, so their text is never the palette's.
constexpr QRgb kItemText = fromColorRef(0x000000);

// Gives every item the menu's fixed size and takes away the frame and the margins that the style would put around them.
class MenuStyle : public QProxyStyle
{
public:
    explicit MenuStyle(const KDrawMenu *menu)
        : m_menu(menu)
    {
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget) const override
    {
        // The measured size is dropped, so a long text is clipped at the row's edge instead of
        // widening the menu.
        if (type == CT_MenuItem && widget == m_menu)
            return m_menu->itemSize();
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    }

    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        // With these at 0 the rows reach the menu's edges, where drawItem() puts the border lines.
        if (widget == m_menu) {
            switch (metric) {
            case PM_MenuPanelWidth:
            case PM_MenuHMargin:
            case PM_MenuVMargin:
            case PM_MenuDesktopFrameWidth:
                return 0;
            default:
                break;
            }
        }
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

private:
    const KDrawMenu *m_menu;
};

QString itemText(const QAction *action)
{
    // The cut comes first, so an "&" counts towards the limit. The action keeps its own text.
    QString text = action->text().left(kLongestControlText);
    return text.remove(u'&');
}

} // namespace

KDrawMenu::KDrawMenu(QWidget *parent)
    : QMenu(parent)
    , m_style(std::make_unique<MenuStyle>(this))
    , m_selection(loadControlImage(dialogImagePath(QString::fromLatin1(kSelectionImage))))
    , m_hover(loadControlImage(dialogImagePath(QString::fromLatin1(kHoverImage))))
{
    setWindowFlag(Qt::NoDropShadowWindowHint);
    setContentsMargins({});
    setStyle(m_style.get());
}

KDrawMenu::~KDrawMenu()
{
    // QWidget::setStyle() takes no ownership, and m_style is destroyed before the QMenu base,
    // which would still point to it.
    setStyle(nullptr);
}

void KDrawMenu::setCheckable(bool checkable)
{
    m_checkable = checkable;
    for (const auto &[id, action] : m_items)
        action->setCheckable(checkable || action->isChecked());
}

void KDrawMenu::addItem(quint32 id, const QString &text, bool checked)
{
    // operator[] puts a null pointer under a new id, and the reference stores the new action
    // there. A known id keeps its action and its row.
    QAction *&action = m_items[id];
    if (!action) {
        action = addAction(text);
        action->setData(id);
    }
    action->setText(text);
    action->setCheckable(m_checkable || checked);
    action->setChecked(checked);
}

quint32 KDrawMenu::popup(const QPoint &position, QWidget *owner, bool border, bool smallFont, double scale)
{
    // itemSize() reads the scale, so it is set before setStyle() below starts the new measuring.
    m_scale = scale;
    m_owner = owner;
    m_border = border;
    setFont(smallFont ? controlFont(kContext, "Default Font", FontPoints::SmallPopup, scale)
                      : controlFont(kContext, false, scale));
    // The item size depends on the scale: let the menu measure its items again.
    setStyle(m_style.get());
    const QAction *chosen = exec(position);
    if (!chosen)
        return 0;
    // An item with id 0 returns the same 0 as no choice, though command() is still emitted for it.
    const quint32 id = chosen->data().toUInt();
    Q_EMIT command(static_cast<int>(id));
    return id;
}

QSize KDrawMenu::itemSize() const
{
    // The extra height is added after scaling: with kImageInset it leaves two pixels above and two
    // below the mark at any scale.
    return {scaledLength(kItemWidth, m_scale),
            scaledLength(designSize(m_selection).height(), m_scale) + kItemExtraHeight};
}

void KDrawMenu::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setFont(font());
    for (QAction *action : actions()) {
        const QRect rect = actionGeometry(action);
        if (rect.intersects(event->rect()))
            drawItem(painter, action, rect);
    }
}

void KDrawMenu::drawItem(QPainter &painter, const QAction *action, const QRect &rect) const
{
    painter.save();
    painter.translate(rect.topLeft());
    painter.setClipRect(QRect(QPoint(), rect.size()));
    const int width = rect.width();
    const int height = rect.height();
    const bool selected = action == activeAction();
    painter.setPen(QColor(kItemText));
    if (m_checkable) {
        painter.fillRect(0, 0, width, height, QColor(kCheckableFill));
        const QSize mark(scaledLength(designSize(m_selection).width(), m_scale),
                         scaledLength(designSize(m_selection).height(), m_scale));
        // With a mark 20 pixels wide the text starts at 36 and the line stands at 32.
        const int textColumn = mark.width() + kTextColumnGap;
        painter.save();
        painter.setPen(QColor(kColumnLine));
        painter.drawLine(textColumn - kColumnLineGap, 0, textColumn - kColumnLineGap, height - 1);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // The hover image goes over the column line and under the mark, so a checked row keeps its
        // mark while active.
        if (selected && !m_hover.isNull())
            painter.drawImage(QRect(kImageInset, kImageInset, width - 2 * kImageInset, mark.height()), m_hover);
        if (action->isChecked() && !m_selection.isNull())
            painter.drawImage(QRect(QPoint(kImageInset, kImageInset), mark), m_selection);
        painter.restore();
        painter.drawText(QRect(textColumn, 1, width - textColumn, height - 1),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, itemText(action));
    } else {
        painter.fillRect(0, 0, width, height, QColor(selected ? kPlainSelectedFill : kPlainFill));
        // The line tops a row, so the first row, at 0, goes without it.
        if (rect.top() > 0) {
            painter.save();
            painter.setPen(QColor(kPlainSeparator));
            painter.drawLine(0, 0, width - 1, 0);
            painter.restore();
        }
        painter.drawText(QRect(0, 0, width, height), Qt::AlignCenter | Qt::TextSingleLine, itemText(action));
    }
    // Drawn last, so that no fill covers it. Rows stand in the order of adding but the map sorts
    // by id, so ids must rise as items are added: with 7 before 3, the top line would land on the
    // second row. A single item gets both the top and the bottom line.
    if (m_border && !m_items.empty()) {
        painter.setPen(QColor(kBorder));
        if (action == m_items.begin()->second)
            painter.drawLine(0, 0, width - 1, 0);
        if (action == m_items.rbegin()->second)
            painter.drawLine(0, height - 1, width - 1, height - 1);
        painter.drawLine(0, 0, 0, height - 1);
        painter.drawLine(width - 1, 0, width - 1, height - 1);
    }
    painter.restore();
}
