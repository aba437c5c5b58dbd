#include "WidgetTest.h"

#include <tavorin/liteui/Geometry.h>
#include <tavorin/liteui/KDrawHelper.h>
#include <tavorin/liteui/widgets/KLiteIconButton.h>
#include <tavorin/liteui/widgets/KLiteTextButton.h>

#include <QStyleOptionButton>
#include <QTest>

using namespace tavorin::test;

namespace {

class IconButton : public KLiteIconButton
{
public:
    using KLiteIconButton::KLiteIconButton;

    QStyleOptionButton option()
    {
        QStyleOptionButton option;
        initStyleOption(&option);
        return option;
    }

    struct Rects
    {
        QRect icon, text, background;
    };
    Rects rects()
    {
        Rects rects;
        getRect(rects.icon, rects.text, rects.background);
        return rects;
    }
};

class IconAndTextButtons : public WidgetTest
{
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        iconButton = new IconButton(&*window);
        iconButton->setIcon(KDrawHelper::loadIcon("msgbox_close"));
        iconButton->setIconSize(QSize(16, 16));
        textButton = new KLiteTextButton(&*window);
    }

    /// The first and the last column in which a pixel differs from the one in the middle of the top row.
    static std::pair<int, int> inkColumns(const QImage &image)
    {
        int first = -1;
        int last = -1;
        for (int x = 0; x < image.width(); ++x) {
            for (int y = 0; y < image.height(); ++y) {
                if (image.pixel(x, y) != image.pixel(image.width() / 2, 0)) {
                    first = first < 0 ? x : first;
                    last = x;
                    break;
                }
            }
        }
        return {first, last};
    }

    IconButton *iconButton = nullptr;
    KLiteTextButton *textButton = nullptr;
};

TEST_F(IconAndTextButtons, IconButtonLaysOutItsPartsInTheMiddleOfTheButton)
{
    iconButton->setGeometry(0, 0, 100, 40);
    EXPECT_EQ(iconButton->sizeHint(), QSize(16, 16));
    EXPECT_EQ(iconButton->rects().icon, QRect(42, 12, 16, 16));
    EXPECT_TRUE(iconButton->rects().text.isNull());
    EXPECT_EQ(iconButton->rects().background, QRect(0, 0, 100, 40));

    iconButton->setText("Close");
    iconButton->setSpacing(4);
    iconButton->setContentsMargins(2, 1, 2, 1);
    const QFont font = KDrawHelper::getFontFromTheme("KLiteIconButton", "text", QFont());
    const QSize text = QFontMetrics(font).size(Qt::TextShowMnemonic, "Close");
    const QSize beside(2 + 16 + 4 + text.width() + 2, 1 + std::max(16, text.height()) + 1);
    EXPECT_EQ(iconButton->sizeHint(), beside);

    const QRect hinted((100 - beside.width()) / 2, (40 - beside.height()) / 2, beside.width(), beside.height());
    const QRect content = hinted.adjusted(2, 1, -2, -1);
    EXPECT_EQ(iconButton->rects().icon.left(), content.left());
    EXPECT_EQ(iconButton->rects().text, QRect(content.left() + 20, content.top(), text.width(), content.height()));

    iconButton->setIconPosition(KLiteIconButton::IconRight);
    EXPECT_EQ(iconButton->rects().text, QRect(content.topLeft(), QSize(text.width(), content.height())));
    EXPECT_EQ(iconButton->rects().icon, QRect(content.right() - 15, content.top(), 16, content.height()));

    for (const auto position : {KLiteIconButton::IconTop, KLiteIconButton::IconPosition(7)}) {
        iconButton->setIconPosition(position);
        const QSize above(2 + std::max(16, text.width()) + 2, 1 + 16 + 4 + text.height() + 1);
        EXPECT_EQ(iconButton->sizeHint(), above);
        const QRect top = kuiopt::calcCenterRect(QRect(0, 0, 100, 40), above).adjusted(2, 1, -2, -1);
        EXPECT_EQ(iconButton->rects().icon, QRect(top.topLeft(), QSize(top.width(), 16)));
        EXPECT_EQ(iconButton->rects().text, QRect(top.left(), top.top() + 20, top.width(), text.height()));
    }
}

TEST_F(IconAndTextButtons, CheckedIconButtonIsSelectedNeverPressed)
{
    iconButton->setGeometry(0, 0, 40, 40);
    show();
    QTest::mousePress(iconButton, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_TRUE(iconButton->option().state & QStyle::State_Sunken);
    QTest::mouseRelease(iconButton, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_FALSE(iconButton->option().state & QStyle::State_Sunken);

    iconButton->setClickingStyle(true);
    EXPECT_TRUE(iconButton->option().state & QStyle::State_Sunken);
    EXPECT_FALSE(iconButton->option().state & QStyle::State_Selected);

    iconButton->setCheckable(true);
    iconButton->setChecked(true);
    QTest::mousePress(iconButton, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_TRUE(iconButton->option().state & QStyle::State_Selected);
    EXPECT_FALSE(iconButton->option().state & QStyle::State_Sunken);
    QTest::mouseRelease(iconButton, Qt::LeftButton, {}, QPoint(20, 20));

    // The skin's flat buttons have a border only while selected.
    iconButton->setClickingStyle(false);
    const QColor selected = themeColor("KLiteIconButton", "border-selected");
    EXPECT_NE(grab(iconButton).pixelColor(20, 0), selected);
    iconButton->setChecked(true);
    EXPECT_EQ(grab(iconButton).pixelColor(20, 0), selected);
}

TEST_F(IconAndTextButtons, TextButtonKeepsItsGapFromTheAlignedEdge)
{
    textButton->setText("Send");
    textButton->setGeometry(0, 0, 120, 30);
    const auto inkWithGap = [&](int gap) {
        textButton->setTextGapSpacing(gap);
        // Inside the skin's border and round corners.
        return inkColumns(grab(textButton).copy(4, 4, 112, 22));
    };
    textButton->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    EXPECT_EQ(inkWithGap(20).first - inkWithGap(10).first, 10);
    textButton->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(inkWithGap(10).second - inkWithGap(20).second, 10);

    // A gap as wide as the room is no gap.
    textButton->setTextGapSpacing(0);
    const QImage flush = grab(textButton);
    textButton->setTextGapSpacing(120);
    EXPECT_EQ(grab(textButton), flush);
}

TEST_F(IconAndTextButtons, TextButtonGrowsALowRectangleToALineWithinItself)
{
    textButton->setText("Send");
    const QFont font = KDrawHelper::getFontFromTheme("KLiteTextButton", "text", QFont());
    const int line = QFontMetrics(font).height();
    textButton->setGeometry(0, 0, 60, line);
    textButton->setContentsMargins(0, 0, 0, line - 4);
    const QImage low = grab(textButton);
    textButton->setContentsMargins(0, 0, 0, 0);
    textButton->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // The room of four pixels grows to a line from the top: as if it were drawn from the top down.
    EXPECT_EQ(low, grab(textButton));
}

TEST_F(IconAndTextButtons, TextButtonHintsItsTextOrSixteenSquare)
{
    EXPECT_EQ(textButton->sizeHint(), QSize(16, 16));
    textButton->setText("Send");
    textButton->setContentsMargins(12, 4, 12, 4);
    const QFont font = KDrawHelper::getFontFromTheme("KLiteTextButton", "text", QFont());
    const QSize text = QFontMetrics(font).size(Qt::TextShowMnemonic, "Send");
    textButton->setTextGapSpacing(30);
    EXPECT_EQ(textButton->sizeHint(), QSize(text.width() + 24, std::max(text.height(), 16) + 8));
}

TEST_F(IconAndTextButtons, TextButtonLooksPressedWhileDownOrChecked)
{
    textButton->setText("Send");
    textButton->setGeometry(0, 0, 80, 30);
    show();
    const QColor down = themeColor("KLiteTextButton", "background-down");
    EXPECT_NE(grab(textButton).pixelColor(40, 3), down);
    QTest::mousePress(textButton, Qt::LeftButton, {}, QPoint(40, 15));
    EXPECT_EQ(grab(textButton).pixelColor(40, 3), down);
    QTest::mouseRelease(textButton, Qt::LeftButton, {}, QPoint(40, 15));
    textButton->setCheckable(true);
    textButton->setChecked(true);
    EXPECT_EQ(grab(textButton).pixelColor(40, 3), down);
}

} // namespace
