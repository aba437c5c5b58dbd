#pragma once

#include <tavorin/Export.h>

#include <QRect>
#include <QString>
#include <QVector>

#include <functional>
#include <map>

/// The rules of the file dialog's mouse and keyboard use that need no widget: where its frameless window moves and
/// resizes, how small it may be, and the order in which Tab visits its controls.
namespace tavorin::filedialog::frameinput {

/// How far into the window a press resizes it, in design pixels: a corner reaches diagonally, an edge straight in.
inline constexpr double kCornerReach = 5;
inline constexpr double kEdgeReach = 6;
/// The rows of the window, in its own unscaled pixels, where a press moves it: the title bar and the path row.
inline constexpr int kCaptionTop = 1;
inline constexpr int kCaptionBottom = 76;
/// The smallest window, in design pixels.
inline constexpr double kMinimumWidth = 930;
inline constexpr double kMinimumHeight = 630;
/// The size grip's image is a strip of a normal and a hover frame, drawn this far from the bottom-right corner.
inline constexpr int kSizeGripFrames = 2;
inline constexpr int kSizeGripMargin = 2;

/// The edges that a press at `point` resizes `window` by (both in screen pixels); none inside the zones.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT Qt::Edges resizeEdges(const QRect &window, QPoint point, double scale);
/// Whether a point of the window (its own coordinates) lies in the band where a press moves it.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT bool isInCaptionBand(QSize window, QPoint point);
/// The smallest size of the window, at most that of the screen.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT QSize minimumFrameSize(double scale, QSize screen);
/// Where the size grip lies in a window of `window` size whose grip strip has `strip` pixels.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT QRect sizeGripRect(QSize window, QSize strip);

/// The page that covers the folder view, which chooses the row of the focus order.
enum class FocusPage : int {
    FolderView = 0,
    CloudPage = 1,
    SearchPage = 2,
};
/// Ids in the rows that name no control of their own: the cloud page's widget, and the buttons that end the rows of
/// an open and a save dialog, which the cloud pages make.
inline constexpr int kCloudPageId = 0;
inline constexpr int kOpenRowEndId = 8028;
inline constexpr int kSaveRowEndId = 8012;

/// The ids that Tab visits on a page, in order. The folder view's row holds the tool-bar buttons as their first one
/// (FolderBackButton).
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT QVector<int> focusRow(FocusPage page, bool openDialog);
/// The tool-bar buttons that the arrow keys go round, in order.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT QVector<int> toolbarRing();
/// The id after (or before) `current` in `ring` that `available` accepts, going round: `current` itself when no
/// other is, -1 when `current` is not in the ring.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT int nextInRing(const QVector<int> &ring, int current, bool forward,
                                                     const std::function<bool(int)> &available);

/// The key of the first navigation record whose name is not empty and occurs in `text`, ignoring case; 0 when none
/// does or there is no text.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT int matchRecord(const std::map<int, QString> &records, const QString &text);

} // namespace tavorin::filedialog::frameinput
