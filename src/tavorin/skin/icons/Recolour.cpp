/*
 * Recolours icons in two ways: recolourImage() converts each pixel through HSL, and recolourSvg()
 * copies an XML text token by token, changing the fill of elements that are marked by their class.
 * For a marked start tag, the attributes go into a map, setFill() edits the map, and the writer
 * emits it. Nothing is kept between calls.
 */
#include "Recolour_p.h"

#include <QMap>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <span>

namespace tavorin {
namespace {

using Attributes = QMap<QString, QString>;

Attributes attributesOf(const QXmlStreamReader &reader)
{
    Attributes attributes;
    for (const QXmlStreamAttribute &attribute : reader.attributes())
        attributes.insert(attribute.qualifiedName().toString(), attribute.value().toString());
    return attributes;
}

bool hasClassWithPrefix(const Attributes &attributes, QStringView prefix)
{
    // simplified() turns line breaks and runs of blanks into single spaces, so that the split
    // yields whole class names.
    const QStringList classes = attributes.value("class").simplified().split(u' ');
    return std::ranges::any_of(classes, [prefix](const QString &name) { return name.startsWith(prefix); });
}

/// Turns a declaration of the inline style, which would win over the attribute, into that attribute.
void moveOutOfStyle(Attributes &attributes, const QString &property)
{
    const auto style = attributes.find("style");
    if (style == attributes.end())
        return;

    QStringList others;
    // For "fill", the style "fill:red;stroke:blue" gives the attribute fill="red" and leaves
    // "stroke:blue". Of repeated declarations the last one counts.
    for (const QString &declaration : style->split(u';')) {
        if (declaration.section(u':', 0, 0).trimmed() == property)
            attributes.insert(property, declaration.section(u':', 1).trimmed());
        else
            others.append(declaration);
    }
    attributes.insert("style", others.join(u';'));
}

// A rule in a style sheet would not do: QSvgRenderer lets an element's own attribute win over it.
void setFill(Attributes &attributes, const QColor &color)
{
    // The value moved here is overwritten at once; what matters is that the style no longer holds
    // it.
    moveOutOfStyle(attributes, "fill");
    attributes.insert("fill", color.name());
    if (color.alphaF() < 1) {
        moveOutOfStyle(attributes, "fill-opacity");
        // color.name() carries no alpha, so it goes in here, multiplied with the element's own:
        // 0.5 and an alpha of 0.5 give about 0.25.
        const double opacity = attributes.value("fill-opacity", "1").toDouble();
        attributes.insert("fill-opacity", QString::number(opacity * color.alphaF()));
    }
}

} // namespace

QImage recolourImage(const QImage &image, const QColor &color)
{
    const double hue = color.hslHueF();
    const double saturation = color.hslSaturationF();
    // This format has four bytes a pixel and thus no padding at the end of a row, so one span
    // covers the whole image.
    QImage result = image.convertToFormat(QImage::Format_ARGB32);
    for (QRgb &pixel : std::span(reinterpret_cast<QRgb *>(result.bits()), result.sizeInBytes() / sizeof(QRgb))) {
        const QColor old = QColor::fromRgba(pixel);
        // With pure red, a mid-grey pixel turns red, while black and white stay, as their
        // lightness is 0 and 1.
        pixel = QColor::fromHslF(hue, saturation, old.lightnessF(), old.alphaF()).rgba();
    }
    return result;
}

QByteArray recolourSvg(const QByteArray &svg, const QColor &baseColor, const QColor &themeColor)
{
    if (!baseColor.isValid() && !themeColor.isValid())
        return svg;

    QXmlStreamReader reader(svg);
    // Prefixed names and xmlns declarations then arrive as plain names and attributes, and are
    // written back as they were read.
    reader.setNamespaceProcessing(false);
    QByteArray result;
    QXmlStreamWriter writer(&result);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            Attributes attributes = attributesOf(reader);
            // An element with both classes gets the theme colour, and the base colour only if the
            // theme colour is invalid.
            if (themeColor.isValid() && hasClassWithPrefix(attributes, u"skintheme"))
                setFill(attributes, themeColor);
            else if (baseColor.isValid() && hasClassWithPrefix(attributes, u"skinbase"))
                setFill(attributes, baseColor);

            writer.writeStartElement(reader.qualifiedName().toString());
            for (auto attribute = attributes.cbegin(); attribute != attributes.cend(); ++attribute)
                writer.writeAttribute(attribute.key(), attribute.value());
        } else if (reader.isEndElement()) {
            writer.writeEndElement();
        } else if (reader.isCharacters()) {
            writer.writeCharacters(reader.text().toString());
        }
    }
    // An error can turn up after part of the output is written, so that part is dropped.
    return reader.hasError() ? svg : result;
}

} // namespace tavorin
