#pragma once

#include <tavorin/skin/theme/ThemeElement_p.h>

#include <QColor>
#include <QHash>

/// The lists of colours that the "icon_set" sections of a skin give to icons.
class KIconColorLoader
{
public:
    void setupXml(const tavorin::ThemeElement &iconSet);
    void reset() { m_colors.clear(); }

    [[nodiscard]] QList<QColor> colors(const QString &name) const { return m_colors.value(name); }

private:
    QHash<QString, QList<QColor>> m_colors;
};
