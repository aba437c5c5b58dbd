#pragma once

#include <tavorin/skin/theme/ThemeElement_p.h>

#include <QGradient>

#include <optional>
#include <vector>

/// A colour of a theme: a fixed one, or one that follows the theme colour.
class KThemeColorItem
{
public:
    explicit KThemeColorItem(const QColor &color);

    /// A "color" of a class is relative when both of its offsets are written.
    [[nodiscard]] static KThemeColorItem read(const tavorin::ThemeElement &element);
    /// A "color" of a gradient is relative when one of its offsets is not 0.
    [[nodiscard]] static KThemeColorItem readStop(const tavorin::ThemeElement &element);

    [[nodiscard]] bool isRelative() const { return m_offsets.has_value(); }
    [[nodiscard]] QColor resolve(const QColor &themeColor) const;

    void writeAttributes(QXmlStreamWriter &writer) const;
    void write(QXmlStreamWriter &writer, const QString &name) const;

private:
    struct Offsets
    {
        int saturation;
        int value;
        int alpha;
    };

    KThemeColorItem(const tavorin::ThemeElement &element, bool isRelative);

    QColor m_color;
    std::optional<Offsets> m_offsets;
};

/// A gradient of a theme, whose stops may follow the theme colour.
class KThemeGradientItem
{
public:
    /// Resolves to exactly this gradient.
    explicit KThemeGradientItem(const QGradient &gradient);

    /// Empty when the element is no gradient.
    [[nodiscard]] static std::optional<KThemeGradientItem> read(const tavorin::ThemeElement &element);

    [[nodiscard]] const QGradient &resolve(const QColor &themeColor);

    /// Whether write() writes an element: not for a gradient without a type.
    [[nodiscard]] bool isWritten() const { return m_gradient.type() != QGradient::NoGradient; }
    void write(QXmlStreamWriter &writer, const QString &name) const;

private:
    struct Stop
    {
        double position;
        KThemeColorItem color;
    };

    QGradient m_gradient;
    /// As read from a file, the relative ones first: of two stops at one position, the fixed one wins.
    std::vector<Stop> m_stops;
    std::optional<QColor> m_computedFor;
};
