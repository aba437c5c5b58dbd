/*
 * Keeps a font as the XML element that describes it until the first query, then lays the given
 * properties over the default of that query. Writing goes through the same single step, so
 * whichever comes first fixes the font.
 */
#include "KThemeFontItem_p.h"

#include <QVariant>

using namespace tavorin;

namespace {

QFont described(QFont font, const ThemeElement &element)
{
    const auto isGiven = [&](const char *name) { return !element.view(name).isEmpty(); };

    if (isGiven("family"))
        font.setFamily(element.text("family"));
    // A "pointSize" that is given hides "size" even when it is unusable: with pointSize="0" and
    // size="12", the default size stays.
    if (const double size = element.real(isGiven("pointSize") ? "pointSize" : "size"); size > 0)
        font.setPointSizeF(size);
    // Comes after the point size because Qt keeps only one of the two, the one set last.
    if (const int size = element.integer("pixelSize"); size > 0)
        font.setPixelSize(size);
    if (isGiven("bold"))
        font.setBold(element.isTrue("bold"));
    if (isGiven("italic"))
        font.setItalic(element.isTrue("italic"));
    if (isGiven("underLine"))
        font.setUnderline(element.isTrue("underLine"));
    return font;
}

} // namespace

KThemeFontItem::KThemeFontItem(const QFont &font)
    : m_font(font)
{
}

KThemeFontItem KThemeFontItem::read(const ThemeElement &element)
{
    KThemeFontItem item{QFont()};
    item.m_description = element;
    return item;
}

const QFont &KThemeFontItem::resolve(const QFont &def)
{
    if (m_description)
        m_font = described(def, *std::exchange(m_description, std::nullopt));
    return m_font;
}

void KThemeFontItem::write(QXmlStreamWriter &writer, const QString &name)
{
    const QFont &font = resolve({});
    writer.writeEmptyElement("font");
    writer.writeAttribute("name", name);
    writer.writeAttribute("family", font.family());
    // A font sized in pixels has the point size -1, which described() skips when the file is read
    // again.
    writer.writeAttribute("pointSize", QString::number(font.pointSizeF()));
    if (font.pixelSize() > 0)
        writer.writeAttribute("pixelSize", QString::number(font.pixelSize()));
    writer.writeAttribute("bold", QVariant(font.bold()).toString());
    writer.writeAttribute("italic", QVariant(font.italic()).toString());
    if (font.underline())
        writer.writeAttribute("underLine", "true");
}
