/*
 * Sets up a display, an application, a skin and a hidden window in that order, and supplies
 * helpers for theme colours, screenshots and pointer moves.
 */
#include "WidgetTest.h"

#include <tavorin/liteui/KDrawHelper.h>

#include <QTest>

namespace tavorin::test {

void WidgetTest::SetUp()
{
    display.emplace();
    application.emplace();
    skin.emplace();
    window.emplace();
    window->resize(300, 200);
}

QColor WidgetTest::themeColor(const QString &themeClass, const QString &name)
{
    return KDrawHelper::getColorFromTheme(themeClass, name);
}

QImage WidgetTest::grab(QWidget *widget)
{
    return widget->grab().toImage();
}

void WidgetTest::show()
{
    window->show();
    // A failure here only returns from show(); the calling test goes on.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&*window));
}

bool WidgetTest::moveMouseUntil(QWidget *widget, QPoint position, const std::function<bool()> &condition)
{
    return waitFor([&] {
        QTest::mouseMove(widget, position);
        return condition();
    });
}

} // namespace tavorin::test
