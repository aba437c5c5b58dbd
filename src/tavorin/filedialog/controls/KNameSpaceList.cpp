/*
 * Shows a scrolling pane of entries and separators, each a row of a one-column model that holds
 * its kind, id and text. RowDelegate measures and paints the rows with the list's colours, icons
 * and scale, while indexAt() narrows the area that reacts to the pointer. A click and Enter or
 * Space meet in activate(), which selects an entry and emits entryActivated(). The selection and
 * the current index are separate: the arrows move only the current index. create() has to come
 * first, as insertItem() refuses items until then.
 */
#include <tavorin/filedialog/controls/KNameSpaceList.h>

#include "ColorRef.h"
#include "DrawControl.h"
#include "DrawControl_p.h"
#include "KNameSpaceScrollBar_p.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QWheelEvent>

#include <algorithm>

using namespace tavorin::filedialog;

namespace {

constexpr char kContext[] = "KNameSpaceList";

enum Role : int {
    KindRole = Qt::UserRole + 1,
    IdRole,
};

// Design lengths.
constexpr int kEntryHeight = 42;
constexpr int kSeparatorHeight = 7;
constexpr int kRowGap = 7;
constexpr int kEntryMargin = 16; ///< from each side to the entry
constexpr int kHitMargin = 12; ///< from each side to where a click counts
constexpr int kFillRadius = 6;
constexpr int kIconSize = 24;
constexpr int kIconLeft = 10; ///< from the entry's left
constexpr int kTextGap = 6; ///< from the icon
constexpr int kTextMargin = 5; ///< from the entry's sides, without an icon
constexpr int kSeparatorInset = 10;
constexpr int kThumbBreadth = 4;
// Means no selection in selectedId() and clears the selection in selectItemById(), so an entry
// with this id could not be selected by it.
constexpr int kNoId = -1;
constexpr int kIconFrames = 2; ///< normal, selected

constexpr QRgb kSeparatorLine = fromColorRef(0xE5E5E5);

/// Paints the rows: entries with their fills, icons and texts, and separator lines.
class RowDelegate : public QStyledItemDelegate
{
public:
    explicit RowDelegate(KNameSpaceList *list)
        : QStyledItemDelegate(list)
        , m_list(list)
    {
    }

    // The gap belongs to the row above it, and the last row has none. At scale 1 an entry takes 42
    // + 7 = 49, a separator 7 + 7 = 14, and a last entry 42. The width is a mere 1 because paint()
    // goes by the viewport's.
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        const double scale = m_list->scale();
        const bool last = index.row() == index.model()->rowCount() - 1;
        const int body = index.data(KindRole).toInt() == KNameSpaceList::Separator ? kSeparatorHeight : kEntryHeight;
        return {1, scaledLength(body, scale) + (last ? 0 : scaledLength(kRowGap, scale))};
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const double scale = m_list->scale();
        const int width = m_list->viewport()->width();
        const int left = scaledLength(kEntryMargin, scale);
        const int right = width - scaledLength(kEntryMargin, scale);
        painter->save();
        if (index.data(KindRole).toInt() == KNameSpaceList::Separator) {
            const int y = option.rect.top() + scaledLength(kSeparatorHeight, scale) / 2;
            painter->setPen(QColor(kSeparatorLine));
            painter->drawLine(left + scaledLength(kSeparatorInset, scale), y,
                              right - scaledLength(kSeparatorInset, scale), y);
            painter->restore();
            return;
        }

        // Leaves out the side margins and the gap below, which option.rect includes. A viewport
        // 200 wide at scale 1 gives x from 16 to 183 and a height of 42.
        const QRect entry(QPoint(left, option.rect.top()),
                          QPoint(right - 1, option.rect.top() + scaledLength(kEntryHeight, scale) - 1));
        const bool selected = option.state & QStyle::State_Selected;
        const bool hovered = option.state & QStyle::State_MouseOver;
        const int radius = scaledLength(kFillRadius, scale);
        // The selection wins over the hover, so a selected row does not change under the pointer.
        if (selected)
            fillRoundRect(*painter, entry, radius, m_list->selectedFillColor());
        else if (hovered)
            fillRoundRect(*painter, entry, radius, m_list->hoverFillColor());
        // The mark sits on the current row, which the arrows may have moved away from the selected
        // one.
        if ((option.state & QStyle::State_HasFocus) && m_list->hasFocus())
            drawFocusDots(*painter, entry);

        const QImage icon = m_list->iconFor(index.data(IdRole).toInt());
        QRect textRect;
        Qt::Alignment alignment = Qt::AlignVCenter;
        if (!icon.isNull()) {
            const int size = scaledLength(kIconSize, scale);
            const QRect target(left + scaledLength(kIconLeft, scale), entry.top() + (entry.height() - size) / 2, size,
                               size);
            // A strip of two holds the selected look on the right; a single image serves both.
            const bool strip = icon.width() >= kIconFrames * icon.height();
            // An image of 48 x 24 counts as a strip, since 48 >= 2 * 24; one of 24 x 24 is drawn
            // whole in both looks.
            const QRect source = strip ? stripFrame(icon, kIconFrames, selected ? 1 : 0) : icon.rect();
            painter->setRenderHint(QPainter::SmoothPixmapTransform);
            painter->drawImage(target, icon, source);
            textRect = QRect(QPoint(target.right() + 1 + scaledLength(kTextGap, scale), entry.top()),
                             QPoint(right - scaledLength(kTextMargin, scale), entry.bottom()));
            alignment |= Qt::AlignLeft;
        } else {
            // Without an icon the text is centred between the entry's sides.
            textRect = QRect(QPoint(left + scaledLength(kTextMargin, scale), entry.top()),
                             QPoint(right - scaledLength(kTextMargin, scale), entry.bottom()));
            alignment |= Qt::AlignHCenter;
        }
        painter->setFont(m_list->font());
        // A host's colours may give the selected text the colour of the fill under it.
        const QRgb fill = selected ? m_list->selectedFillColor()
            : hovered              ? m_list->hoverFillColor()
                                   : m_list->backgroundColor();
        painter->setPen(QColor(readableTextColor(selected ? m_list->selectedTextColor() : m_list->textColor(), fill)));
        const QString text =
            painter->fontMetrics().elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, textRect.width());
        painter->drawText(textRect, int(alignment) | Qt::TextSingleLine, text);
        painter->restore();
    }

private:
    KNameSpaceList *m_list;
};

} // namespace

KNameSpaceList::KNameSpaceList(QWidget *parent)
    : QListView(parent)
    , m_model(new QStandardItemModel(this))
    , m_scrollBar(nullptr)
    , m_background(fromColorRef(0xFFFFFF))
    , m_selectedText(fromColorRef(0x666666))
    , m_text(fromColorRef(0x666666))
    , m_hoverFill(fromColorRef(0xFFF5E0))
    , m_selectedFill(fromColorRef(0xFFEBD6))
{
    setModel(m_model);
    // A view does not own its delegate; the list as its parent deletes it.
    setItemDelegate(new RowDelegate(this));
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // By pixel, so the rows, which differ in height, do not jump by a whole row at a time.
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_Hover);
    // The focus stays where it was on a click; Tab reaches the pane.
    setFocusPolicy(Qt::TabFocus);
}

KNameSpaceList::~KNameSpaceList() = default;

// Works once: a second call returns false and changes nothing. The scale is fixed here for the
// font, the rows and the scroll bar.
bool KNameSpaceList::create(int controlId, const QRect &rect, QWidget *parent, double scale)
{
    if (m_created)
        return false;
    m_scale = scale;
    m_scrollBar = new KNameSpaceScrollBar(scaledLength(kThumbBreadth, scale), m_background, this);
    // The view takes ownership of the bar and deletes the one it had.
    setVerticalScrollBar(m_scrollBar);
    setFont(controlFont(kContext, "Microsoft Yahei", FontPoints::Normal, scale));
    applyBackground();
    bindControl(this, parent, controlId);
    setGeometry(rect);
    m_created = true;
    show();
    return true;
}

bool KNameSpaceList::addItem(int kind, const QString &text, int id)
{
    return insertItem(kind, m_model->rowCount(), text, id);
}

// Refuses an item before create(), an unknown kind and an entry without text. A separator ignores
// text and id.
bool KNameSpaceList::insertItem(int kind, int position, const QString &text, int id)
{
    if (!m_created || (kind != Entry && kind != Separator) || (kind == Entry && text.isEmpty()))
        return false;
    // Taken before the model changes, so that the selection can be restored by id, whatever row
    // the entry has then.
    const int selected = selectedId();
    auto *item = new QStandardItem;
    item->setData(kind, KindRole);
    if (kind == Entry) {
        item->setData(text, Qt::DisplayRole);
        // Folder names may hold markup.
        item->setData(plainToolTip(text), Qt::ToolTipRole);
        item->setData(id, IdRole);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    } else {
        item->setData(0, IdRole);
        // Without flags a separator can be neither selected nor enabled.
        item->setFlags(Qt::NoItemFlags);
    }
    // With three rows, a position of -5 inserts at the top and 99 at the end.
    m_model->insertRow(std::clamp(position, 0, m_model->rowCount()), item);
    reselect(selected);
    // The last row has no gap below it, so the one before it changes its height.
    scheduleDelayedItemsLayout();
    return true;
}

bool KNameSpaceList::removeItemById(int id)
{
    // Read before the removal: when the current row goes, the view by itself moves on to a
    // neighbour and selects it. reselect() undoes that, and when the removed entry was the
    // selected one and no other has its id, nothing stays selected.
    const int selected = selectedId();
    const int index = indexOfId(id);
    if (index >= 0)
        m_model->removeRow(index);
    reselect(selected);
    scheduleDelayedItemsLayout();
    viewport()->update();
    return index >= 0;
}

// Works by row and, unlike removeItemById(), leaves the selection to the view.
bool KNameSpaceList::removeItemAt(int index)
{
    if (index < 0 || index >= m_model->rowCount())
        return false;
    m_model->removeRow(index);
    scheduleDelayedItemsLayout();
    return true;
}

// Icons are kept by id, apart from the rows: one can be set before its entry is added, and it
// stays when the entry is removed. An image that does not load leaves the earlier icon.
bool KNameSpaceList::setItemIcon(int id, const QString &path)
{
    const QImage image = loadControlImage(path);
    if (image.isNull())
        return false;
    m_icons.insert(id, image);
    viewport()->update();
    return true;
}

QImage KNameSpaceList::iconFor(int id) const
{
    // The icon of id 0 serves every id without its own. When that is missing too, the image is
    // null and the row is painted without an icon.
    return m_icons.value(id, m_icons.value(0));
}

// Selects without emitting entryActivated(). The row already selected is skipped, so asking for
// its id again returns false unless another entry shares it. With id 7 in rows 1 and 4, repeated
// calls select 1, 4, 1 and so on.
bool KNameSpaceList::selectItemById(int id)
{
    if (id == kNoId) {
        selectionModel()->clearSelection();
        viewport()->update();
        return true;
    }
    // Without a selection, value(0) gives an invalid index, whose row of -1 matches no row of the
    // loop.
    const int selected = selectionModel()->selectedIndexes().value(0).row();
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (row == selected || itemKind(row) != Entry || itemId(row) != id)
            continue;
        const QModelIndex index = m_model->index(row, 0);
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        return true;
    }
    return false;
}

// Clearing first means that selectItemById() skips no row: it takes the first entry with the id.
// That entry also becomes the current one, so a focus mark moved by the arrows returns to the
// selection.
void KNameSpaceList::reselect(int id)
{
    selectionModel()->clearSelection();
    if (id != kNoId)
        selectItemById(id);
}

int KNameSpaceList::itemCount() const
{
    return m_model->rowCount();
}

// The first row wins when several carry the id; -1 when none does.
int KNameSpaceList::indexOfId(int id) const
{
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (itemId(row) == id)
            return row;
    }
    return -1;
}

int KNameSpaceList::itemKind(int index) const
{
    return m_model->index(index, 0).data(KindRole).toInt();
}

// A row outside the list gives 0, because an invalid index has no data; the result alone does not
// tell this from an entry with the id 0.
int KNameSpaceList::itemId(int index) const
{
    return m_model->index(index, 0).data(IdRole).toInt();
}

QString KNameSpaceList::itemText(int index) const
{
    return m_model->index(index, 0).data(Qt::DisplayRole).toString();
}

int KNameSpaceList::selectedId() const
{
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? kNoId : selected.first().data(IdRole).toInt();
}

// Adds up the delegate's own heights, so it stays in step with the painting. An entry, a separator
// and an entry at scale 1 make 49 + 14 + 42 = 105.
int KNameSpaceList::contentHeight() const
{
    int height = 0;
    for (int row = 0; row < m_model->rowCount(); ++row)
        height += itemDelegate()->sizeHint(viewOptions(), m_model->index(row, 0)).height();
    return height;
}

// The width at which no text is elided. At scale 1 a text 100 wide beside an icon needs 10 + 24 +
// 1 + 6 + 5 = 46 around it and 1 to spare, 147 in all, and with both margins 179. Without entries
// only the margins remain, 32. A change to the text rectangles in RowDelegate::paint() has to be
// made here too.
int KNameSpaceList::widthForTexts() const
{
    const auto scaled = [this](int length) { return scaledLength(length, m_scale); };
    // As the rows are painted: the text between the icon, or the entry's side, and the entry's other side.
    const int withIcon = scaled(kIconLeft) + scaled(kIconSize) + 1 + scaled(kTextGap) + scaled(kTextMargin);
    const int withoutIcon = 2 * scaled(kTextMargin);
    const QFontMetrics metrics(font());
    int widest = 0;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (itemKind(row) != Entry)
            continue;
        // Asks iconFor() as the painting does, so an entry that falls back on the icon of id 0
        // counts as one with an icon.
        const int around = iconFor(itemId(row)).isNull() ? withoutIcon : withIcon;
        widest = std::max(widest, around + metrics.horizontalAdvance(itemText(row)) + 1);
    }
    return widest + 2 * scaled(kEntryMargin);
}

void KNameSpaceList::setBackgroundColor(quint32 color)
{
    m_background = fromColorRef(color);
    applyBackground();
}

void KNameSpaceList::setSelectedTextColor(quint32 color)
{
    m_selectedText = fromColorRef(color);
    viewport()->update();
}

void KNameSpaceList::setItemColors(quint32 text, quint32 hoverFill, quint32 selectedFill)
{
    m_text = fromColorRef(text);
    m_hoverFill = fromColorRef(hoverFill);
    m_selectedFill = fromColorRef(selectedFill);
    viewport()->update();
}

// May run before create(), while there is no scroll bar; create() then builds the bar with the
// stored colour.
void KNameSpaceList::applyBackground()
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, QColor(m_background));
    palette.setColor(QPalette::Window, QColor(m_background));
    setPalette(palette);
    if (m_scrollBar)
        m_scrollBar->setBackground(m_background);
}

// The view's own hover and tool tips ask this method too, so separators, gaps and the outer
// margins react to nothing. At scale 1 in a viewport 200 wide, x from 12 to 187 counts, 4 more on
// each side than the painted entry, and the upper 42 of a row's 49 pixels.
QModelIndex KNameSpaceList::indexAt(const QPoint &point) const
{
    const QModelIndex index = QListView::indexAt(point);
    if (!index.isValid() || index.data(KindRole).toInt() != Entry)
        return {};
    const QRect row = visualRect(index);
    const int hitMargin = scaledLength(kHitMargin, m_scale);
    const bool inBand = point.y() < row.top() + scaledLength(kEntryHeight, m_scale);
    const bool inHitArea = point.x() >= hitMargin && point.x() < viewport()->width() - hitMargin;
    return inBand && inHitArea ? index : QModelIndex();
}

// Selects before it emits, so a slot that asks selectedId() gets the new entry. An entry that is
// selected already is announced again.
void KNameSpaceList::activate(const QModelIndex &index)
{
    if (!index.isValid() || index.data(KindRole).toInt() != Entry)
        return;
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    Q_EMIT entryActivated(index.data(IdRole).toInt());
}

void KNameSpaceList::mousePressEvent(QMouseEvent *event)
{
    // An entry opens on the press; a press elsewhere changes nothing.
    if (event->button() == Qt::LeftButton)
        activate(indexAt(event->pos()));
    // The base class never sees the press, so it neither selects nor moves the current index by
    // itself.
    event->accept();
}

// Swallowed like the press, so the base class sees neither half of a click.
void KNameSpaceList::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}

void KNameSpaceList::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double click is a press like the first.
    mousePressEvent(event);
}

void KNameSpaceList::mouseMoveEvent(QMouseEvent *event)
{
    // No drag selection: the hover follows the mouse through the viewport's hover events.
    event->accept();
}

// The search starts beside `from` and steps over separators: in entry, separator, entry it goes
// from row 0 to row 2. From -1 upwards it finds the first entry, from the row count downwards the
// last. The index is invalid when there is none.
QModelIndex KNameSpaceList::nextEntry(int from, int step) const
{
    for (int row = from + step; row >= 0 && row < m_model->rowCount(); row += step) {
        if (itemKind(row) == Entry)
            return m_model->index(row, 0);
    }
    return {};
}

void KNameSpaceList::focusInEvent(QFocusEvent *event)
{
    // Done before the base class gets the event, as that picks a current row of its own when there
    // is none. The selected entry is preferred to the first, and NoUpdate leaves the selection
    // alone.
    if (!currentIndex().isValid()) {
        const QModelIndexList selected = selectionModel()->selectedIndexes();
        const QModelIndex start = selected.isEmpty() ? nextEntry(-1, 1) : selected.first();
        if (start.isValid())
            selectionModel()->setCurrentIndex(start, QItemSelectionModel::NoUpdate);
    }
    QListView::focusInEvent(event);
}

void KNameSpaceList::keyPressEvent(QKeyEvent *event)
{
    // The arrows move the focus mark; Enter or Space opens the entry under it, which then becomes the selection.
    const int current = currentIndex().row();
    QModelIndex target;
    switch (event->key()) {
    case Qt::Key_Up:
        // With no current row `current` is -1, so Up finds nothing while Down reaches the first
        // entry.
        target = nextEntry(current, -1);
        break;
    case Qt::Key_Down:
        target = nextEntry(current, 1);
        break;
    case Qt::Key_Home:
        target = nextEntry(-1, 1);
        break;
    case Qt::Key_End:
        target = nextEntry(m_model->rowCount(), -1);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        activate(currentIndex());
        event->accept();
        return;
    default:
        // Left to the parent, so that keys such as Esc still reach the dialog.
        event->ignore();
        return;
    }
    if (target.isValid()) {
        // NoUpdate moves the current index alone; the selection waits for activate().
        selectionModel()->setCurrentIndex(target, QItemSelectionModel::NoUpdate);
        scrollTo(target);
        viewport()->update();
    }
    event->accept();
}

// The event is accepted even when there is nothing to scroll, so the wheel does not pass on to the
// widgets around the pane.
void KNameSpaceList::wheelEvent(QWheelEvent *event)
{
    if (m_scrollBar && m_scrollBar->isVisible())
        m_scrollBar->scrollByWheel(event->angleDelta().y());
    event->accept();
}
