/*
 * Checks the kit's own dpi scaling, its rectangle helpers and its style factory. Lengths are
 * multiplied by the font dpi over 96 and cut toward zero, while Qt's own scaling stays off so that
 * nothing is scaled twice. The scaling tests set their environment before they make the
 * application, which reads it at its start.
 */
#include <support/Test.h>
#include <support/TestApplication.h>

#include <tavorin/liteui/Geometry.h>
#include <tavorin/liteui/KLiteStyle.h>
#include <tavorin/liteui/KStyleFactory.h>

using namespace tavorin::test;
using namespace kuiopt;

TEST(Dpi, ScalesEachNumberAloneAndTruncatesTowardZero)
{
    qputenv("QT_FONT_DPI", "144");
    // Without an application the scale is 1, whatever the environment says.
    EXPECT_EQ(KLiteStyle::dpi(), 1);

    const TestApplication app;
    EXPECT_EQ(KLiteStyle::dpiScaled(3), 4.5);
    EXPECT_EQ(KLiteStyle::dpiScaledSize(3, 5), QSize(4, 7));
    EXPECT_EQ(KLiteStyle::dpiScaledPoint(-3, 3), QPoint(-4, 4));
    // Here the size is scaled by itself, 4.5 to 4. Below, the two corners are: 1 and 4 become 1
    // and 6, a width of 6 with both ends counted.
    EXPECT_EQ(KLiteStyle::dpiScaledRect(QRect(1, 1, 3, 3)), QRect(1, 1, 4, 4));
    EXPECT_EQ(KLiteStyle::dpiScaledRect(QPoint(1, 1), QPoint(4, 4)), QRect(1, 1, 6, 6));

    const KLiteStyle style;
    EXPECT_EQ(style.marginsMetric(KLiteStyle::MM_LiteButton), QMargins(15, 7, 9, 6));
    EXPECT_EQ(style.marginsMetric(KLiteStyle::KMargnsMetric(2)), QMargins());
}

TEST(Dpi, QtLeavesTheScalingToTheKit)
{
    qputenv("QT_FONT_DPI", "144");
    qputenv("QT_SCREEN_SCALE_FACTORS", "2");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "1");
    const TestApplication app;
    EXPECT_EQ(qApp->devicePixelRatio(), 1);
    EXPECT_EQ(KLiteStyle::dpi(), 1.5);
}

TEST(Geometry, CutsStripsOffEachEdge)
{
    QRect rect(0, 0, 100, 30);
    EXPECT_EQ(cutRectLeft(rect, QSize(16, 16)), QRect(0, 7, 16, 16));
    // A strip taller than the rectangle is centred too: (30 - 35) / 2 is -2.5, cut to -2.
    EXPECT_EQ(cutRectRight(rect, QSize(4, 35)), QRect(96, -2, 4, 35));
    EXPECT_EQ(cutRectTop(rect, QSize(10, 2)), QRect(51, 0, 10, 2));
    EXPECT_EQ(cutRectBottom(rect, QSize(10, 8)), QRect(51, 22, 10, 8));
    EXPECT_TRUE(cutRectLeft(rect, 0).isEmpty());
    EXPECT_EQ(rect, QRect(16, 2, 80, 20));

    // Nothing limits a cut to what is left: 90 off a width of 80 leaves -10.
    EXPECT_EQ(cutRectRight(rect, 90), QRect(6, 2, 90, 20));
    EXPECT_EQ(rect.width(), -10);
}

TEST(Geometry, AlignsAxisByAxis)
{
    // An axis without a flag keeps its whole length, top and left win over bottom and right, and
    // an edge wins over the centre.
    const std::pair<Qt::Alignment, QRect> cases[] = {
        {Qt::AlignTop | Qt::AlignBottom, {10, 20, 100, 6}},
        {Qt::AlignLeft | Qt::AlignRight, {10, 20, 5, 31}},
        {Qt::AlignCenter | Qt::AlignBottom | Qt::AlignRight, {105, 45, 5, 6}},
        {Qt::AlignCenter, {57, 32, 5, 6}},
    };
    for (const auto &[alignment, expected] : cases)
        EXPECT_EQ(calcSubRect({10, 20, 100, 31}, {5, 6}, alignment), expected) << int(alignment);
}

TEST(Geometry, AppliesMarginsAndConvertsEdges)
{
    const QMargins margins(1, 2, 3, 4);
    QSize size = horzCombineSize({5, 9}, vertCombineSize({5, 4}, {2, 6}));
    EXPECT_EQ(size += margins, QSize(14, 16));
    EXPECT_EQ(size - (margins + margins), QSize(6, 4));
    EXPECT_EQ(kuiopt::operator-(QRect(0, 0, 10, 10), margins), QRect(1, 2, 6, 4));
    EXPECT_EQ(RECT2QRect(QRect2RECT({2, 3, 10, 20})), QRect(2, 3, 9, 19));
}

TEST(StyleFactory, TheLastItemOfANameCounts)
{
    const TestApplication app;
    const auto classOf = [](const QString &name) {
        const std::unique_ptr<QStyle> style(KStyleFactory::createStyle(name));
        return QByteArray(style ? style->metaObject()->className() : "");
    };
    EXPECT_EQ(classOf("KLiteStyle"), "KLiteStyle");
    EXPECT_EQ(classOf({}), "");

    auto first = std::make_unique<KStyleFactoryItem<KLiteStyle>>("Plain");
    auto second = std::make_unique<KStyleFactoryItem<QProxyStyle>>("Plain");
    KStyleFactory::registerCommand(first.get());
    KStyleFactory::registerCommand(second.get());
    // Both items share a name, so the first one's leaving must not take the second's entry along.
    first.reset();
    EXPECT_EQ(classOf("Plain"), "QProxyStyle");
    second.reset();
    EXPECT_EQ(classOf("Plain"), "");
}
