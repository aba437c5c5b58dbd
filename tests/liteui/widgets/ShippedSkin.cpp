/*
 * Builds a skin from the installed light theme and makes it the base skin, then defines the widget
 * fixture's setup and helpers. The office information, with the installation path, is set before
 * the theme folder is asked for.
 */
#include "ShippedSkin.h"

#include <support/Sandbox.h>

#include <tavorin/liteui/KDrawHelper.h>

#include <QTest>

namespace tavorin::test {

ShippedSkin::ShippedSkin()
{
    KLitOfficeInfo info;
    info.productKey = QStringLiteral("qpx");
    info.uiName = QStringLiteral("qpx");
    info.version = QStringLiteral("6.0");
    info.officePath = installationPath();
    setOfficeInfo(info);
    KLiteSkinInfo light;
    // EXPECT rather than ASSERT, which returns from the function and so cannot be used in a
    // constructor.
    EXPECT_TRUE(tryBuildSkin(kLight, buildInThemesOfficePath() + u'/' + kLight, light));
    setDefaultBaseSkinInfo(light);
    setupXml(light.xmlFile);
}

void WidgetTest::SetUp()
{
    display.emplace();
    application.emplace();
    // Needs the application; the optionals are destroyed in reverse order of declaration, the
    // window first.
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
