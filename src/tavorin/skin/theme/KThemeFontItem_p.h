#pragma once

#include <tavorin/skin/theme/ThemeElement_p.h>

#include <QFont>

/// A font of a theme. A file names only some of its properties; the default of the first query supplies the others,
/// and later queries get that same font.
class KThemeFontItem
{
public:
    /// Resolves to exactly this font.
    explicit KThemeFontItem(const QFont &font);

    [[nodiscard]] static KThemeFontItem read(const tavorin::ThemeElement &element);

    [[nodiscard]] const QFont &resolve(const QFont &def);

    /// Counts as a query with the default font.
    void write(QXmlStreamWriter &writer, const QString &name);

private:
    QFont m_font;
    /// The element, until the first query has applied it.
    std::optional<tavorin::ThemeElement> m_description;
};
