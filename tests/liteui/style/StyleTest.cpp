#include <liteui/painting/Painting.h>
#include <support/ChildProcess.h>
#include <support/OwnDisplay.h>

#include <tavorin/liteui/KLiteStyle.h>
#include <tavorin/liteui/KStyleFactory.h>
#include <tavorin/platform/Compositor.h>
#include <tavorin/platform/WindowEffects.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGraphicsDropShadowEffect>
#include <QMenu>
#include <QProgressBar>
#include <QStyleFactory>
#include <QStyleOptionComboBox>
#include <QStyleOptionProgressBar>

#include <limits>
#include <memory>

using namespace tavorin::test;

namespace {

constexpr QSize kBar(20, 4);
constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

QStyleOptionProgressBar bar(int minimum, int maximum, int progress, Qt::Orientation orientation = Qt::Horizontal)
{
    QStyleOptionProgressBar option;
    option.rect = QRect(QPoint(), kBar);
    option.minimum = minimum;
    option.maximum = maximum;
    option.progress = progress;
    option.orientation = orientation;
    return option;
}

/// The sketch of a bar whose rows are all `row`.
QString rows(const QString &row)
{
    return QString(row + u' ').repeated(kBar.height()).trimmed();
}

std::unique_ptr<QStyle> fusion()
{
    return std::unique_ptr<QStyle>(QStyleFactory::create(QStringLiteral("Fusion")));
}

class LiteStyle : public PaintingTest
{
protected:
    QImage paintBar(QStyle::ControlElement element, const QStyleOption *option, const QWidget *widget = nullptr)
    {
        return paint(kBar, [&](QPainter *painter) { style.drawControl(element, option, painter, widget); });
    }

    KLiteStyle style{QStyleFactory::create(QStringLiteral("Fusion"))};
};

} // namespace

TEST_F(LiteStyle, FillsTheDonePartFromTheLeftNeverShorterThanHigh)
{
    struct Case
    {
        const char *what;
        QStyleOptionProgressBar option;
        QString row;
    };
    const Case cases[] = {
        {"half", bar(0, 100, 50), "bbbbbbbbbb.........."},
        {"short, raised to the height", bar(0, 100, 10), "bbbb................"},
        {"not started", bar(0, 100, 0), "...................."},
        {"fresh or reset, at -1", bar(0, 100, -1), "...................."},
        {"below the minimum", bar(10, 20, 5), "...................."},
        {"no range", bar(5, 5, 5), "...................."},
        {"the width times the progress passes 32 bits", bar(0, kMax, kMax / 2 + 1), "bbbbbbbbbb.........."},
        {"the range passes 32 bits", bar(kMin, kMax, 0), "bbbbbbbbbb.........."},
        {"vertical, still from the left", bar(0, 100, 75, Qt::Vertical), "bbbbbbbbbbbbbbb....."},
        {"past the maximum, up to the end", bar(0, 100, 300), "bbbbbbbbbbbbbbbbbbbb"},
    };
    for (const Case &test : cases)
        EXPECT_EQ(sketchOf(paintBar(QStyle::CE_ProgressBarContents, &test.option)), rows(test.row)) << test.what;
}

TEST_F(LiteStyle, PaintsTheBarOverItsSkinnedBackgroundInThePalettesHighlight)
{
    define(skin, "QProgressBar", color("background", "#ff0000") + hint("RenderHints", QPainter::Antialiasing));
    QProgressBar widget;
    widget.setStyle(&style);
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Highlight, Qt::green);
    palette.setColor(QPalette::Button, Qt::blue);
    widget.setPalette(palette);

    QStyleOptionProgressBar option = bar(0, 4, 1);
    option.textVisible = false;
    EXPECT_EQ(sketchOf(paintBar(QStyle::CE_ProgressBar, &option, &widget)), rows("ggggg" + QString(15, u'r')));

    EXPECT_FALSE(widget.sizeHint().isValid()) << "Its owner lays it out";
    EXPECT_EQ(style.sizeFromContents(QStyle::CT_ProgressBar, &option, kBar, &widget), QSize(-1, -1));
}

class LiteStyleDpi : public testing::TestWithParam<int>
{
};

TEST_P(LiteStyleDpi, KeepsTheDonePartWithinTheRoundCornersOfTheBackground)
{
    qputenv("QT_FONT_DPI", QByteArray::number(GetParam()));
    const TestApplication application;
    KSkin skin;
    define(skin, "QProgressBar",
           color("background", "#ff0000") + hint("borderRadius", 6) + hint("roundFlags", 15) + hint("RenderHints", 0));
    const KLiteStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
    QProgressBar widget;
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Highlight, Qt::green);
    widget.setPalette(palette);
    const auto painted = [&](int progress) {
        QStyleOptionProgressBar option = bar(0, 1, progress);
        option.rect = QRect(0, 0, 40, 20);
        return paint(option.rect.size(), [&](QPainter *painter) {
            style.drawControl(QStyle::CE_ProgressBarContents, &option, painter, &widget);
        });
    };
    const QString background = sketchOf(painted(0));
    ASSERT_TRUE(background.startsWith(u'.')) << "The corners are round";
    EXPECT_EQ(sketchOf(painted(1)), QString(background).replace(u'r', u'g')) << "The full bar covers it exactly";
}

TEST_P(LiteStyleDpi, GivesAComboBoxsTextAllTheRoomBesideTheArrow)
{
    qputenv("QT_FONT_DPI", QByteArray::number(GetParam()));
    const TestApplication application;
    KLiteStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
    QComboBox box;
    box.setStyle(&style);
    box.addItem(QStringLiteral("English (United States)"));

    QStyleOptionComboBox option;
    option.initFrom(&box);
    option.currentText = box.currentText();
    option.rect = QRect(QPoint(), box.sizeHint());
    const QRect field = style.subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &box);
    // The label is drawn a pixel inside the field, and its ink must end a pixel before the field does.
    const QRect ink = box.fontMetrics().boundingRect(box.currentText());
    EXPECT_GE(field.width(), 1 + ink.x() + ink.width() + 1);
    EXPECT_GE(field.height(), box.fontMetrics().height());
}

INSTANTIATE_TEST_SUITE_P(Dpi, LiteStyleDpi, testing::Values(96, 144, 192));

TEST_F(LiteStyle, DrawsNoProgressForAnOptionOfAnotherTypeOrAnOldVersion)
{
    QStyleOptionProgressBar old = bar(0, 100, 100);
    old.version = 1;
    QStyleOptionButton button;
    button.rect = old.rect;
    const QString clear = rows(QString(kBar.width(), u'.'));
    for (const QStyle::ControlElement element :
         {QStyle::CE_ProgressBar, QStyle::CE_ProgressBarGroove, QStyle::CE_ProgressBarContents}) {
        EXPECT_EQ(sketchOf(paintBar(element, &old)), clear) << element;
        EXPECT_EQ(sketchOf(paintBar(element, &button)), clear) << element;
        EXPECT_EQ(sketchOf(paintBar(element, nullptr)), clear) << element;
    }
    const QStyleOptionProgressBar full = bar(0, 100, 100);
    EXPECT_EQ(sketchOf(paintBar(QStyle::CE_ProgressBarGroove, &full)), clear) << "The groove is empty";
}

TEST_F(LiteStyle, LeavesTheSplitterToTheWrappedStyle)
{
    const std::unique_ptr<QStyle> base = fusion();
    QStyleOption option;
    option.rect = QRect(0, 0, 6, 40);
    option.state = QStyle::State_Horizontal;
    const QImage ours = paint({6, 40}, [&](QPainter *p) { style.drawControl(QStyle::CE_Splitter, &option, p); });
    const QImage theirs = paint({6, 40}, [&](QPainter *p) { base->drawControl(QStyle::CE_Splitter, &option, p); });
    EXPECT_EQ(ours, theirs);
    EXPECT_NE(ours, paint({6, 40}, [](QPainter *) {})) << "The wrapped style draws a grip";
}

TEST_F(LiteStyle, GivesQtsOwnWidgetsTheSkinsCommonColours)
{
    QPalette untouched;
    const QPalette before = untouched;
    style.polish(untouched);
    EXPECT_EQ(untouched, before) << "A skin without its common colours leaves Qt's own";

    define(skin, "common",
           color("background", "#22252b") + color("base", "#2c3038") + color("text", "#e3e5e9")
               + color("text-disable", "#6b717c") + color("text-secondary", "#9aa1ad") + color("accent", "#417ff9")
               + color("accent-text", "#ffffff"));
    QPalette palette;
    style.polish(palette);
    const struct
    {
        QPalette::ColorGroup group;
        QPalette::ColorRole role;
        QRgb expected;
    } roles[] = {
        {QPalette::Active, QPalette::Window, 0xff22252b},
        {QPalette::Inactive, QPalette::Base, 0xff2c3038},
        {QPalette::Active, QPalette::Button, 0xff2c3038},
        {QPalette::Active, QPalette::WindowText, 0xffe3e5e9},
        {QPalette::Inactive, QPalette::Text, 0xffe3e5e9},
        {QPalette::Disabled, QPalette::Text, 0xff6b717c},
        {QPalette::Disabled, QPalette::ButtonText, 0xff6b717c},
        {QPalette::Active, QPalette::PlaceholderText, 0xff9aa1ad},
        {QPalette::Active, QPalette::Highlight, 0xff417ff9},
        {QPalette::Active, QPalette::HighlightedText, 0xffffffff},
        {QPalette::Active, QPalette::ToolTipBase, 0xff2c3038},
    };
    for (const auto &[group, role, expected] : roles)
        EXPECT_EQ(palette.color(group, role).rgba(), expected) << group << " " << role;
    EXPECT_LT(palette.color(QPalette::Dark).value(), palette.color(QPalette::Light).value())
        << "The shades follow from the button colour";

    // Qt asks the style that is installed, as a skin switch does, for every widget; the application's own colours win.
    QPalette host;
    host.setColor(QPalette::WindowText, Qt::red);
    QApplication::setPalette(host);
    QApplication::setStyle(new KLiteStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
    for (QWidget *widget : std::initializer_list<QWidget *>{new QMenu, new QCheckBox}) {
        EXPECT_EQ(widget->palette().color(QPalette::Base).rgba(), 0xff2c3038) << widget->metaObject()->className();
        EXPECT_EQ(widget->palette().color(QPalette::WindowText), Qt::red) << widget->metaObject()->className();
        delete widget;
    }
}

TEST(StyleFactory, MakesBothStylesByName)
{
    const TestApplication application;
    const std::unique_ptr<QStyle> lite(KStyleFactory::createStyle(QStringLiteral("KLiteStyle")));
    const std::unique_ptr<QStyle> plain(KStyleFactory::createStyle(QStringLiteral("KLiteDefaultStyle")));
    EXPECT_NE(qobject_cast<KLiteStyle *>(lite.get()), nullptr);
    EXPECT_NE(qobject_cast<KLiteDefaultStyle *>(plain.get()), nullptr);
    EXPECT_EQ(qobject_cast<KLiteStyle *>(plain.get()), nullptr);
    const std::unique_ptr<QStyle> another(KStyleFactory::createStyle(QStringLiteral("KLiteStyle")));
    EXPECT_NE(another.get(), lite.get()) << "Each is a new style";
    EXPECT_EQ(KStyleFactory::createStyle(QString()), nullptr);
}

TEST(StyleFactory, TakesTheLatestItemOfANameUntilItGoes)
{
    const TestApplication application;
    const auto created = [] {
        return std::unique_ptr<QStyle>(KStyleFactory::createStyle(QStringLiteral("KLiteStyle")));
    };
    auto first = std::make_unique<KStyleFactoryItem<KLiteDefaultStyle>>(QStringLiteral("KLiteStyle"));
    KStyleFactory::registerCommand(first.get());
    EXPECT_NE(qobject_cast<KLiteDefaultStyle *>(created().get()), nullptr);

    KStyleFactoryItem<QProxyStyle> second(QStringLiteral("KLiteStyle"));
    KStyleFactory::registerCommand(&second);
    first.reset();
    const std::unique_ptr<QStyle> style = created();
    ASSERT_NE(style, nullptr) << "The first item took only its own entry with it";
    EXPECT_EQ(style->metaObject(), &QProxyStyle::staticMetaObject);

    KStyleFactory::clearFactory();
    EXPECT_EQ(created(), nullptr);
}

class Popup : public testing::Test
{
protected:
    OwnDisplay display;
    TestApplication application;
    std::unique_ptr<QStyle> base = fusion();
};

TEST_F(Popup, GetsASoftShadowOnlyUnderACompositor)
{
    QMenu menu;
    menu.addAction(QStringLiteral("Cut"));
    menu.winId();
    KLiteStyle::stylizePopup(&menu, base.get(), true, -1, -1, -1);
    EXPECT_EQ(menu.windowFlags(), Qt::Popup | Qt::FramelessWindowHint);
    EXPECT_FALSE(menu.testAttribute(Qt::WA_TranslucentBackground)) << "Its clear pixels would show black";
    EXPECT_EQ(menu.graphicsEffect(), nullptr);

    ChildProcess compositor("xcompmgr");
    ASSERT_TRUE(waitFor(&tavorin::platform::hasCompositor));
    KLiteStyle::stylizePopup(&menu, base.get(), true, -1, -1, -1);
    EXPECT_TRUE(menu.testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_TRUE(tavorin::platform::hasAlphaChannel(menu.winId())) << "It was given a new native window";
    const auto *shadow = qobject_cast<QGraphicsDropShadowEffect *>(menu.graphicsEffect());
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->blurRadius(), base->pixelMetric(QStyle::PM_MenuPanelWidth));
    EXPECT_EQ(shadow->color(), QColor(0, 0, 0, 80));
    EXPECT_EQ(shadow->offset(), QPointF(0, 0));

    QMenu other;
    KLiteStyle::stylizePopup(&other, base.get(), true, 7, 30, Qt::Tool);
    EXPECT_EQ(other.windowType(), Qt::Tool);
    const auto *given = qobject_cast<QGraphicsDropShadowEffect *>(other.graphicsEffect());
    ASSERT_NE(given, nullptr);
    EXPECT_EQ(given->blurRadius(), 7);
    EXPECT_EQ(given->color().alpha(), 30);

    KLiteStyle::stylizePopup(nullptr, base.get(), true, -1, -1, -1);
    KLiteStyle::stylizePopup(&other, nullptr, false, -1, -1, 0);
    EXPECT_EQ(other.windowType(), Qt::Tool) << "Nothing happens without a style";
}
