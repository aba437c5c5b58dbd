#include "DisplayScale.h"

#include <QGuiApplication>
#include <QScreen>

namespace tavorin {

double displayScale()
{
    constexpr double kUnscaledDpi = 96;
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return 1.0;
    static const double scale = screen->logicalDotsPerInch() / kUnscaledDpi;
    return scale;
}

} // namespace tavorin
