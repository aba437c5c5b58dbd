/*
 * Works out where the parts of a row lie and draws the rows and the header of the recent list.
 * rowGeometry() takes the horizontal places from the header's sections and the vertical ones from
 * the row, and fittingColumnWidth() adds the same margins back to a text's width, so the two have
 * to change together. The delegate draws a row with all its columns in one paint() call, from the
 * model's roles and the colours, font and images of a RowLook. The header view paints its band,
 * titles and dividers itself, at the same section positions.
 */
#include "RecentPainting_p.h"

#include "RecentListModel_p.h"

#include <tavorin/filedialog/controls/ColorRef.h>
#include <tavorin/filedialog/controls/DrawControl.h>

#include <QPainter>
#include <QTreeView>

namespace tavorin::filedialog::recent {
namespace {

// Design lengths of a row.
constexpr int kIconSize = 16;
constexpr int kIconLeft = 4;
constexpr int kNameGap = 6; ///< between the icon and the name
constexpr int kStateAreaWidth = 60; ///< at the right of the first column
constexpr int kStateImageLeft = 20;
constexpr int kStateImageTop = 8;
constexpr int kStateImageSize = 16;
constexpr int kProgressRight = 20; ///< from the first column's right end
constexpr int kProgressInset = 13; ///< from the row's top and bottom
constexpr int kCancelRight = 18;
constexpr int kCancelTop = 10;
constexpr int kCancelSize = 16;
constexpr int kCellPadding = 8; ///< before the text of a column, and after it when a column is fitted
constexpr int kFillRadius = 2;
// Of the header.
constexpr int kTitleLeft = 10;
constexpr int kDividerInset = 5;

constexpr QRgb kUnavailableName = fromColorRef(0xB2B2B2);
constexpr QRgb kOtherColumns = fromColorRef(0x808080);
constexpr QRgb kProgressTrack = fromColorRef(0xCCCCCC);
// COLORREF order puts blue in the highest of the three bytes, so this is red 0x57, green 0x89 and
// blue 0xD9.
constexpr QRgb kProgressDone = fromColorRef(0xD98957);
constexpr QRgb kHeaderBand = fromColorRef(0xF2F2F2);
constexpr QRgb kHeaderDivider = fromColorRef(0xBABDC4);

constexpr int kNameFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;

int scaled(double length, double scale)
{
    return scaledLength(length, scale);
}

void drawElided(QPainter &painter, const QRect &rect, const QString &text)
{
    // A column narrower than its margins gives a rectangle of no or negative width, in which there
    // is no room even for the ellipsis.
    if (rect.width() <= 0)
        return;
    painter.drawText(rect, kNameFlags, painter.fontMetrics().elidedText(text, Qt::ElideRight, rect.width()));
}

} // namespace

RowGeometry rowGeometry(const QRect &row, const QHeaderView &header, double scale)
{
    RowGeometry parts;
    // Positions in the viewport follow horizontal scrolling and resized columns, and become
    // negative for a column scrolled out to the left.
    const int firstLeft = header.sectionViewportPosition(RecentRecordModel::NameColumn);
    const int firstRight = firstLeft + header.sectionSize(RecentRecordModel::NameColumn);
    const int iconSize = scaled(kIconSize, scale);
    // The icon is as far from the row's left as from its top.
    const int offset = (row.height() - iconSize) / 2;
    // For a first column from 0 to 300 and a row 40 high at scale 1, the offset is 12 and the icon
    // covers x 16 to 31 and y 12 to 27.
    parts.icon = QRect(firstLeft + scaled(kIconLeft, scale) + offset, row.top() + offset, iconSize, iconSize);
    const int stateLeft = firstRight - scaled(kStateAreaWidth, scale);
    // right() and bottom() of a QRect are its last pixels, hence the + 1 and - 1. In the same
    // example the state area starts at 240, so the name runs from 38 to 239.
    parts.name =
        QRect(QPoint(parts.icon.right() + 1 + scaled(kNameGap, scale), row.top()), QPoint(stateLeft - 1, row.bottom()));
    const int stateSize = scaled(kStateImageSize, scale);
    parts.stateImage = QRect(stateLeft + scaled(kStateImageLeft, scale), row.top() + scaled(kStateImageTop, scale),
                             stateSize, stateSize);
    // Fills the left part of the state area, x 240 to 279 and y 13 to 26 in the example, and so
    // lies over the place of the state image; a row shows one or the other.
    parts.progressBar =
        QRect(QPoint(stateLeft, row.top() + scaled(kProgressInset, scale)),
              QPoint(firstRight - scaled(kProgressRight, scale) - 1, row.bottom() - scaled(kProgressInset, scale)));
    const int cancelSize = scaled(kCancelSize, scale);
    // To the right of the progress bar, x 282 to 297 in the example, so the two do not overlap.
    parts.cancelButton =
        QRect(firstRight - scaled(kCancelRight, scale), row.top() + scaled(kCancelTop, scale), cancelSize, cancelSize);
    for (int column = RecentRecordModel::PathColumn; column < RecentRecordModel::ColumnCount; ++column) {
        const int left = header.sectionViewportPosition(column);
        // The name has its own rectangle, so the cells start with the path: index 0 is the path, 1
        // the size and 2 the time.
        parts.cells[size_t(column - RecentRecordModel::PathColumn)] =
            QRect(QPoint(left + scaled(kCellPadding, scale), row.top()),
                  QPoint(left + header.sectionSize(column) - 1, row.bottom()));
    }
    return parts;
}

int fittingColumnWidth(int column, int textWidth, double scale)
{
    const int padding = scaled(kCellPadding, scale);
    // A text 100 wide gets a column of 116 at scale 1. Its cell is then 108 wide, since
    // rowGeometry() leaves out the left padding alone.
    if (column != RecentRecordModel::NameColumn)
        return padding + textWidth + padding;
    // The name lies between the icon and the state.
    const int iconSize = scaled(kIconSize, scale);
    const int nameLeft =
        scaled(kIconLeft, scale) + (scaled(kRowHeight, scale) - iconSize) / 2 + iconSize + scaled(kNameGap, scale);
    // Retraces the way rowGeometry() takes to the name, with kRowHeight for the row's height. If
    // rows are 40 high at scale 1, the name starts at 38 and a text 100 wide needs 198;
    // rowGeometry() then gives it exactly 100, so it is not elided.
    return nameLeft + textWidth + scaled(kStateAreaWidth, scale);
}

RecentRowDelegate::RecentRowDelegate(const RowLook &look, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_look(look)
{
}

void RecentRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The columns are placed by the header of the view, so nothing is drawn for a widget that is
    // not a tree view.
    const auto *view = qobject_cast<const QTreeView *>(option.widget);
    if (!view || !index.isValid())
        return;
    const double scale = m_look.scale;
    // The rectangle has to span the whole row, not one cell, because the background, the fill and
    // the focus dots are drawn over all of it.
    const QRect row = option.rect;
    const RowGeometry parts = rowGeometry(row, *view->header(), scale);
    const auto cell = [&](int column) { return index.siblingAtColumn(column).data().toString(); };

    painter->save();
    // The fill has rounded corners, outside which this background stays visible.
    painter->fillRect(row, QColor(kBackground));
    QRgb fill = kBackground;
    // The chosen row keeps its colour under the mouse, since this test comes first.
    if (option.state & QStyle::State_Selected)
        fill = m_look.selected;
    else if (option.state & QStyle::State_MouseOver)
        fill = m_look.hot;
    fillRoundRect(*painter, row, scaled(kFillRadius, scale), fill);
    if (option.state & QStyle::State_HasFocus)
        drawFocusDots(*painter, row);

    // The model gives an icon for the name column alone, so the row has to be painted with an
    // index of that column.
    const QIcon icon = index.data(Qt::DecorationRole).value<QIcon>();
    if (!icon.isNull())
        icon.paint(painter, parts.icon);
    painter->setFont(m_look.font);
    painter->setPen(QColor(index.data(RecentRecordModel::AvailableRole).toBool() ? m_look.text : kUnavailableName));
    drawElided(*painter, parts.name, cell(RecentRecordModel::NameColumn));

    // A cloud document shows its path and state only where the product has cloud documents.
    const bool cloud = index.data(RecentRecordModel::CloudRole).toBool();
    const bool stateShown = !cloud || m_look.cloudDocuments;
    if (stateShown) {
        switch (RowState(index.data(RecentRecordModel::StateRole).toInt())) {
        case RowState::Newest:
            m_look.newest.paint(painter, parts.stateImage);
            break;
        case RowState::CloudOnly:
            m_look.cloudOnly.paint(painter, parts.stateImage);
            break;
        case RowState::Differs:
            m_look.differs.paint(painter, parts.stateImage);
            break;
        case RowState::Downloading: {
            const QRect bar = parts.progressBar;
            painter->fillRect(bar, QColor(kProgressTrack));
            const int progress = index.data(RecentRecordModel::ProgressRole).toInt();
            // Multiplying before dividing matters in integers: progress / kFullProgress alone
            // would be 0 until the very end. A bar 40 wide at half of kFullProgress is filled for
            // 20 pixels.
            painter->fillRect(QRect(bar.topLeft(), QSize(bar.width() * progress / kFullProgress, bar.height())),
                              QColor(kProgressDone));
            // Without a task to cancel, the bar is shown alone.
            if (!m_look.cancel.isNull() && index.data(RecentRecordModel::CancellableRole).toBool()) {
                painter->setRenderHint(QPainter::SmoothPixmapTransform);
                painter->drawImage(parts.cancelButton, m_look.cancel);
            }
            break;
        }
        case RowState::None:
            break;
        }
    }

    painter->setPen(QColor(kOtherColumns));
    if (stateShown)
        drawElided(*painter, parts.cells[0], cell(RecentRecordModel::PathColumn));
    drawElided(*painter, parts.cells[1], cell(RecentRecordModel::SizeColumn));
    drawElided(*painter, parts.cells[2], cell(RecentRecordModel::TimeColumn));
    // Takes back the font, the pen and the smoothing hint, so the caller's painter is as it was
    // for the next row.
    painter->restore();
}

QSize RecentRowDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &index) const
{
    // The width is what the column needs to show the text whole.
    const int textWidth = QFontMetrics(m_look.font).horizontalAdvance(index.data().toString());
    // The height depends on the scale alone, so rows are equally high whatever their text.
    return {fittingColumnWidth(index.column(), textWidth, m_look.scale), scaled(kRowHeight, m_look.scale)};
}

RecentHeaderView::RecentHeaderView(const RowLook &look, QWidget *parent)
    : QHeaderView(Qt::Horizontal, parent)
    , m_look(look)
{
}

QSize RecentHeaderView::sizeHint() const
{
    // The height is fixed by the design, while the width stays Qt's own.
    return {QHeaderView::sizeHint().width(), scaled(kHeaderHeight, m_look.scale)};
}

// The base class is not called, so neither the style's sections nor a sort indicator appear.
void RecentHeaderView::paintEvent(QPaintEvent *)
{
    const double scale = m_look.scale;
    QPainter painter(viewport());
    const QRect band = viewport()->rect();
    painter.fillRect(band, QColor(kBackground));
    fillRoundRect(painter, band, scaled(kFillRadius, scale), kHeaderBand);
    painter.setFont(m_look.font);
    const int inset = scaled(kDividerInset, scale);
    // Runs over logical sections and asks for the place of each, so scrolled or resized columns
    // keep their titles above their cells.
    for (int section = 0; section < count(); ++section) {
        if (isSectionHidden(section))
            continue;
        const QRect column(sectionViewportPosition(section), 0, sectionSize(section), band.height());
        painter.setPen(QColor(m_look.text));
        // Before a model is set the titles are empty, and the dividers are still drawn.
        const QString title = model() ? model()->headerData(section, orientation()).toString() : QString();
        drawElided(painter, column.adjusted(scaled(kTitleLeft, scale), 0, 0, 0), title);
        painter.setPen(QColor(kHeaderDivider));
        // Drawn on the section's last pixel column and shortened at both ends: in a band 30 high
        // at scale 1 it runs from y 5 to 24.
        painter.drawLine(column.right(), column.top() + inset, column.right(), column.bottom() - inset);
    }
}

} // namespace tavorin::filedialog::recent
