#include "ShippedSkin.h"

#include <tavorin/liteui/KLiteStyle.h>
#include <tavorin/liteui/widgets/KLiteButton.h>

#include <QFocusEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

using namespace tavorin::test;

namespace {

/// Counts its paints.
class Button : public KLiteButton
{
public:
    using KLiteButton::initStyleOption;
    using KLiteButton::KLiteButton;

    int paints = 0;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        ++paints;
        KLiteButton::paintEvent(event);
    }
};

class LiteButton : public WidgetTest
{
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        button = new Button(&*window);
        button->setText("Open");
        button->setGeometry(20, 20, 120, 32);
    }

    /// The colour of the fill inside the border.
    [[nodiscard]] QColor fill() const { return grab(button).pixelColor(10, 16); }
    [[nodiscard]] QColor text() const
    {
        // The darkest pixel of the middle row carries the text colour of a light skin.
        const QImage image = grab(button);
        QColor darkest = Qt::white;
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, 16).lightness() < darkest.lightness())
                darkest = image.pixelColor(x, 16);
        }
        return darkest;
    }

    Button *button = nullptr;
};

TEST_F(LiteButton, ShowsEachStateThatRealInputGivesAndRepaintsForHover)
{
    show();
    const QColor rest = themeColor("KLiteButton", "background");
    EXPECT_EQ(fill(), rest);

    const int paints = button->paints;
    QTest::mouseMove(button, QPoint(60, 16));
    EXPECT_TRUE(waitFor([&] { return button->paints > paints; }));
    EXPECT_TRUE(button->underMouse());
    EXPECT_EQ(fill(), themeColor("KLiteButton", "background-hover"));

    QSignalSpy clicked(button, &QAbstractButton::clicked);
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(60, 16));
    EXPECT_EQ(fill(), themeColor("KLiteButton", "background-down"));
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(60, 16));
    EXPECT_EQ(clicked.count(), 1);

    button->setFocus();
    QTest::keyPress(button, Qt::Key_Space);
    EXPECT_TRUE(button->isDown());
    EXPECT_EQ(fill(), themeColor("KLiteButton", "background-down"));
    QTest::keyRelease(button, Qt::Key_Space);
    EXPECT_EQ(clicked.count(), 2);

    button->setEnabled(false);
    EXPECT_EQ(fill(), themeColor("KLiteButton", "background-disable"));
}
} // namespace
