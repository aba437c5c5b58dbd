/*
 * Compares painting a KLiteButton under the daylight skin with painting a QPushButton dressed by a
 * style sheet. Both go through paintRepeatedly(), which gives them the same text and size and
 * renders them into an image, so no window is shown. The application and, on our side, the skin
 * must outlive the button, which the order of the locals ensures.
 */
#include <support/Benchmark.h>
#include <support/Sandbox.h>
#include <support/TestApplication.h>

#include <tavorin/liteui/widgets/KLiteButton.h>
#include <tavorin/skin/KSkin.h>

#include <QImage>
#include <QPushButton>

using namespace tavorin::test;

namespace {

constexpr QSize kButtonSize(120, 32);

/// The shipped light skin, whose class "KLiteButton" the peer's style sheet copies.
class LightSkin : public KSkin
{
public:
    LightSkin()
    {
        KLitOfficeInfo info;
        info.productKey = QStringLiteral("qpx");
        info.uiName = QStringLiteral("qpx");
        info.officePath = installationPath();
        setOfficeInfo(info);
        KLiteSkinInfo light;
        // Fills light, which the two calls after it read.
        tryBuildSkin(QStringLiteral("daylight"), buildInThemesOfficePath() + QStringLiteral("/daylight"), light);
        setDefaultBaseSkinInfo(light);
        setupXml(light.xmlFile);
    }
};

void paintRepeatedly(benchmark::State &state, QAbstractButton &button)
{
    button.setText(QStringLiteral("Open"));
    button.resize(kButtonSize);
    // Qt's raster engine works in this format directly, so no conversion is timed.
    QImage image(kButtonSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // Without clearing, half-transparent edge pixels would build up from one iteration to the
        // next.
        image.fill(Qt::transparent);
        // DrawChildren without DrawWindowBackground keeps the window's background out of the
        // image, so opaque pixels come from the button itself.
        button.render(&image, {}, {}, QWidget::DrawChildren);
    }
    // Looks at pixel (60, 1), just below the top edge. With the peer's border of 1 px, that is
    // already its white background.
    if (image.pixelColor(kButtonSize.width() / 2, 1).alpha() == 0)
        state.SkipWithError("The button painted nothing");
}

void paintLiteButton(benchmark::State &state)
{
    const TestApplication application;
    const LightSkin skin;
    KLiteButton button;
    paintRepeatedly(state, button);
}

void paintStyledPushButton(benchmark::State &state)
{
    const TestApplication application;
    QPushButton button;
    button.setStyleSheet(QStringLiteral("QPushButton { background: #ffffff; color: #424242; font-size: 9pt;"
                                        " border: 1px solid #c9ced6; border-radius: 4px; padding: 5px 6px 4px 10px; }"
                                        "QPushButton:hover { background: #eef3fe; border-color: #6798fa; }"
                                        "QPushButton:pressed { background: #dbe6fd; border-color: #3465c7; }"
                                        "QPushButton:disabled { background: #f5f6f8; border-color: #d6d6d6; }"));
    paintRepeatedly(state, button);
}

} // namespace

TAVORIN_COMPARE("button-paint", paintLiteButton, paintStyledPushButton);
