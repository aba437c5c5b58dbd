#pragma once

#include <tavorin/Export.h>
#include <tavorin/skin/theme/NoGradient.h>

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QMargins>
#include <QPainterPath>
#include <QPalette>

#include <functional>

class KLiteSkin;
class QFileInfo;
class QLayout;
class QStyleOption;

/// Reads the look of the current skin and paints with it. GUI thread only.
///
/// A widget's look is one theme class, whose items are named after what they set. An item may have variants for states
/// ("border-hover"), which win over it. Nothing here fails: without a skin, a class or an item, a look-up gives its
/// default and that part of the painting is skipped. A style option may always be null, which means "at rest".
namespace KDrawHelper {

/// The dynamic property with which an object chooses its theme class.
extern TAVORIN_EXPORT const char *const ObjectThemeClassName;
/// The class that holds the user's font for everything.
extern TAVORIN_EXPORT const char *const Global_User_Style_Name;

/// Item names. The two that end in "_" are followed by the name of an image layer.
///@{
extern TAVORIN_EXPORT const char *const Prop_Text;
extern TAVORIN_EXPORT const char *const Prop_Title;
extern TAVORIN_EXPORT const char *const Prop_Content;
extern TAVORIN_EXPORT const char *const Prop_Background;
extern TAVORIN_EXPORT const char *const Prop_Border;
extern TAVORIN_EXPORT const char *const Prop_Focus;
extern TAVORIN_EXPORT const char *const Prop_BgImage;
extern TAVORIN_EXPORT const char *const Prop_Separator;
extern TAVORIN_EXPORT const char *const Prop_Opacity;
extern TAVORIN_EXPORT const char *const Prop_RoundFlags;
extern TAVORIN_EXPORT const char *const Prop_Shadow;
extern TAVORIN_EXPORT const char *const Prop_Alignment;
extern TAVORIN_EXPORT const char *const Prop_SeparatorWidth;
extern TAVORIN_EXPORT const char *const Prop_BorderWidth;
extern TAVORIN_EXPORT const char *const Prop_BorderStyle;
extern TAVORIN_EXPORT const char *const Prop_BorderRadius;
extern TAVORIN_EXPORT const char *const Prop_RenderHints;
extern TAVORIN_EXPORT const char *const Prop_ImgRepeatMode_;
extern TAVORIN_EXPORT const char *const Prop_ImgPosition_;
extern TAVORIN_EXPORT const char *const Prop_MainWindowImgWidth;
extern TAVORIN_EXPORT const char *const Prop_MainWindowImgHeight;
extern TAVORIN_EXPORT const char *const Prop_ImgClipOffsetX;
extern TAVORIN_EXPORT const char *const Prop_ImgClipOffsetY;
extern TAVORIN_EXPORT const char *const Prop_ImgLower;
extern TAVORIN_EXPORT const char *const Prop_MarginLeft;
extern TAVORIN_EXPORT const char *const Prop_MarginTop;
extern TAVORIN_EXPORT const char *const Prop_MarginRight;
extern TAVORIN_EXPORT const char *const Prop_MarginBottom;
extern TAVORIN_EXPORT const char *const Prop_Spacing;
extern TAVORIN_EXPORT const char *const Prop_DisableDrawBackground;
extern TAVORIN_EXPORT const char *const Prop_Shadow_Blur;
///@}

/// Makes `skin`, which may be null, the current skin for the life of the guard.
class TAVORIN_EXPORT UpdateDrawHlpSkinScope
{
public:
    /// Makes `skin` current; the destructor restores the one before.
    [[nodiscard]] explicit UpdateDrawHlpSkinScope(KLiteSkin *skin);
    /// A copy restores the same skin again.
    ///@{
    UpdateDrawHlpSkinScope(const UpdateDrawHlpSkinScope &) = default;
    UpdateDrawHlpSkinScope &operator=(const UpdateDrawHlpSkinScope &) = default;
    ///@}
    ~UpdateDrawHlpSkinScope();

private:
    KLiteSkin *m_previousSkin;
};

/// Look-ups in the current skin's IKThememLoader. They are cheap enough for every paint.
///@{
TAVORIN_EXPORT QColor getColorFromTheme(const QString &themeClass, const QString &name, const QColor &def = {});
TAVORIN_EXPORT QGradient getGradientFromTheme(const QString &themeClass, const QString &name,
                                              const QGradient &def = tavorin::noGradient());
TAVORIN_EXPORT QImage getImageFromTheme(const QString &themeClass, const QString &name, const QImage &def = {});
TAVORIN_EXPORT QImage getScaledImageFromTheme(const QString &themeClass, const QString &name, const QSize &size,
                                              Qt::AspectRatioMode mode, const QImage &def = {});
TAVORIN_EXPORT int getHintFromTheme(const QString &themeClass, const QString &name, int def = 0);
TAVORIN_EXPORT QFont getFontFromTheme(const QString &themeClass, const QString &name, const QFont &def = {});
TAVORIN_EXPORT bool hasThemeClass(const QString &themeClass);
TAVORIN_EXPORT bool hasThemeImage(const QString &themeClass);
TAVORIN_EXPORT bool hasUserThemeClass(const QString &themeClass);
TAVORIN_EXPORT bool hasUserImageHref(const QString &themeClass, const QString &name);
TAVORIN_EXPORT bool hasUserThemeColor(const QString &themeClass, const QString &name);
TAVORIN_EXPORT bool hasUserThemeGradient(const QString &themeClass, const QString &name);
TAVORIN_EXPORT void removeUserThemeClass(const QString &themeClass);
///@}

/// The object's property "themeClassName" if the theme has such a class, else the name of its meta-object.
/// `fallback` is only for a null object.
TAVORIN_EXPORT QString getObjectThemeClassName(const QObject *object, const QString &fallback = {});
/// `name` with the first suffix that applies of "-disable", "-selected", "-down", "-hover" and "-focus".
TAVORIN_EXPORT QString attachPropState(const QString &name, const QStyleOption *option);

// Colour texts. One that is malformed gives an invalid colour.

/// Reads "#rrggbb", or "#rrggbbaa" with the alpha last.
TAVORIN_EXPORT QColor stringToColor(const QString &text);
/// Writes "#rrggbb", or "#rrggbbaa" for a colour that is not opaque.
TAVORIN_EXPORT QString colorToString(const QColor &color);
/// Reads the first "rgba(255, 0, 0, 0.5)" found anywhere in the text.
TAVORIN_EXPORT QColor cssRgbaToColor(const QString &text);
/// Writes "rgba(r, g, b, a)" with the alpha between 0 and 1.
TAVORIN_EXPORT QString colorToCssRgba(const QColor &color);

// Icons.

/// "close" gives "close;close-hover;close-down", the name of an icon with an image for each of these states.
TAVORIN_EXPORT QString completeIconName(const QString &name);
/// The skin's icon, which follows later switches of the skin. Null without a skin.
TAVORIN_EXPORT QIcon loadIcon(const QString &name);
/// The same in the icon colours that the skin has for `object`.
TAVORIN_EXPORT QIcon loadIcon(const QString &name, const QObject *object);
/// The icon of a file, from KFileIconProvider::icon(): the icon of its type, with `typeOnly` or when it has one; else
/// the desktop's icon for it, for a file on a network volume only with `includeNetwork`; else "FileMiss".
TAVORIN_EXPORT QIcon loadIcon(const QFileInfo &file, bool typeOnly, bool includeNetwork);
/// An icon with the images of an icon file, on a KFileIconEngine: a size gets the image of its width, else of the next
/// smaller width, and nothing beyond the file's widths.
TAVORIN_EXPORT QIcon loadIcoIcon(const QString &path);
/// Recolours a skin's icon to magenta and cyan, whatever the object.
TAVORIN_EXPORT void adjustIconColor(const QObject *object, const QIcon &icon);

// Outlines. They follow the outer edges of the rectangle, one pixel beyond right() and bottom().

/// The bits of every `roundFlags`.
enum RoundFlag {
    RoundTopLeft = 0x1,
    RoundTopRight = 0x2,
    RoundBottomLeft = 0x4,
    RoundBottomRight = 0x8,
    RoundAll = 0xf,
};

/// Builds an outline. Wherever one is taken, an empty function stands for getBoundPath().
using BoundPathFunc = std::function<QPainterPath(const QRect &rect, int radius, int roundFlags)>;

/// The rectangle's outline with the chosen corners rounded by `radius`.
TAVORIN_EXPORT QPainterPath getBoundPath(const QRect &rect, int radius, int roundFlags);
/// The rounding of small controls: the chosen corners lose one pixel.
TAVORIN_EXPORT QPainterPath getBoundPath2(const QRect &rect, int roundFlags);
/// getBoundPath2() with all four corners.
TAVORIN_EXPORT QPainterPath getBoundPath2(const QRect &rect);

// Backgrounds and borders. They do not restore the painter's pen, brush and render hints.

/// The `hoverProgress` of a control whose colours follow its state. Any other value blends them from the plain items
/// (0.0) to the "-hover" items (1.0).
inline constexpr double kNoHoverAnimation = -1.0;

/// How drawBackGround() and its kin paint, beyond what the theme says.
struct KDrawBackGroundExArgs
{
    /// The corners, unless the theme has the hints of these names. The radius is at 96 dpi.
    int roundFlags = 0;
    int borderRadius = 0; ///< The corners' radius.
    double hoverProgress = kNoHoverAnimation; ///< See kNoHoverAnimation.
    BoundPathFunc boundPathFunc; ///< The outline; empty for getBoundPath().
    /// The corners above hold whatever the theme says, and the radius is in device pixels.
    bool overrideRound = false;
    /// For an image that lies behind the whole main window: the widget that is being painted, and that window's global
    /// geometry.
    QWidget *mainWindow = nullptr;
    QRect mainWindowRect; ///< That window's global geometry.
};

/// Paints a control's background from these items of its class:
/// - the fill "background", a gradient or else a colour; the colour "border"; and "focus", an outline inside it;
/// - the images of drawMultiStateImage(): above the fill, or below it where the hint "imgLower" is 1;
/// - the hints "roundFlags", "borderRadius", "borderWidth", and "RenderHints" (QPainter's) for rounded shapes.
///
/// The hint "disableDrawBackground" 1 switches all of it off. Without a fill, the right and bottom borders lie just
/// outside `rect`. Window-sized backgrounds with images come from a cache.
TAVORIN_EXPORT void drawBackGround(QPainter *painter, const QRect &rect, const QString &themeClass,
                                   const QStyleOption *option, const KDrawBackGroundExArgs &args = {});
/// The same for the theme class of an object.
TAVORIN_EXPORT void drawBackGround2(QPainter *painter, const QRect &rect, const QObject *object,
                                    const QStyleOption *option, const KDrawBackGroundExArgs &args = {});
/// Like drawBackGround(), but without gradients, "imgLower" and the cache.
TAVORIN_EXPORT void drawBackGroundForHelioMsgDlgBtn(QPainter *painter, const QRect &rect, const QString &themeClass,
                                                    const QStyleOption *option, const KDrawBackGroundExArgs &args = {});
/// Paints the image "bgImage" and, if there is one, "bgImage_1" to "bgImage_9" over it. They are not clipped to `rect`.
/// Each has two hints:
/// - "img_repeatmode_<image>": 0 once; 1, 2, 3 tiled across, down, both ways; 4 scaled to cover; 5 stretched; 6 scaled
///   to fit; 7 behind the main window, for which it was drawn at "mainWindowImgWidth" and "mainWindowImgHeight" and is
///   moved by "imgClipOffsetX" and "imgClipOffsetY";
/// - "img_position_<image>": 1 left, 2 centre or 4 right, plus 8 top, 16 middle or 32 bottom.
TAVORIN_EXPORT void drawMultiStateImage(QPainter *painter, const QRect &rect, const QString &themeClass,
                                        const QStyleOption *option, const KDrawBackGroundExArgs &args = {});

/// Strokes the outline in the state's variant of the colour `name`, or else in "border".
TAVORIN_EXPORT void drawBorder(QPainter *painter, const QRect &rect, const QString &themeClass,
                               const QStyleOption *option, int roundFlags = 0, int radius = 0,
                               double hoverProgress = kNoHoverAnimation, const QString &name = QStringLiteral("border"),
                               const BoundPathFunc &pathFunc = {});
/// Strokes it in `color`. In both forms the pen has the class's "borderWidth" and "borderStyle" (a Qt::PenStyle).
TAVORIN_EXPORT void drawBorder(QPainter *painter, const QRect &rect, const QString &themeClass,
                               const QStyleOption *option, const QColor &color, int roundFlags = 0, int radius = 0,
                               double hoverProgress = kNoHoverAnimation, const BoundPathFunc &pathFunc = {});

/// Text and pictures. They leave the painter as it was.
///@{
/// Draws the text, elided to the width of `rect`, in the state's variant of the colour `name`.
TAVORIN_EXPORT void drawText(QPainter *painter, const QRect &rect, const QString &text, int flags, const QFont &font,
                             const QString &themeClass, const QStyleOption *option,
                             Qt::TextElideMode elideMode = Qt::ElideNone, const QString &name = QStringLiteral("text"));
TAVORIN_EXPORT void drawColorText(QPainter &painter, const QColor &color, const QRect &rect, int flags,
                                  const QString &text);
/// Centres the icon in the mode for the option's state. A pressed control shows QIcon::Selected.
TAVORIN_EXPORT void drawIcon(QPainter *painter, const QRect &rect, const QIcon &icon, const QStyleOption *option);
/// A triangle that points right. The suite's modules link against the spelling.
TAVORIN_EXPORT void drawRightArraw(QPainter &painter, const QRect &rect, const QPen &pen, const QBrush &brush);
/// The same in "arrow-enable" or "arrow-disable" of the class "arrow".
TAVORIN_EXPORT void drawRightArraw(QPainter &painter, const QRect &rect, bool enabled);
/// A round portrait: `source` on a white disc, of which `margins` stay visible.
TAVORIN_EXPORT QPixmap drawCirclePixmap(const QPixmap &source, const QSize &size, const QMargins &margins = {});
/// Draws a shape with a blurred, tinted shadow behind it. `drawFunction` paints the shape into an image of `rect`'s
/// size; both images are drawn at the painter's origin, the shadow moved by the class's hints "shadow-X" and
/// "shadow-Y", blurred by "shadow-Blur" (10 at 96 dpi) and in the colour "shadow", black without one. With an empty
/// function nothing is drawn.
TAVORIN_EXPORT void drawShadowPixmap(QPainter *painter, const QString &themeClassName, const QRect &rect,
                                     const std::function<void(QPainter *)> &drawFunction);
///@}

/// Palettes and layouts.
///@{
/// Window is "background", WindowText "title", Text "text" and Shadow "border". Button and Highlight hold the variants
/// of "background" and "border": "-hover" in the inactive group and "-down" in the active one. Where the class lacks
/// the item, these roles are invalid colours.
TAVORIN_EXPORT QPalette getPaletteFromTheme(const QString &themeClass);
/// Gives a KLiteClickLabel, QLabel or QPushButton the colours of its theme class, and a plain label the font too.
TAVORIN_EXPORT void setWidgetPaletteFromTheme(QWidget *widget);
/// The gradient of that name, or else the colour. With neither, returns false and leaves `brush` alone.
TAVORIN_EXPORT bool getBrushFromTheme(const QString &themeClass, const QString &name, QBrush &brush);
/// "text-disable" of the class "common", or grey.
TAVORIN_EXPORT QColor getDisabledTextColor();
/// "marginLeft" and its kin. Without a skin, `defaults` come back unscaled.
TAVORIN_EXPORT QMargins getMarginsFromTheme(const QString &themeClass, const QMargins &defaults = {},
                                            bool scaled = true);
/// Exchanges the horizontal and the vertical margins.
TAVORIN_EXPORT QMargins rotateMargins90(const QMargins &margins);
/// Sets the class's margins and "spacing", scaled to the display.
TAVORIN_EXPORT void setLayoutFromTheme(QLayout *layout, const QString &themeClass);
/// Takes away the margins and the spacing.
TAVORIN_EXPORT void resetLayout(QLayout *layout);
///@}

} // namespace KDrawHelper
