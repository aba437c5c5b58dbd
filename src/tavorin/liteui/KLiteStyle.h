#pragma once

#include <tavorin/Export.h>

#include <QMargins>
#include <QProxyStyle>
#include <QRadialGradient>

class KLiteStyleOptionShadowBorder;
class KLiteStyleOptionShadowLine;

class QStyleOptionComboBox;
class QStyleOptionProgressBar;
class KStyleOptionScrollWidgetArrow;
class KLiteStyleOptionSepraratorWidget;
class KStyleOptionLiteButton;

/// The application style that skins name as "KLiteStyle", and the one place where lengths are scaled to the display.
class TAVORIN_EXPORT KLiteStyle : public QProxyStyle
{
    Q_OBJECT

public:
    /// The suite's modules link against this spelling.
    enum KMargnsMetric : int {
        MM_LiteButton = 1, ///< The contents margins of a lite button.
    };

    // The kit's own elements. The suite's modules link against these numbers. Each is drawn only from an option of
    // its own type and version 1 or later.

    /// Draws a KStyleOptionLiteButton.
    static constexpr ControlElement CE_KLiteButton = ControlElement(CE_CustomBase + 1);
    /// Draws a KStyleOptionScrollWidgetArrow.
    static constexpr ControlElement CE_KScrollWidgetArrow = ControlElement(CE_CustomBase + 2);
    /// Draws a KLiteStyleOptionSepraratorWidget.
    static constexpr ControlElement CE_KLiteSperatorWidget = ControlElement(CE_CustomBase + 3);
    /// Between the parts of a lite widget: the hint "spacing" of the widget's theme class, else 4, scaled.
    static constexpr PixelMetric PM_KLiteSpacing = PixelMetric(PM_CustomBase + 1);

    /// The library's own primitives. Each draws only with an option of its own type, version 1 or later.
    enum KPrimitiveElement : int {
        PE_KShadowBorder = PE_CustomBase + 1, ///< Around a window, with a KLiteStyleOptionShadowBorder.
        PE_KShadowLine = PE_CustomBase + 2, ///< Along one edge of a window, with a KLiteStyleOptionShadowLine.
    };

    /// A proxy of `baseStyle`, or of the application's style when null.
    explicit KLiteStyle(QStyle *baseStyle = nullptr);

    /// The kit's elements draw nothing for an option of another type or of an older version. A progress bar is
    /// painted from the current skin, and only with an option of its own type and version 2 or later; another option
    /// draws nothing, and the wrapped style is not asked either.
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
    /// The kit's metrics, scaled; the base style's for the others.
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
    /// A progress bar has no size of its own here (-1 × -1): its owner lays it out. A combo box is at least so large
    /// that its field, beside the arrow as the base style draws it, holds the contents.
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget) const override;

    using QProxyStyle::polish;
    /// Gives Qt's own widgets, such as menus, check boxes and editors, the colours of the current skin's class
    /// "common": "background" for windows, "base" for editors and buttons, "text", "text-disable" and
    /// "text-secondary" for texts, "accent" and "accent-text" for selections and links. Qt asks when the style is
    /// installed, which a skin switch does. A palette that the application sets wins for every colour it sets; a skin
    /// without "background" and "base" leaves the palette as it is.
    void polish(QPalette &palette) override;

    /// The four arrows are chevrons in the colours of the skin's class "arrow", which follow a switch of the skin.
    [[nodiscard]] QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption *option = nullptr,
                                     const QWidget *widget = nullptr) const override;

    /// Turns a popup, such as a context menu, into a frameless translucent window with a soft shadow. A negative
    /// argument takes the default: `Qt::Popup | Qt::FramelessWindowHint`, the style's `PM_MenuPanelWidth` for the
    /// blur, and an alpha of 80. Without a compositor translucent pixels would show black, so the popup stays opaque
    /// and gets no shadow. Nothing happens for a null popup or style.
    static void stylizePopup(QWidget *popup, const QStyle *style, bool dropShadow, int blurRadius, int alpha,
                             int windowFlags);

    /// Draws the kit's elements from their options; the base style draws the others.
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;

    /// Paints one edge strip of a shadow (`side` 0 left, 1 top, 2 right, 3 bottom) as lines along it, the outermost
    /// from `edge` at 1.0, the innermost from near 0.0. Along each line the colour blends from `startCorner` over
    /// the first `blendLength` pixels and into `endCorner` over the last, where those have stops. Every alpha is
    /// multiplied by `multiplier`. Nothing is drawn when `edge` has no stops or the strip is shorter than
    /// `blendLength`.
    static void drawShadowBorder(QPainter *painter, const QGradient &edge, const QGradient &startCorner,
                                 const QGradient &endCorner, double multiplier, const QRect &rect, int blendLength,
                                 int side);
    /// Fills `box` less its first column and row with `gradient`, each stop's alpha multiplied by `multiplier`.
    static void _drawShadowCorner(QPainter *painter, const QRect &box, QRadialGradient gradient, double multiplier);

    /// The scale of the display: the primary screen's logical DPI over 96. It is 1 until there is a screen, and from
    /// then on fixed for the process.
    [[nodiscard]] static double dpi();
    /// Turns a length at 96 dpi into device pixels, unrounded.
    [[nodiscard]] static double dpiScaled(double length);

    /// These scale each number on its own and truncate it toward zero: at 1.5, 3 becomes 4 and -3 becomes -4.
    ///@{
    [[nodiscard]] static QSize dpiScaledSize(const QSize &size);
    [[nodiscard]] static QSize dpiScaledSize(int width, int height);
    [[nodiscard]] static QPoint dpiScaledPoint(const QPoint &point);
    [[nodiscard]] static QPoint dpiScaledPoint(int x, int y);
    [[nodiscard]] static QMargins dpiScaledMargins(const QMargins &margins);
    [[nodiscard]] static QMargins dpiScaledMargins(int left, int top, int right, int bottom);
    /// Scales the position and the size, not the corners.
    [[nodiscard]] static QRect dpiScaledRect(const QRect &rect);
    [[nodiscard]] static QRect dpiScaledRect(int x, int y, int width, int height);
    [[nodiscard]] static QRect dpiScaledRect(const QPoint &topLeft, const QSize &size);
    [[nodiscard]] static QRect dpiScaledRect(const QPoint &topLeft, const QPoint &bottomRight);
    ///@}

    /// In device pixels; zero for an unknown metric.
    [[nodiscard]] QMargins marginsMetric(KMargnsMetric metric, const QStyleOption *option = nullptr,
                                         const QWidget *widget = nullptr) const;

protected:
    /// `CE_Splitter` as the wrapped style draws it.
    virtual void drawControl_Splitter(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    /// The groove (which draws nothing here), the contents over the groove's length and the bar's full thickness, and
    /// the label when the text is visible, each through `proxy()`.
    virtual void drawControl_ProgressBar(const QStyleOptionProgressBar *option, QPainter *painter,
                                         const QWidget *widget) const;
    /// Nothing: the contents paint the whole bar.
    virtual void drawControl_ProgressBarGroove(const QStyleOptionProgressBar *option, QPainter *painter,
                                               const QWidget *widget) const;
    /// The widget's themed background, then the done part from the left, whatever the orientation: as long as the
    /// progress says, but never shorter than the bar is high, in the palette's highlight colour (the theme colour
    /// "content" without a widget), with the theme's "borderRadius" and "roundFlags". A bar without a range, or one not
    /// started (at or below its minimum, as a fresh or reset bar with the value -1 is), shows only its background.
    virtual void drawControl_ProgressBarContents(const QStyleOptionProgressBar *option, QPainter *painter,
                                                 const QWidget *widget) const;
    /// The painters of the kit's own elements, which a subclass may replace.
    ///@{
    virtual void drawControl_KScrollWidgetArrow(const KStyleOptionScrollWidgetArrow *option, QPainter *painter,
                                                const QWidget *widget) const;
    virtual void drawControl_KLiteButton(const KStyleOptionLiteButton *option, QPainter *painter,
                                         const QWidget *widget) const;
    virtual void drawControl_KLiteSperatorWidget(const KLiteStyleOptionSepraratorWidget *option, QPainter *painter,
                                                 const QWidget *widget) const;
    virtual void drawPrimitive_KShadowBorder(const KLiteStyleOptionShadowBorder *option, QPainter *painter,
                                             const QWidget *widget) const;
    virtual void drawPrimitive_KShadowLine(const KLiteStyleOptionShadowLine *option, QPainter *painter,
                                           const QWidget *widget) const;
    ///@}

    /// The colour of the first stop at or after `position`, with only the alpha interpolated from the stop before.
    /// Before the first stop its colour, after the last the last one's; invalid for a gradient without stops.
    [[nodiscard]] static QColor _getColorFromGradient(const QGradient &gradient, double position);

private:
    /// `size`, which the base style gives for `contents`, widened and heightened until the field holds `contents`.
    [[nodiscard]] QSize comboBoxSize(const QStyleOptionComboBox &option, const QSize &contents, const QSize &size,
                                     const QWidget *widget) const;
};

/// The plain proxy of a base style, under a name that skins can give.
class TAVORIN_EXPORT KLiteDefaultStyle : public QProxyStyle
{
    Q_OBJECT

public:
    /// As KLiteStyle.
    explicit KLiteDefaultStyle(QStyle *baseStyle = nullptr);
};
