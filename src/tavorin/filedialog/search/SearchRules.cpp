/*
 * Computes the texts and geometry of the search page from its arguments, keeping no state between
 * calls. Lengths are constants in design pixels, which scaledLength() turns into pixels for the
 * given scale; widths passed in, such as a text's or a column's, are already in pixels. The column
 * rules build on each other: a fitted width starts from the same text position that the cell
 * layout gives, so the two have to change together.
 */
#include <tavorin/filedialog/search/SearchRules_p.h>

#include <tavorin/filedialog/controls/DrawControl.h>

#include <algorithm>
#include <numeric>

namespace tavorin::filedialog::searchrules {
namespace {

constexpr qint64 kBytesPerKilobyte = 1024;

// The search box, in design pixels.
constexpr int kBoxWidth = 273;
constexpr int kBoxHeight = 28;
constexpr int kBoxRightMargin = 20;
constexpr int kCrowdedRightMargin = 12;
constexpr int kCrowdedLeftGap = 1;

// A row's cells: the icon of the name, and where the texts begin; a fitted column leaves a margin after its text.
constexpr int kIconSize = 16;
constexpr int kIconLeft = 4;
constexpr int kNameGap = 10;
constexpr int kTextInset = 8;
constexpr int kTextMargin = 10;
constexpr int kMinimumColumnWidth = 80;

// The state pages, in design pixels from the middle of the area.
constexpr int kFailureImageBottom = 50;
constexpr int kNoResultImageBottom = 20;
constexpr int kTextTop = 50;
constexpr int kSecondLineOffset = 25;

/// The order in which the result columns give way to a narrow list: path, name, date, type, size.
constexpr int kNarrowingOrder[] = {1, 0, 4, 2, 3};

/// A translation breaks a state page's text with these four characters.
const QString kPageLineBreak = QStringLiteral("\\r\\n");

} // namespace

// "  a b  " becomes "  a b". Other white space, such as a tab at the end, stays and also shields
// the blanks before it.
QString searchText(const QString &typed)
{
    qsizetype end = typed.size();
    while (end > 0 && typed.at(end - 1) == u' ')
        --end;
    return typed.left(end);
}

QString sizeText(qint64 bytes)
{
    // 0 to 2047 bytes show 1 KB, and 2048 show 2 KB; without the first case, anything below 1024
    // would show 0.
    const qint64 kilobytes = bytes <= kBytesPerKilobyte ? 1 : bytes / kBytesPerKilobyte;
    return QStringLiteral("%1 KB").arg(kilobytes);
}

QString modifiedText(const QDateTime &time)
{
    const QDateTime local = time.toLocalTime();
    const QDate date = local.date();
    const QTime clock = local.time();
    // The numbers are not padded: 5 March 2024, 07:08:09 gives "2024/3/5 7:8:9".
    return QStringLiteral("%1/%2/%3 %4:%5:%6")
        .arg(QString::number(date.year()), QString::number(date.month()), QString::number(date.day()),
             QString::number(clock.hour()), QString::number(clock.minute()), QString::number(clock.second()));
}

QRect searchBoxRect(int clientWidth, const QRect &pathBox, const QRect &viewMenuButton, double scale)
{
    const int width = scaledLength(kBoxWidth, scale);
    const int height = scaledLength(kBoxHeight, scale);
    int right = clientWidth - scaledLength(kBoxRightMargin, scale);
    int left = right - width;
    // x() + width() is the first pixel past the button, whereas QRect::right() would be one less.
    // A null button counts as ending at 0.
    const int buttonRight = viewMenuButton.isNull() ? 0 : viewMenuButton.x() + viewMenuButton.width();
    // At scale 1 a window 800 wide puts the box from 507 to 780. If the button ends at 600, the
    // box runs from 601 to 788 instead and is 187 wide: it gives up width, not its place beside
    // the button.
    if (left < buttonRight) {
        left = buttonRight + scaledLength(kCrowdedLeftGap, scale);
        right = clientWidth - scaledLength(kCrowdedRightMargin, scale);
    }
    const int bottom = pathBox.y() + pathBox.height();
    return QRect(left, bottom - height, right - left, height);
}

QRect unplacedSearchBoxRect(double scale)
{
    return QRect(0, 0, scaledLength(kBoxWidth, scale), scaledLength(kBoxHeight, scale));
}

int minimumColumnWidth(double scale)
{
    return scaledLength(kMinimumColumnWidth, scale);
}

NameCellLayout nameCellLayout(int rowHeight, double scale)
{
    const int icon = scaledLength(kIconSize, scale);
    // The icon is centred in the row's height, and the same offset keeps it off the left edge. At
    // scale 1 a row 24 high has offset 4, the icon at x 8 and the text at 30. The name gap counts
    // from the offset, not from the shifted icon, so 6 pixels remain between icon and text.
    const int offset = (rowHeight - icon) / 2;
    return {QRect(offset + scaledLength(kIconLeft, scale), offset, icon, icon),
            offset + icon + scaledLength(kNameGap, scale)};
}

int cellTextLeft(double scale)
{
    return scaledLength(kTextInset, scale);
}

int fittedColumnWidth(int column, int textWidth, int rowHeight, double scale)
{
    const int textLeft = column == 0 ? nameCellLayout(rowHeight, scale).textLeft : cellTextLeft(scale);
    // In rows 24 high at scale 1, a name 100 wide needs 30 + 100 + 10 = 140. A size text 20 wide
    // would need 38 and gets the minimum of 80.
    return std::max(minimumColumnWidth(scale), textLeft + textWidth + scaledLength(kTextMargin, scale));
}

// Widths 200, 300, 80, 80, 120 in 500 pixels with a minimum of 80 are 280 too wide: the path gives
// 220 and the name the other 60, leaving 140, 80, 80, 80, 120.
QVector<int> columnWidthsToFit(const QVector<int> &widths, int available, int minimum)
{
    QVector<int> fitted = widths;
    int excess = int(std::accumulate(widths.cbegin(), widths.cend(), qint64(0)) - available);
    for (const int column : kNarrowingOrder) {
        if (excess <= 0)
            break;
        // The order names five columns; a shorter list of widths skips those it lacks.
        if (column >= fitted.size())
            continue;
        // A column already at or below the minimum gives nothing and keeps its width. The excess
        // is above 0 here, which std::clamp needs for its upper bound.
        const int given = std::clamp(fitted.at(column) - minimum, 0, excess);
        fitted[column] -= given;
        excess -= given;
    }
    return fitted;
}

StatePageLayout statePageLayout(PageState state, const QRect &area, QSize imageSize, const QString &text, double scale)
{
    StatePageLayout layout;
    const int middle = area.y() + area.height() / 2;
    const QSize image(scaledLength(imageSize.width(), scale), scaledLength(imageSize.height(), scale));
    // In an area 300 high at scale 1 the middle is 150: the image ends at 200 for an access
    // failure, just where the text begins, and at 170 for no result.
    const int imageBottom =
        middle + scaledLength(state == PageState::AccessFailure ? kFailureImageBottom : kNoResultImageBottom, scale);
    layout.image = QRect(QPoint(area.x() + (area.width() - image.width()) / 2, imageBottom - image.height()), image);

    const int textTop = middle + scaledLength(kTextTop, scale);
    // Looks for a backslash, r, backslash, n as written characters, not for a real line break. The
    // first one splits the text; a later one stays in the second line.
    const qsizetype lineBreak = text.indexOf(kPageLineBreak);
    if (lineBreak < 0) {
        layout.lines = QStringList{text};
        layout.lineTops = {textTop};
    } else {
        layout.lines = QStringList{text.left(lineBreak), text.mid(lineBreak + kPageLineBreak.size())};
        layout.lineTops = {textTop, textTop + scaledLength(kSecondLineOffset, scale)};
    }
    return layout;
}

} // namespace tavorin::filedialog::searchrules
