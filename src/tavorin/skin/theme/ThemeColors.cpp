/*
 * Turns the colour and gradient elements of a theme file into items, resolves them against the
 * theme colour and writes them back. A colour item holds either a fixed colour or offsets from the
 * theme colour, and resolve() decides at each call which one counts. A gradient item keeps its
 * stops as such colour items beside a QGradient that serves as the cache of the last result. Since
 * the stops keep their offsets, writing a gradient after it was resolved loses nothing of its link
 * to the theme colour.
 */
#include "ThemeColors_p.h"

#include <tavorin/skin/theme/ColorText_p.h>

#include <algorithm>

using namespace tavorin;

namespace {

constexpr int kFullComponent = 255;

struct SpreadName
{
    QGradient::Spread spread;
    QStringView name;
};
constexpr SpreadName kSpreads[] = {
    {QGradient::PadSpread, u"pad"},
    {QGradient::ReflectSpread, u"reflect"},
    {QGradient::RepeatSpread, u"repeat"},
};

// Adds in 64 bits, so that a huge offset from a file cannot overflow before it is clamped: 200 +
// 100 gives 255, and 40 - 60 gives 0.
int offsetComponent(int component, int offset)
{
    return static_cast<int>(std::clamp<qint64>(qint64(component) + offset, 0, kFullComponent));
}

std::optional<QGradient> readGeometry(const ThemeElement &element)
{
    if (element.is("linearGradient"))
        return QLinearGradient(element.point("start"), element.point("end"));
    if (element.is("conicalGradient"))
        return QConicalGradient(element.point("center"), element.real("arg"));
    if (element.is("radialGradient"))
        return QRadialGradient(element.point("center"), element.real("radius"), element.point("focal"));
    return std::nullopt;
}

// QString::number() ignores the locale and writes a decimal point, so the comma is free to
// separate the two numbers, as ThemeElement::point() expects.
QString toText(QPointF point)
{
    return QStringLiteral("%1,%2").arg(QString::number(point.x()), QString::number(point.y()));
}

/// Opens the gradient's element, unless it has no type.
bool writeGeometry(QXmlStreamWriter &writer, const QGradient &gradient)
{
    // The subclasses of QGradient add no data: they only name its parts.
    switch (gradient.type()) {
    case QGradient::LinearGradient:
        writer.writeStartElement("linearGradient");
        writer.writeAttribute("start", toText(static_cast<const QLinearGradient &>(gradient).start()));
        writer.writeAttribute("end", toText(static_cast<const QLinearGradient &>(gradient).finalStop()));
        return true;
    case QGradient::ConicalGradient:
        writer.writeStartElement("conicalGradient");
        writer.writeAttribute("center", toText(static_cast<const QConicalGradient &>(gradient).center()));
        writer.writeAttribute("arg", QString::number(static_cast<const QConicalGradient &>(gradient).angle()));
        return true;
    case QGradient::RadialGradient:
        writer.writeStartElement("radialGradient");
        writer.writeAttribute("center", toText(static_cast<const QRadialGradient &>(gradient).center()));
        writer.writeAttribute("radius", QString::number(static_cast<const QRadialGradient &>(gradient).radius()));
        writer.writeAttribute("focal", toText(static_cast<const QRadialGradient &>(gradient).focalPoint()));
        return true;
    // Nothing was opened here, so the caller must write neither attributes nor an end element.
    case QGradient::NoGradient:
        break;
    }
    return false;
}

void writeStop(QXmlStreamWriter &writer, double position, const KThemeColorItem &color)
{
    // The attributes must follow at once: they belong to the element that was written last.
    writer.writeEmptyElement("color");
    writer.writeAttribute("position", QString::number(position));
    color.writeAttributes(writer);
}

} // namespace

KThemeColorItem::KThemeColorItem(const QColor &color)
    : m_color(color)
{
}

KThemeColorItem::KThemeColorItem(const ThemeElement &element, bool isRelative)
{
    if (isRelative) {
        // A missing "trans" means opaque, whereas one that is written but is no number reads as 0,
        // fully transparent.
        const int alpha = element.view("trans").isEmpty() ? kFullComponent : element.integer("trans");
        m_offsets = Offsets{element.integer("ds"), element.integer("dv"), alpha};
    } else {
        m_color = colorText::parse(element.view("value"));
    }
}

// The text counts here, not the number: ds="0" dv="0" makes a class colour that equals the theme
// colour but for its alpha. In a gradient, readStop() takes the same pair as fixed and reads
// "value".
KThemeColorItem KThemeColorItem::read(const ThemeElement &element)
{
    return {element, !element.view("ds").isEmpty() && !element.view("dv").isEmpty()};
}

KThemeColorItem KThemeColorItem::readStop(const ThemeElement &element)
{
    return {element, element.integer("ds") != 0 || element.integer("dv") != 0};
}

// The hue is that of the theme colour, and the alpha is the item's own. With a theme saturation of
// 200, an offset of -50 gives 150. The clamping matters because fromHsv() rejects components
// outside 0 to 255. A relative item without a valid theme colour yields an invalid colour, as its
// `m_color` was never set.
QColor KThemeColorItem::resolve(const QColor &themeColor) const
{
    if (!m_offsets || !themeColor.isValid())
        return m_color;
    const QColor base = themeColor.toHsv();
    return QColor::fromHsv(base.hue(), offsetComponent(base.saturation(), m_offsets->saturation),
                           offsetComponent(base.value(), m_offsets->value), m_offsets->alpha);
}

void KThemeColorItem::writeAttributes(QXmlStreamWriter &writer) const
{
    if (m_offsets) {
        writer.writeAttribute("ds", QString::number(m_offsets->saturation));
        writer.writeAttribute("dv", QString::number(m_offsets->value));
        writer.writeAttribute("trans", QString::number(m_offsets->alpha));
    } else {
        // An invalid colour means "not defined", and must not come back as black.
        writer.writeAttribute("value", m_color.isValid() ? colorText::format(m_color) : QString());
    }
}

void KThemeColorItem::write(QXmlStreamWriter &writer, const QString &name) const
{
    writer.writeEmptyElement("color");
    writer.writeAttribute("name", name);
    writeAttributes(writer);
}

// Leaves `m_stops` empty, so resolve() has nothing to recompute and write() takes the stops from
// the gradient itself.
KThemeGradientItem::KThemeGradientItem(const QGradient &gradient)
    : m_gradient(gradient)
{
}

std::optional<KThemeGradientItem> KThemeGradientItem::read(const ThemeElement &element)
{
    const std::optional<QGradient> geometry = readGeometry(element);
    if (!geometry)
        return std::nullopt;

    KThemeGradientItem item(*geometry);
    // Makes the coordinates fractions of the painted shape's bounding box: an end of "0,1" is its
    // lower left corner, whatever its size.
    item.m_gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    // An unknown or missing name matches no entry, which leaves the default of QGradient, pad.
    for (const auto &[spread, name] : kSpreads) {
        if (name == element.view("spread"))
            item.m_gradient.setSpread(spread);
    }
    for (const ThemeElement &child : element.children()) {
        if (child.is("color"))
            item.m_stops.push_back({child.real("position"), KThemeColorItem::readStop(child)});
    }
    // resolve() sets the stops in this order, and setColorAt() replaces a stop at the same
    // position. A fixed stop at 0.5 thus wins over a relative one at 0.5 even when the file names
    // it first. Being stable, the partition lets the later of two stops of one kind win.
    std::ranges::stable_partition(item.m_stops, &KThemeColorItem::isRelative, &Stop::color);
    return item;
}

// The result refers to the item's own gradient, so a call with another theme colour changes what
// an earlier caller still refers to.
const QGradient &KThemeGradientItem::resolve(const QColor &themeColor)
{
    // An empty `m_computedFor` differs even from an invalid colour, so the first call does compute
    // the stops. Later ones repeat the work only for a new theme colour, and replace the stops
    // position by position instead of adding more.
    if (m_computedFor != themeColor) {
        for (const Stop &stop : m_stops)
            m_gradient.setColorAt(stop.position, stop.color.resolve(themeColor));
        m_computedFor = themeColor;
    }
    return m_gradient;
}

void KThemeGradientItem::write(QXmlStreamWriter &writer, const QString &name) const
{
    if (!writeGeometry(writer, m_gradient))
        return;
    writer.writeAttribute("name", name);
    // The search has to succeed, since its result is dereferenced: a spread added to QGradient
    // would need an entry in the table.
    writer.writeAttribute("spread",
                          std::ranges::find(kSpreads, m_gradient.spread(), &SpreadName::spread)->name.toString());

    for (const Stop &stop : m_stops)
        writeStop(writer, stop.position, stop.color);
    // A gradient given as a QGradient has its colours only there, and they are written as fixed
    // ones. If it has no stops, Qt reports black at 0 and white at 1.
    if (m_stops.empty()) {
        for (const auto &[position, color] : m_gradient.stops())
            writeStop(writer, position, KThemeColorItem(color));
    }
    writer.writeEndElement();
}
