#pragma once

#include <tavorin/Export.h>

#include <QFont>
#include <QImage>
#include <QRect>
#include <QRgb>
#include <QString>

class QPainter;
class QPainterPath;
class QWidget;

/// What the file dialog's drawn controls share: their states, strips of state images, fonts, scaling, binding to their
/// parent and the painting helpers. The controls derive from the stock widgets and paint themselves; these are free
/// functions, so that the rules can be tested without a widget.
namespace tavorin::filedialog {

/// The state of a drawn control, also the frame of its image strip.
enum ControlState : int {
    StateNormal = 0,
    StatePressed = 1,
    StateHover = 2,
    StateDisabled = 3,
};
/// Frames in a full state strip: one for each state.
inline constexpr int kStateCount = 4;

/// The notification code of a click, as the dialog's command handler reads it.
inline constexpr int kClickedCode = 0;

/// The name of the dynamic property that holds a control's id; the id is its object name too.
inline constexpr char kControlIdProperty[] = "controlId";

/// A design length in pixels of the control's own scale, truncated toward zero.
[[nodiscard]] constexpr int scaledLength(double designLength, double scale)
{
    return static_cast<int>(designLength * scale);
}
/// A PNG, JPEG or other image from a complete path; null when it does not load. An image from a folder named "x2" is
/// drawn at twice the density: its design size is half its pixel size.
[[nodiscard]] TAVORIN_EXPORT QImage loadControlImage(const QString &path);
/// The size an image has in design pixels.
[[nodiscard]] TAVORIN_EXPORT QSize designSize(const QImage &image);
/// Frame `index` of a strip of `frameCount` equal frames, in the image's pixels.
[[nodiscard]] TAVORIN_EXPORT QRect stripFrame(const QImage &strip, int frameCount, int index);
/// Draws frame `index` of a strip over `target`, smoothly scaled. A null strip draws nothing.
TAVORIN_EXPORT void drawStripFrame(QPainter &painter, const QRectF &target, const QImage &strip, int frameCount,
                                   int index);

/// The size of a control font. A point is the cell height over 96 DPI as the designs give it: 13 points make a line of
/// 17 pixels, which is a font of 13 pixels.
enum class FontPoints : int {
    Small = 10,
    SmallPopup = 11, ///< the small font of the menu and the image player, a point larger
    Arial = 11,
    Normal = 13,
    Large = 14,
};
/// The family of a face name, translated in the control's class context or else in that of KFileDialogEx:
/// "Microsoft Yahei", "Default Font" or "Arial".
[[nodiscard]] TAVORIN_EXPORT QString fontFamily(const char *context, const char *faceName);
/// A control's font: weight normal, no style, of `points` scaled by `scale` (truncated, at least one pixel).
[[nodiscard]] TAVORIN_EXPORT QFont controlFont(const char *context, const char *faceName, FontPoints points,
                                               double scale);
/// The normal font ("Microsoft Yahei", 13 points), or the small one ("Default Font", 10 points).
[[nodiscard]] TAVORIN_EXPORT QFont controlFont(const char *context, bool small, double scale);

/// Puts a control on its parent under its id: the id is the dynamic property kControlIdProperty and the object name.
TAVORIN_EXPORT void bindControl(QWidget *control, QWidget *parent, int id);
/// The id that bindControl gave, or -1.
[[nodiscard]] TAVORIN_EXPORT int controlId(const QWidget *control);

/// A closed rounded rectangle over `rect` less one pixel at the right and the bottom: four quarter arcs of twice the
/// radius joined by straight lines.
TAVORIN_EXPORT void addRoundRectPath(const QRect &rect, int radius, QPainterPath &path);
/// Outlines that rounded rectangle with a one-pixel opaque pen, antialiased.
TAVORIN_EXPORT void frameRoundRect(QPainter &painter, const QRect &rect, int radius, QRgb color);
/// Fills that rounded rectangle with the opaque colour, antialiased.
TAVORIN_EXPORT void fillRoundRect(QPainter &painter, const QRect &rect, int radius, QRgb color);
/// The focus mark: single pixels of 0x2A2A2A on every second pixel along each side of `rect` shrunk by one.
TAVORIN_EXPORT void drawFocusDots(QPainter &painter, const QRect &rect);

/// Where a control's text goes when it has one line.
enum class TextPlacement {
    Centred, ///< both ways
    Left, ///< from the left edge, vertically centred
};

/// The menu, the path box and the tips keep no more of a text than this.
inline constexpr int kLongestControlText = 259;

/// The break between the two lines of a control's text.
inline const QString kControlLineBreak = QStringLiteral("\r\n");

/// Draws a control's text in the painter's font and pen. Text with "\r\n" is two lines, each centred across: the first
/// at the top of the upper half (from top + 1 to the middle), the second at the top of the lower half (from one pixel
/// above the middle to the bottom);
/// other text is one line, placed as asked; a line wider than `rect` starts a space from its left and ends in an
/// ellipsis.
TAVORIN_EXPORT void drawControlText(QPainter &painter, const QRect &rect, const QString &text, TextPlacement placement);
/// A tool tip that shows `text` as it stands, on one line: names of files may hold markup, which Qt's tips would
/// render.
[[nodiscard]] TAVORIN_EXPORT QString plainToolTip(const QString &text);

} // namespace tavorin::filedialog
