#pragma once

#include <tavorin/skin/theme/KThemeFontItem_p.h>
#include <tavorin/skin/theme/KThemeImageItem_p.h>
#include <tavorin/skin/theme/ThemeColors_p.h>

#include <map>

/// The named items with which one kind of widget is drawn.
struct KThemeClass
{
    template<typename Item>
    using Items = std::map<QString, Item>;

    /// One of the five kinds of item, such as `&KThemeClass::colors`.
    template<typename Item>
    using Kind = Items<Item> KThemeClass::*;

    enum class PrivateItems { Read, Skip };

    /// Adds the items of a "style" element, each in the place of an earlier one of its name.
    void readItems(const tavorin::ThemeElement &style, const QStringList &imageFolders, PrivateItems privateItems);
    void saveItems(QXmlStreamWriter &writer);
    /// Whether saveItems() would write no element.
    [[nodiscard]] bool savesNothing() const;

    /// An item of this class itself. For a font, "text-hover" falls back to "text".
    template<typename Item>
    [[nodiscard]] Item *ownItem(Kind<Item> kind, const QString &name)
    {
        if (const auto found = (this->*kind).find(name); found != (this->*kind).end())
            return &found->second;
        if constexpr (std::is_same_v<Item, KThemeFontItem>) {
            if (const int dash = name.lastIndexOf(u'-'); dash >= 0)
                return ownItem(kind, name.left(dash));
        }
        return nullptr;
    }

    QStringList searchPaths;
    Items<KThemeColorItem> colors;
    Items<KThemeGradientItem> gradients;
    Items<KThemeImageItem> images;
    Items<KThemeFontItem> fonts;
    Items<int> hints;

    /// A class of the same set, which has the items that this one lacks.
    KThemeClass *base = nullptr;
};
