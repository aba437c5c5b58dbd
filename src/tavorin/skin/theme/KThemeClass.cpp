/*
 * Fills the item maps of one theme class from XML and writes them back. readItems() sorts the
 * children of a "style" element into the maps by element name, and saveItems() writes the maps out
 * one after the other. The search folders are not written.
 */
#include "KThemeClass_p.h"

#include <algorithm>

using namespace tavorin;

namespace {

// The map is not const because writing can change an item: KThemeFontItem::write() resolves the
// font.
template<typename Items>
void writeAll(QXmlStreamWriter &writer, Items &items)
{
    for (auto &[name, item] : items)
        item.write(writer, name);
}

} // namespace

void KThemeClass::readItems(const ThemeElement &style, const QStringList &imageFolders, PrivateItems privateItems)
{
    // The folders come before the children, because an image item copies the list as it stands
    // when the item is made.
    for (const QString &folder : imageFolders) {
        if (!searchPaths.contains(folder))
            searchPaths += folder;
    }

    for (const ThemeElement &element : style.children()) {
        if (privateItems == PrivateItems::Skip && element.isTrue("private"))
            continue;
        const QString name = element.text("name");

        if (element.is("color")) {
            const KThemeColorItem color = KThemeColorItem::read(element);
            colors.insert_or_assign(name, color);
            // Each alias gets its own copy, so a later item that replaces one name leaves the
            // others alone.
            for (const ThemeElement &alias : element.children()) {
                if (alias.is("subItem"))
                    colors.insert_or_assign(alias.text("name"), color);
            }
        } else if (element.is("hint")) {
            hints.insert_or_assign(name, element.integer("value"));
        } else if (element.is("font")) {
            fonts.insert_or_assign(name, KThemeFontItem::read(element));
        } else if (element.is("image")) {
            images.insert_or_assign(name, KThemeImageItem(element.text("href"), searchPaths));
        } else if (auto gradient = KThemeGradientItem::read(element)) {
            gradients.insert_or_assign(name, std::move(*gradient));
        }
    }
}

void KThemeClass::saveItems(QXmlStreamWriter &writer)
{
    writeAll(writer, colors);
    writeAll(writer, gradients);
    writeAll(writer, images);
    writeAll(writer, fonts);
    for (const auto &[name, value] : hints) {
        writer.writeEmptyElement("hint");
        writer.writeAttribute("name", name);
        writer.writeAttribute("value", QString::number(value));
    }
}

bool KThemeClass::savesNothing() const
{
    // Gradients are asked one by one, since a map that holds only unwritten ones still saves
    // nothing.
    return colors.empty() && images.empty() && fonts.empty() && hints.empty()
        && std::ranges::none_of(gradients, [](const auto &entry) { return entry.second.isWritten(); });
}
