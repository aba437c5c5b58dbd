#pragma once

#include <tavorin/Export.h>

#include <QFont>
#include <QHeaderView>
#include <QIcon>
#include <QImage>
#include <QRgb>
#include <QStyledItemDelegate>

#include <array>

/// How the recent documents' list paints its rows and its header. Lengths are design pixels times the list's scale.
namespace tavorin::filedialog::recent {

/// Design lengths that the list and its painting share.
inline constexpr int kRowHeight = 30;
inline constexpr int kHeaderHeight = 24;
/// No column can be made narrower.
inline constexpr int kMinColumnWidth = 80;
/// The white of the page, of its list and of the rows' gaps.
inline constexpr QRgb kBackground = qRgb(0xFF, 0xFF, 0xFF);

/// Where the parts of a row go, in the list's viewport. The cancel button is also where a press cancels a download.
struct RowGeometry
{
    QRect icon;
    QRect name;
    /// The right end of the first column, where the state shows.
    QRect stateImage;
    QRect progressBar;
    QRect cancelButton;
    /// The texts of the path, size and time columns.
    std::array<QRect, 3> cells;
};

/// The parts of the row `row` for the columns that `header` has now (scrolled and resized as they are).
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT RowGeometry rowGeometry(const QRect &row, const QHeaderView &header,
                                                              double scale);

/// The width that the first column needs for a name `textWidth` pixels wide, or another column for its text: what
/// a double click on a divider makes the column.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT int fittingColumnWidth(int column, int textWidth, double scale);

/// What the list's rows are painted with.
struct RowLook
{
    double scale = 1.0;
    QFont font;
    QRgb text;
    QRgb hot;
    QRgb selected;
    /// The state images of the rows that are current, in the cloud only and different, by RowState.
    QIcon newest;
    QIcon cloudOnly;
    QIcon differs;
    QImage cancel;
    /// Whether cloud documents show their path and state.
    bool cloudDocuments = false;
};

/// Paints a whole row of the list: the list hands it the row's rectangle, and it places the columns by the header
/// of the view that `option.widget` is. The row is filled in the hot or selected colour, with its icon, its name (grey
/// when the document is not available), its state, the progress of its download with a cancel button, and the other
/// columns in grey; the row of the keyboard's focus has the focus mark.
class RecentRowDelegate : public QStyledItemDelegate
{
public:
    RecentRowDelegate(const RowLook &look, QObject *parent);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    const RowLook &m_look;
};

/// The list's header: a light grey rounded band with the column titles and a thin line at each column's end.
class RecentHeaderView : public QHeaderView
{
public:
    RecentHeaderView(const RowLook &look, QWidget *parent);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const RowLook &m_look;
};

} // namespace tavorin::filedialog::recent
