#pragma once

#include <tavorin/skin/theme/KThemeClass_p.h>

#include <unordered_map>

namespace tavorin {

/// Theme classes by name: those of a skin, or those of the user's overlay. No class is ever its own base.
class ThemeClassSet
{
public:
    [[nodiscard]] bool isEmpty() const { return m_classes.empty(); }
    [[nodiscard]] KThemeClass *find(const QString &className);

    /// An item of the class or of its bases, or null.
    template<typename Item>
    [[nodiscard]] Item *find(KThemeClass::Kind<Item> kind, const QString &className, const QString &name)
    {
        for (KThemeClass *themeClass = find(className); themeClass; themeClass = themeClass->base) {
            if (Item *item = themeClass->ownItem(kind, name))
                return item;
        }
        return nullptr;
    }

    /// The class of that name, which is made, with those image folders, when it is missing.
    KThemeClass &obtain(const QString &className, const QStringList &imageFolders);
    void remove(const QString &className);
    void clear() { m_classes.clear(); }

    /// Declares or extends the classes of a theme file. A base must have been declared before it is named.
    void read(const ThemeElement &root, const QStringList &imageFolders, KThemeClass::PrivateItems privateItems);

    /// A theme file with the items of every class. It does not name their bases.
    [[nodiscard]] QByteArray toXml();

private:
    // The elements of this container keep their addresses, which the links to bases need.
    std::unordered_map<QString, KThemeClass> m_classes;
};

} // namespace tavorin
