/*
 * Shows the files that a search found as a flat list, or in its place a page with an image and a
 * text when there are no rows to show. The control is a tree view with its own header, row
 * painting and column sizing; the row painting picks a row's colours and hands them to the
 * delegate through the option's palette. Setting the scale comes first, then creating the control,
 * then inserting columns, which stay hidden until inserted. Scrolling, resizing, showing and new
 * rows all end in one request that tells the model which rows are in view. Column widths follow
 * the control's width until the user sizes one.
 */
#include <tavorin/filedialog/search/KDrawSearchListCtrl_p.h>

#include "SearchResultModel_p.h"

#include <tavorin/filedialog/controls/ColorRef.h>
#include <tavorin/filedialog/controls/DrawControl.h>
#include <tavorin/filedialog/controls/DrawControl_p.h>

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>

using namespace tavorin::filedialog;
using tavorin::filedialog::searchrules::PageState;

namespace {

constexpr char kContext[] = "KDrawSearchListCtrl";
// Bounds the column loops and the size of m_columnWidths alike, so an index that insertColumn()
// accepts is valid for both.
constexpr int kColumnLimit = SearchResultModel::ColumnCount;

// Design lengths.
constexpr int kRowHeight = 24;
constexpr int kHeaderHeight = 24;
constexpr int kFirstTitleInset = 10;
constexpr int kHeaderLineInset = 4;
constexpr int kFirstRowRadius = 1;

constexpr QRgb kWhite = fromColorRef(0xFFFFFF);
constexpr QRgb kText = fromColorRef(0x4C4C4C);
constexpr QRgb kSelectedFocusedFill = fromColorRef(0xFFE7D0);
constexpr QRgb kSelectedFill = fromColorRef(0xE9E9E9);
constexpr QRgb kSelectedText = fromColorRef(0xD38640);
constexpr QRgb kHotFill = fromColorRef(0xFFEDDC);
constexpr QRgb kHotText = fromColorRef(0xE09856);
constexpr QRgb kIconFileText = fromColorRef(0xB0B0B0);
constexpr QRgb kFirstRowFrame = fromColorRef(0xCB9F7A);
constexpr QRgb kHeaderText = fromColorRef(0x000000);
constexpr QRgb kHeaderLine = fromColorRef(0xE6E3E1);
constexpr QRgb kStateText = fromColorRef(0x888888);

// create() needs both images and fails when either one doesn't load.
const QString kAccessFailureImage = QStringLiteral("uac_tip.png");
const QString kNoResultImage = QStringLiteral("no_result_tip.png");

constexpr int textFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;

/// Draws `text` from `left` to the end of `cell`, cut off with an ellipsis where it is longer.
void drawCellText(QPainter &painter, const QRect &cell, int left, const QString &text)
{
    // What is left of the cell after the inset: a cell at x 100 that is 80 wide, with `left` at
    // 110, leaves 70. A column narrower than its inset leaves nothing, and the text is skipped.
    const QRect area(left, cell.y(), cell.x() + cell.width() - left, cell.height());
    if (area.width() <= 0 || text.isEmpty())
        return;
    // The text is measured with the painter's current font, so callers set the font before they
    // call.
    painter.drawText(area, textFlags, painter.fontMetrics().elidedText(text, Qt::ElideRight, area.width()));
}

/// The header: white, the titles in the row font and a thin line at the end of each column.
class SearchHeaderView : public QHeaderView
{
public:
    SearchHeaderView(double scale, QWidget *parent)
        : QHeaderView(Qt::Horizontal, parent)
        , m_scale(scale)
    {
    }

    QSize sizeHint() const override { return {QHeaderView::sizeHint().width(), scaledLength(kHeaderHeight, m_scale)}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(viewport());
        painter.fillRect(viewport()->rect(), QColor(kWhite));
        painter.setFont(font());
        const int lineInset = scaledLength(kHeaderLineInset, m_scale);
        // Goes by visual position, because the wider inset belongs to the title that stands first,
        // and maps it to the logical section that the model and the sizes are asked for.
        for (int visual = 0; visual < count(); ++visual) {
            const int section = logicalIndex(visual);
            if (isSectionHidden(section))
                continue;
            const QRect cell(sectionViewportPosition(section), 0, sectionSize(section), height());
            const int inset =
                visual == 0 ? scaledLength(kFirstTitleInset, m_scale) : searchrules::cellTextLeft(m_scale);
            painter.setPen(QColor(kHeaderText));
            drawCellText(painter, cell, cell.x() + inset,
                         model() ? model()->headerData(section, Qt::Horizontal).toString() : QString());
            painter.setPen(QColor(kHeaderLine));
            // The last pixel inside the section, so the line isn't covered by the next one: a
            // section at 0 that is 100 wide has it at 99. With a height of 24 and an inset of 4,
            // it runs from y 4 to 19.
            const int x = cell.x() + cell.width() - 1;
            painter.drawLine(x, lineInset, x, height() - 1 - lineInset);
        }
    }

private:
    double m_scale;
};

/// A cell of a row: the icon and the name, or one text. The row's colours come with the option's palette.
class SearchRowDelegate : public QStyledItemDelegate
{
public:
    SearchRowDelegate(double scale, QObject *parent)
        : QStyledItemDelegate(parent)
        , m_scale(scale)
    {
    }

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        // Only the height counts here, since the header sets the widths. It is the same for all
        // rows, which setUniformRowHeights() relies on.
        return {0, scaledLength(kRowHeight, m_scale)};
    }

    // Paints no background, selection or focus mark: drawRow() has filled the row before it calls
    // this, and has put the text colour in the palette.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QRect cell = option.rect;
        painter->setFont(option.font);
        painter->setPen(option.palette.color(QPalette::Text));
        const QString text = index.data().toString();
        if (index.column() != SearchResultModel::NameColumn) {
            drawCellText(*painter, cell, cell.x() + searchrules::cellTextLeft(m_scale), text);
            return;
        }
        // The layout is relative to the cell's corner, hence the shift by the cell's position for
        // both the icon and the text.
        const searchrules::NameCellLayout layout = searchrules::nameCellLayout(cell.height(), m_scale);
        const QIcon decoration = index.data(Qt::DecorationRole).value<QIcon>();
        if (!decoration.isNull())
            decoration.paint(painter, layout.icon.translated(cell.topLeft()));
        drawCellText(*painter, cell, cell.x() + layout.textLeft, text);
    }

private:
    double m_scale;
};

} // namespace

KDrawSearchListCtrl::KDrawSearchListCtrl()
    : m_model(new SearchResultModel(this))
    , m_columnWidths(kColumnLimit, 0)
{
}

KDrawSearchListCtrl::~KDrawSearchListCtrl() = default;

// Has an effect only before create() succeeds, because the font, the header and the delegate take
// the scale there and are not told of a later one.
void KDrawSearchListCtrl::setup(double scale)
{
    if (!m_created)
        m_scale = scale;
}

// Returns false on a second call, or when an image doesn't load. The images come before any change
// to the widget, so a failed call leaves m_created unset and create() can be called again.
bool KDrawSearchListCtrl::create(int id, const QRect &rect, QWidget *parent, bool smallFont)
{
    if (m_created)
        return false;
    m_accessFailureImage = loadControlImage(dialogImagePath(kAccessFailureImage));
    m_noResultImage = loadControlImage(dialogImagePath(kNoResultImage));
    if (m_accessFailureImage.isNull() || m_noResultImage.isNull()) {
        m_accessFailureImage = {};
        m_noResultImage = {};
        return false;
    }
    m_created = true;

    setFont(controlFont(kContext, smallFont, m_scale));
    QPalette colors = palette();
    colors.setColor(QPalette::Base, QColor(kWhite));
    setPalette(colors);
    setFrameShape(QFrame::NoFrame);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(SingleSelection);
    setSelectionBehavior(SelectRows);
    setEditTriggers(NoEditTriggers);
    setHorizontalScrollMode(ScrollPerPixel);
    setMouseTracking(true);
    // The view doesn't take ownership of a delegate, so its parent is what deletes it.
    setItemDelegate(new SearchRowDelegate(m_scale, this));

    auto *titles = new SearchHeaderView(m_scale, this);
    // Copies the list's font, which therefore has to be set earlier.
    titles->setFont(font());
    titles->setSectionsClickable(false);
    titles->setSectionsMovable(false);
    titles->setStretchLastSection(false);
    titles->setHighlightSections(false);
    titles->setMinimumSectionSize(searchrules::minimumColumnWidth(m_scale));
    // setHeader() connects the tree's own slot to a double click on a divider, so the disconnect
    // below works only after it.
    setHeader(titles);
    // The tree would fit a column to its widest row and its title; this list fits it to the rows shown.
    disconnect(titles, &QHeaderView::sectionHandleDoubleClicked, this, nullptr);
    connect(titles, &QHeaderView::sectionHandleDoubleClicked, this, &KDrawSearchListCtrl::autoFitColumn);

    // Creates the selection model and gives the header its sections. Hiding the columns and
    // connecting to selectionModel() both have to follow it.
    setModel(m_model);
    for (int column = 0; column < kColumnLimit; ++column)
        setColumnHidden(column, true);
    // Connected after the columns are hidden, as hiding a section also reports a resize and would
    // count as the user's. Later changes made by the code itself set m_fittingColumns for the same
    // reason.
    connect(titles, &QHeaderView::sectionResized, this, [this] {
        if (!m_fittingColumns)
            m_columnsSizedByUser = true;
    });
    m_model->setIconSize(searchrules::nameCellLayout(scaledLength(kRowHeight, m_scale), m_scale).icon.width());
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &KDrawSearchListCtrl::selectedPathChanged);
    // After a reset the old row number would mark an unrelated file, so the hot row is dropped
    // until the pointer moves again.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        setHotRow(-1);
        wantShownRows();
    });
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &KDrawSearchListCtrl::wantShownRows);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &KDrawSearchListCtrl::wantShownRows);

    bindControl(this, parent, id);
    setGeometry(rect);
    return true;
}

// Reveals the model's column `index` rather than shifting others; a second call for the same index
// replaces its title and width. `width` is the wish that fitColumns() starts from, not the final
// width. Returns the index, or -1 when it is out of range.
int KDrawSearchListCtrl::insertColumn(int index, const QString &title, int width)
{
    if (index < 0 || index >= kColumnLimit)
        return -1;
    m_model->setColumnTitle(index, title);
    m_columnWidths[index] = width;
    {
        // Showing a section reports a resize, which must not be taken for the user's, or
        // fitColumns() below would do nothing.
        const QScopedValueRollback fitting(m_fittingColumns, true);
        setColumnHidden(index, false);
    }
    fitColumns();
    return index;
}

// Runs after a column is inserted and on a resize. The wished widths are kept in m_columnWidths
// and fitted afresh, so shrinking and widening the control doesn't wear them down. A control 600
// wide without a frame, with a scroll bar of 17, has 583 to share out.
void KDrawSearchListCtrl::fitColumns()
{
    // Once the user has sized a column, the widths are theirs.
    if (m_columnsSizedByUser)
        return;
    // Room is kept for the vertical scroll bar, which comes and goes with the results.
    const int available = width() - 2 * frameWidth() - style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const QVector<int> widths =
        searchrules::columnWidthsToFit(m_columnWidths, available, header()->minimumSectionSize());
    const QScopedValueRollback fitting(m_fittingColumns, true);
    for (int column = 0; column < kColumnLimit; ++column) {
        if (!isColumnHidden(column))
            header()->resizeSection(column, widths.at(column));
    }
}

// Leaves the state alone: the rows are painted only while it is PageState::Rows.
void KDrawSearchListCtrl::setResults(const QVector<KSearchResult> &results)
{
    m_model->setResults(results);
}

void KDrawSearchListCtrl::clearResults()
{
    m_model->clear();
    // Whatever the last search found, this one has not told yet.
    setState(PageState::Rows);
}

int KDrawSearchListCtrl::resultCount() const
{
    return m_model->rowCount();
}

// Changes what paintEvent() draws, not the model: rows and selection stay as they are.
void KDrawSearchListCtrl::setState(PageState state)
{
    m_state = state;
    viewport()->update();
}

QString KDrawSearchListCtrl::selectedItemPath() const
{
    const QModelIndexList rows = selectionModel() ? selectionModel()->selectedRows() : QModelIndexList();
    // Empty without a selection, and also when the selected row lies beyond the results that the
    // model holds.
    if (rows.isEmpty() || rows.first().row() >= m_model->results().size())
        return {};
    return m_model->results().at(rows.first().row()).filePath();
}

// The row at the viewport's top edge, even if partly scrolled out; -1 when there is none.
int KDrawSearchListCtrl::firstShownRow() const
{
    return indexAt(QPoint(0, 0)).row();
}

// Does nothing while the list is hidden, which is why showEvent() calls it again. With rows 10 to
// 29 in view it asks for these and passes a page of 20.
void KDrawSearchListCtrl::wantShownRows()
{
    const int count = m_model->rowCount();
    if (!isVisible() || count == 0)
        return;
    const int first = std::max(0, firstShownRow());
    // No row lies at the bottom edge when the rows end above it; then the last row is the last one
    // shown.
    int last = indexAt(QPoint(0, viewport()->height() - 1)).row();
    if (last < 0)
        last = count - 1;
    // A page below and one above are read next, as a scroll is likely to show them.
    m_model->want(first, last, last - first + 1);
}

// Measures only the rows in view, so the cost doesn't grow with the number of results. With a
// viewport of 240, rows of 24 and row 5 on top, the page is 10 and rows 5 to 15 are measured; the
// extra one is the row cut off at the bottom.
void KDrawSearchListCtrl::autoFitColumn(int column)
{
    const int count = m_model->rowCount();
    if (count == 0 || column < 0 || column >= kColumnLimit)
        return;
    const int first = std::max(0, firstShownRow());
    const int rowHeight = scaledLength(kRowHeight, m_scale);
    const int page = viewport()->height() / std::max(1, rowHeight);
    const QFontMetrics metrics(font());
    int widest = 0;
    for (int row = first; row < std::min(count, first + page + 1); ++row)
        widest = std::max(widest, metrics.horizontalAdvance(m_model->index(row, column).data().toString()));
    // Not guarded by m_fittingColumns, so a change of width here counts as the user's and
    // fitColumns() leaves the columns alone from then on.
    header()->resizeSection(column, searchrules::fittedColumnWidth(column, widest, rowHeight, m_scale));
}

// Replaces the tree's row painting entirely. Selection wins over the hot row, and the selected
// fill depends on the focus.
void KDrawSearchListCtrl::drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const bool selected = selectionModel() && selectionModel()->isRowSelected(index.row(), index.parent());
    QRgb fill = kWhite;
    QRgb text = kText;
    if (selected) {
        fill = hasFocus() ? kSelectedFocusedFill : kSelectedFill;
        text = kSelectedText;
    } else if (index.row() == m_hotRow) {
        fill = kHotFill;
        text = kHotText;
    }
    // Overrides the text colour of a selected or hot row too, but keeps its fill.
    if (index.data(SearchResultModel::IconFileRole).toBool())
        text = kIconFileText;

    // Spans the viewport rather than the columns, so the fill also covers the space after the last
    // column and doesn't move with horizontal scrolling.
    const QRect row(0, option.rect.y(), viewport()->width(), option.rect.height());
    painter->fillRect(row, QColor(fill));
    QStyleOptionViewItem cell = option;
    cell.font = font();
    cell.palette.setColor(QPalette::Text, QColor(text));
    for (int column = 0; column < kColumnLimit; ++column) {
        if (isColumnHidden(column))
            continue;
        cell.rect = QRect(columnViewportPosition(column), row.y(), columnWidth(column), row.height());
        itemDelegate()->paint(painter, cell, m_model->index(index.row(), column));
    }
    // With the focus and nothing selected, a frame shows where the keys begin.
    if (hasFocus() && selectionModel() && !selectionModel()->hasSelection() && index.row() == firstShownRow())
        frameRoundRect(*painter, row, kFirstRowRadius, kFirstRowFrame);
}

void KDrawSearchListCtrl::paintEvent(QPaintEvent *event)
{
    if (m_state == PageState::Rows) {
        QTreeView::paintEvent(event);
        return;
    }
    QPainter painter(viewport());
    paintStatePage(painter);
}

void KDrawSearchListCtrl::paintStatePage(QPainter &painter)
{
    const QRect area = viewport()->rect();
    painter.fillRect(area, QColor(kWhite));
    const bool failure = m_state == PageState::AccessFailure;
    // Any state other than Rows and AccessFailure gets the page for no results.
    const QImage &image = failure ? m_accessFailureImage : m_noResultImage;
    const QString text = failure ? tr("UAC Fail Message") : tr("No Result Message");
    const searchrules::StatePageLayout layout =
        searchrules::statePageLayout(m_state, area, designSize(image), text, m_scale);
    // The image is drawn into the layout's rectangle, which can differ from its own size, so it is
    // scaled smoothly.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(layout.image, image);
    painter.setFont(font());
    painter.setPen(QColor(kStateText));
    const int lineHeight = painter.fontMetrics().height();
    for (int line = 0; line < layout.lines.size(); ++line)
        painter.drawText(QRect(area.x(), layout.lineTops.at(line), area.width(), lineHeight),
                         Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, layout.lines.at(line));
}

// -1 stands for no row. The whole viewport is repainted, which covers both the row that loses the
// colour and the one that gains it.
void KDrawSearchListCtrl::setHotRow(int row)
{
    if (row == m_hotRow)
        return;
    m_hotRow = row;
    viewport()->update();
}

void KDrawSearchListCtrl::mouseMoveEvent(QMouseEvent *event)
{
    // Comes before the check of the buttons, so the hot row follows the pointer during a drag as
    // well. Off the rows, the invalid index gives -1.
    setHotRow(indexAt(event->pos()).row());
    // The press chose the row: the view would choose every row that the pointer crosses with the button held, and
    // Open would take the one where it was let go.
    if (event->buttons() != Qt::NoButton)
        return;
    QTreeView::mouseMoveEvent(event);
}

void KDrawSearchListCtrl::leaveEvent(QEvent *event)
{
    setHotRow(-1);
    QTreeView::leaveEvent(event);
}

void KDrawSearchListCtrl::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->pos());
    if (event->button() != Qt::LeftButton || !index.isValid() || m_state != PageState::Rows) {
        // Below the rows it is a click.
        mousePressEvent(event);
        return;
    }
    // The row is selected before the signal goes out, so a receiver can read selectedItemPath()
    // for the file that was double-clicked.
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    Q_EMIT confirmRequested();
}

void KDrawSearchListCtrl::keyPressEvent(QKeyEvent *event)
{
    // With nothing chosen, the first row shown wears the frame of where the keys begin: the first step chooses it,
    // rather than the row after it, and so there is a step to take when there is one row.
    const int key = event->key();
    const bool step = key == Qt::Key_Down || key == Qt::Key_Up || key == Qt::Key_Space;
    // With row 7 at the top and nothing selected, Down selects row 7, and the next Down goes to
    // the tree, which moves on to row 8. An empty list has no first row, so its keys go straight
    // to the tree.
    if (step && m_state == PageState::Rows && !selectionModel()->hasSelection() && firstShownRow() >= 0) {
        selectionModel()->setCurrentIndex(m_model->index(firstShownRow(), 0),
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        event->accept();
        return;
    }
    QTreeView::keyPressEvent(event);
}

void KDrawSearchListCtrl::focusInEvent(QFocusEvent *event)
{
    QTreeView::focusInEvent(event);
    // The selected row's fill and the frame of the first row depend on the focus, so gaining or
    // losing it needs a repaint.
    viewport()->update();
}

void KDrawSearchListCtrl::focusOutEvent(QFocusEvent *event)
{
    QTreeView::focusOutEvent(event);
    viewport()->update();
}

void KDrawSearchListCtrl::resizeEvent(QResizeEvent *event)
{
    // The tree adjusts to the new size first; the columns and the rows in view are worked out from
    // the result. A taller viewport can bring in rows that were not asked for before.
    QTreeView::resizeEvent(event);
    fitColumns();
    wantShownRows();
}

void KDrawSearchListCtrl::showEvent(QShowEvent *event)
{
    QTreeView::showEvent(event);
    // Makes up for the requests that wantShownRows() dropped while the list was hidden.
    wantShownRows();
}
