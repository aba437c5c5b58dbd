#include "AppWindowFrame_p.h"

#include <tavorin/app/KAppShadowBorder.h>
#include <tavorin/liteui/KLiteStyle.h>
#include <tavorin/platform/Compositor.h>
#include <tavorin/platform/CompositorWatch.h>

#include <QPainter>
#include <QPainterPath>

namespace tavorin::appwindows {
namespace {

constexpr int kShadowThickness = 10;
constexpr int kBodyRadius = 4;
// The line of the windows' buttons.
const QColor kEdgeLine(0xcc, 0xcc, 0xcc);

int bodyRadius()
{
    return int(KLiteStyle::dpiScaled(kBodyRadius));
}

} // namespace

void prepareBackground(QWidget *window)
{
    if (platform::hasCompositor()) {
        window->setAttribute(Qt::WA_TranslucentBackground);
        return;
    }
    QPalette white = window->palette();
    white.setColor(QPalette::Window, Qt::white);
    window->setPalette(white);
}

void attachShadow(QWidget *window)
{
    auto *shadow = new KAppShadowBorder(window, window, false, int(KLiteStyle::dpiScaled(kShadowThickness)));
    shadow->setRadius(bodyRadius());
    // The body's look follows a compositor that stops or starts while the window is shown (paintBody()).
    if (auto *watch = platform::CompositorWatch::instance())
        QObject::connect(watch, &platform::CompositorWatch::changed, window, qOverload<>(&QWidget::update));
}

void paintBody(QWidget *window)
{
    QPainter painter(window);
    const QRect area = window->rect();
    // A window made translucent under a compositor that has since stopped shows its translucent pixels black.
    if (!window->testAttribute(Qt::WA_TranslucentBackground) || !platform::hasCompositor()) {
        painter.fillRect(area, Qt::white);
        painter.setPen(kEdgeLine);
        painter.drawRect(area.adjusted(0, 0, -1, -1));
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath body;
    const int radius = bodyRadius();
    body.addRoundedRect(area, radius, radius);
    painter.fillPath(body, Qt::white);
}

} // namespace tavorin::appwindows
