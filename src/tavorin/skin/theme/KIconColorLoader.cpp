/*
 * Turns each "color" element of an icon set into a list of colours and files it under the name of
 * every "subItem" child; a name that comes again gets the newer list.
 */
#include "KIconColorLoader_p.h"

#include <tavorin/runtime/perf/PerfScope.h>
#include <tavorin/skin/theme/ColorText_p.h>

using namespace tavorin;

void KIconColorLoader::setupXml(const ThemeElement &iconSet)
{
    TAVORIN_PERF_SCOPE("KIconColorLoader::setupXml");
    for (const ThemeElement &element : iconSet.children()) {
        if (!element.is("color"))
            continue;

        QList<QColor> colors;
        for (const QStringRef &text : element.view("value").split(u';'))
            colors += colorText::parse(text);
        for (const ThemeElement &user : element.children()) {
            if (user.is("subItem"))
                m_colors.insert(user.text("name"), colors);
        }
    }
}
