#pragma once

#include <support/OwnDisplay.h>
#include <support/Test.h>
#include <support/TestApplication.h>
#include <support/skin/ShippedSkin.h>

#include <QImage>
#include <QWidget>

namespace tavorin::test {

/// A test with a shown window of the shipped skin. Pin QT_FONT_DPI before SetUp() for another scale.
class WidgetTest : public testing::Test
{
protected:
    void SetUp() override;

    /// A colour of the current skin's theme.
    [[nodiscard]] static QColor themeColor(const QString &themeClass, const QString &name);
    /// What the widget paints, in the window's pixels.
    [[nodiscard]] static QImage grab(QWidget *widget);
    /// Shows the window and waits until it is exposed.
    void show();
    /// Moves the pointer until the condition holds. Tests that run beside this one share the display and its pointer.
    [[nodiscard]] static bool moveMouseUntil(QWidget *widget, QPoint position, const std::function<bool()> &condition);

    /// The pointer is real: on a display of its own, no other test moves it.
    std::optional<OwnDisplay> display;
    std::optional<TestApplication> application;
    std::optional<ShippedSkin> skin;
    std::optional<QWidget> window;
};

} // namespace tavorin::test
