#pragma once

#include <support/OwnDisplay.h>
#include <support/Test.h>
#include <support/TestApplication.h>

#include <QImage>
#include <QWidget>

#include <optional>

namespace tavorin::test {

/// A shown window for the drawn controls on a display of the test's own, at the scale of `QT_FONT_DPI`.
class ControlTest : public testing::Test
{
protected:
    void SetUp() override { setUpAt(kDesignDpi); }
    /// Makes the display and the application at a DPI: 96 is the scale 1.
    void setUpAt(int dpi);

    /// Writes a state strip of one plain colour for each frame into the scratch folder's "resource/filedialog/x1" (or
    /// the folder given) and answers its path.
    static QString writeStrip(const QString &name, const QList<QRgb> &frames, QSize frame,
                              const QString &folder = QStringLiteral("x1"));
    /// The scale of the controls, as the dialog gives it to them.
    [[nodiscard]] static double scale();
    /// What the widget paints.
    [[nodiscard]] static QImage grab(QWidget *widget);
    /// Saves what the window shows under build/screenshots/filedialog/, to be looked at.
    void saveScreenshot(const QString &name);
    /// Shows the window and waits until it is exposed.
    void show();
    /// Moves the real pointer to the position, or a pixel right of it, until the condition holds.
    [[nodiscard]] static bool moveMouseUntil(QWidget *widget, QPoint position, const std::function<bool()> &condition);

    static constexpr int kDesignDpi = 96;

    std::optional<OwnDisplay> display;
    std::optional<TestApplication> application;
    std::optional<QWidget> window;
};

/// The scales that painting is looked at, as QT_FONT_DPI values.
inline constexpr int kScaleDpis[] = {96, 120, 144, 192};

} // namespace tavorin::test
