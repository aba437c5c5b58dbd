#pragma once

#include <tavorin/Export.h>

#include <QDateTime>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>

/// The rules of the file dialog's search page that need no widget, thread or file: what is searched for, what a row
/// shows and where the box and the state pages go.
namespace tavorin::filedialog::searchrules {

/// What the search box's text searches for: the text without the blanks (U+0020) at its end; those in front stay.
/// Empty when nothing else is left, which searches for nothing.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT QString searchText(const QString &typed);

/// The size column: whole kilobytes, rounded down, and never less than 1 KB, so that an empty file shows "1 KB".
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT QString sizeText(qint64 bytes);
/// The date column: year/month/day hour:minute:second of the local time, without leading zeros.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT QString modifiedText(const QDateTime &time);

/// Where the search box goes in a window `clientWidth` wide: 273 by 28 design pixels, bottom-aligned with the path
/// box, 20 from the right edge; where that would reach over the view-menu button, it starts a pixel right of the button
/// and ends 12 from the edge instead.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT QRect searchBoxRect(int clientWidth, const QRect &pathBox,
                                                          const QRect &viewMenuButton, double scale);
/// The box's size at the window's top left, before the window has a path box to align it with.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT QRect unplacedSearchBoxRect(double scale);

/// The narrowest that a column of the result list may be made, in pixels at `scale`.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT int minimumColumnWidth(double scale);

/// Where a row's name cell, `rowHeight` pixels high, draws its icon and where its text begins, from the cell's left.
struct NameCellLayout
{
    QRect icon; ///< The icon's rectangle.
    int textLeft = 0; ///< Where the text begins.
};
/// That layout at `scale`.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT NameCellLayout nameCellLayout(int rowHeight, double scale);
/// Where the text of the other cells begins, from the cell's left.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT int cellTextLeft(double scale);

/// The width that fits `textWidth` in the column `column` of rows `rowHeight` high, where its text begins as drawn
/// (the name column after its icon), with a margin after it; never narrower than minimumColumnWidth().
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT int fittedColumnWidth(int column, int textWidth, int rowHeight, double scale);

/// The widths of the result list's columns (name, path, type, size, date) in a list `available` pixels wide: `widths`
/// where they fit; otherwise the path column, which is elided best, gives way first, then the name, date, type and size
/// columns, none below `minimum`, so that the list scrolls sideways only where even that does not fit.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT QVector<int> columnWidthsToFit(const QVector<int> &widths, int available,
                                                                     int minimum);

/// What the result list shows in place of rows.
enum class PageState : int {
    Rows = 0,
    AccessFailure = 1,
    NoResult = 2,
};

/// Where a state page puts its image and its lines in an area of `area`'s size.
struct StatePageLayout
{
    QRect image; ///< The image's rectangle.
    /// Each line is centred across the area, its top at this height.
    QStringList lines;
    QList<int> lineTops; ///< One top for each line.
};
/// The layout of a state page over `area`: the image (of `imageSize` design pixels) centred across, its bottom a
/// little below the middle; the text below the middle, broken into a second line where it holds the four characters
/// "\r\n".
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT StatePageLayout statePageLayout(PageState state, const QRect &area,
                                                                      QSize imageSize, const QString &text,
                                                                      double scale);

} // namespace tavorin::filedialog::searchrules
