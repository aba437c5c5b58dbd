#include "WidgetTest.h"

#include <liteui/painting/Painting.h>

#include <tavorin/liteui/KDrawHelper.h>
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
    EXPECT_TRUE(moveMouseUntil(button, QPoint(60, 16), [&] { return button->underMouse(); }));
    EXPECT_TRUE(waitFor([&] { return button->paints > paints; }));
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
TEST_F(LiteButton, ReleasesOnLosingTheFocusExceptToAPopupOrForNoReason)
{
    const std::pair<Qt::FocusReason, bool> cases[] = {
        {Qt::PopupFocusReason, true},
        {Qt::OtherFocusReason, true},
        {Qt::TabFocusReason, false},
        {Qt::ActiveWindowFocusReason, false},
    };
    for (const auto &[reason, staysDown] : cases) {
        button->setDown(true);
        QFocusEvent event(QEvent::FocusOut, reason);
        QCoreApplication::sendEvent(button, &event);
        EXPECT_EQ(button->isDown(), staysDown) << reason;
    }
}

TEST_F(LiteButton, AlignsTheTextAsSetElseAsTheThemeSaysElseByItsIcon)
{
    const QIcon icon = KDrawHelper::loadIcon("msgbox_close");
    ASSERT_FALSE(icon.isNull());
    const auto alignment = [&] {
        KStyleOptionLiteButton option;
        button->initStyleOption(&option);
        return option.alignment;
    };
    EXPECT_EQ(alignment(), Qt::AlignCenter);
    button->setIcon(icon);
    EXPECT_EQ(alignment(), Qt::AlignLeft | Qt::AlignVCenter);
    button->setAlignment(Qt::AlignRight);
    EXPECT_EQ(alignment(), Qt::AlignRight);

    define(*skin, "Aligned", hint("alignment", Qt::AlignBottom | Qt::AlignHCenter));
    button->setAlignment({});
    button->setThemeClassName("Aligned");
    EXPECT_EQ(alignment(), Qt::AlignBottom | Qt::AlignHCenter);
}

TEST_F(LiteButton, FillsItsOptionWithItsStateIconsAndMargins)
{
    button->setCheckable(true);
    button->setChecked(true);
    button->setClickingStyle(true);
    button->setArrow(true);
    button->setEmptyIconPlaceHolder(true);
    KStyleOptionLiteButton option;
    button->initStyleOption(&option);
    EXPECT_TRUE(option.state & QStyle::State_Sunken);
    EXPECT_TRUE(option.state & QStyle::State_On);
    EXPECT_FALSE(option.arrowIcon.isNull());
    EXPECT_EQ(option.arrowIconSize, button->iconSize());
    EXPECT_TRUE(option.emptyIconPlaceHolder);
    EXPECT_EQ(option.margins, button->contentsMargins());
    EXPECT_EQ(option.text, "Open");

    option.version = 2;
    option.type = QStyleOption::SO_Button;
    const KStyleOptionLiteButton copy(option);
    EXPECT_EQ(copy.version, 1);
    EXPECT_EQ(copy.type, KStyleOptionLiteButton::Type);
    EXPECT_FALSE(copy.arrowIcon.isNull());
    KStyleOptionLiteButton assigned;
    assigned = option;
    EXPECT_EQ(assigned.version, 2);
    EXPECT_EQ(assigned.type, QStyleOption::SO_Button);
}

TEST_F(LiteButton, TakesTheMarginsOfANewThemeClassOnceAndOnlyWhereItHasThem)
{
    const QMargins lite = button->contentsMargins();
    EXPECT_EQ(lite, QMargins(10, 5, 6, 4));
    button->setThemeClassName("Button");
    EXPECT_EQ(button->contentsMargins(), lite);

    button->setThemeClassName("KLiteButton");
    EXPECT_EQ(button->contentsMargins(), QMargins(14, 6, 14, 6));
    button->setContentsMargins(1, 1, 1, 1);
    button->setThemeClassName("KLiteButton");
    EXPECT_EQ(button->contentsMargins(), QMargins(1, 1, 1, 1));
}

TEST_F(LiteButton, DrawsNothingForAnotherOption)
{
    const QImage blank = paint(QSize(40, 20), [](QPainter *) {});
    const auto drawn = [&](const QStyleOption &option) {
        return paint(QSize(40, 20), [&](QPainter *painter) {
            button->style()->drawControl(KLiteStyle::CE_KLiteButton, &option, painter, button);
        });
    };
    KStyleOptionLiteButton option;
    option.rect = QRect(0, 0, 40, 20);
    option.state = QStyle::State_Enabled;
    EXPECT_NE(drawn(option), blank);
    option.type = KStyleOptionLiteButton::Type + 1;
    EXPECT_EQ(drawn(option), blank);
    option.type = KStyleOptionLiteButton::Type;
    option.version = 0;
    EXPECT_EQ(drawn(option), blank);
}

TEST_F(LiteButton, CentresALoneIconInTheWholeButtonWithoutTheArrow)
{
    auto *plain = new KLiteButton(&*window);
    plain->setGeometry(0, 0, 60, 40);
    plain->setIcon(KDrawHelper::loadIcon("msgbox_close"));
    const QImage alone = grab(plain);
    plain->setArrow(true);
    EXPECT_EQ(grab(plain), alone);

    // The icon's pixels lie as far from the left as from the right, whatever the margins.
    const QColor fill = alone.pixelColor(5, 20);
    int first = -1;
    int last = -1;
    for (int x = 0; x < alone.width(); ++x) {
        for (int y = 12; y < 28; ++y) {
            if (x > 2 && x < 57 && alone.pixelColor(x, y) != fill) {
                first = first < 0 ? x : first;
                last = x;
            }
        }
    }
    EXPECT_EQ(first, 60 - 1 - last);
}

TEST_F(LiteButton, StartsTheTextAnIconWidthInForThePlaceHolder)
{
    button->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    const auto firstInk = [&] {
        const QImage image = grab(button);
        for (int x = 4; x < image.width(); ++x) {
            for (int y = 4; y < image.height() - 4; ++y) {
                if (image.pixel(x, y) != image.pixel(4, 4))
                    return x;
            }
        }
        return -1;
    };
    const int flush = firstInk();
    button->setEmptyIconPlaceHolder(true);
    EXPECT_EQ(firstInk(), flush + button->iconSize().width());
}

class LiteButtonSize : public LiteButton, public testing::WithParamInterface<int>
{
protected:
    void SetUp() override
    {
        qputenv("QT_FONT_DPI", QByteArray::number(GetParam()));
        LiteButton::SetUp();
    }
};

TEST_P(LiteButtonSize, CountsTheIconAndTheSpacingWheneverTheIconSizeIsValid)
{
    const double scale = GetParam() / 96.0;
    EXPECT_EQ(button->iconSize(), QSize(16, 16) * scale);
    const QMargins margins = button->contentsMargins();
    EXPECT_EQ(margins, KLiteStyle::dpiScaledMargins(10, 5, 6, 4));

    EXPECT_EQ(button->style()->pixelMetric(KLiteStyle::PM_KLiteSpacing), int(4 * scale));
    // The skin's class "KLiteButton" has the spacing 6.
    const int spacing = int(6 * scale);
    const QSize text = QFontMetrics(button->font()).boundingRect("Open").size();
    const QSize expected(margins.left() + button->iconSize().width() + spacing + text.width() + margins.right(),
                         margins.top() + std::max(button->iconSize().height(), text.height()) + margins.bottom());
    EXPECT_EQ(button->sizeHint(), expected);
    button->setArrow(true);
    EXPECT_EQ(button->sizeHint(), expected);

    button->setText({});
    EXPECT_EQ(button->sizeHint(), button->iconSize().grownBy(margins));
}

INSTANTIATE_TEST_SUITE_P(Dpi, LiteButtonSize, testing::Values(96, 144));

} // namespace
