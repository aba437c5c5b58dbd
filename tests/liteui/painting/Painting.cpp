/*
 * Turns small pictures into text and back, and builds theme classes from XML snippets, so that a
 * test can state both its theme and its expected pixels as strings. The item builders return XML,
 * define() wraps it in a style class, writes it to a scratch file and loads it into the skin's
 * theme. Values go into the XML unescaped, so they must not contain quotes or markup.
 */
#include "Painting.h"

#include <tavorin/skin/theme/KThemeLoader_p.h>

namespace tavorin::test {
namespace {

// Read in both directions, so no two letters may share a colour. Each is fully opaque or fully
// clear, which makes its value the same with and without premultiplied alpha.
const QMap<QChar, QRgb> kLetters = {{u'r', 0xffff0000}, {u'g', 0xff00ff00}, {u'b', 0xff0000ff},
                                    {u'k', 0xff000000}, {u'w', 0xffffffff}, {u'.', 0}};

} // namespace

QString sketchOf(const QImage &image)
{
    QString sketch;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            sketch += kLetters.key(image.pixel(x, y), u'?');
        sketch += u' ';
    }
    return sketch.trimmed();
}

QImage imageOf(const QString &sketch)
{
    // The first row sets the width; the other rows must be at least as long.
    const QStringList rows = sketch.split(u' ');
    QImage image(rows.first().size(), rows.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y) {
        // A letter that is not in the map, such as "?", becomes a clear pixel.
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, kLetters.value(rows[y][x]));
    }
    return image;
}

QImage paint(const QSize &size, const std::function<void(QPainter *)> &draw)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, and "." relies on clear ones.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    draw(&painter);
    painter.end();
    return image;
}

QStyleOption optionIn(QStyle::State state)
{
    QStyleOption option;
    option.state = state;
    return option;
}

void define(KLiteSkin &skin, const QString &themeClass, const QString &items)
{
    // Counted for the whole process, so each call writes a file of its own.
    static int fileCount = 0;
    const QString xml = QString("<shell><theme><style class='%1'>%2</style></theme></shell>").arg(themeClass, items);
    const QString file = writeFile(scratchPath(QString("theme%1.kuip").arg(++fileCount)), xml.toUtf8());
    // A failure here leaves define() but not the calling test, which goes on.
    ASSERT_TRUE(static_cast<KThemeLoader *>(skin.getTheme())->setupXml(file, {}, true));
}

QString color(const QString &name, const QString &value)
{
    return QString("<color name='%1' value='%2'/>").arg(name, value);
}

QString hint(const QString &name, int value)
{
    return QString("<hint name='%1' value='%2'/>").arg(name, QString::number(value));
}

QString image(const QString &name, const QString &sketch)
{
    const QString file = writeFile(scratchPath(sketch + ".png"), {});
    // EXPECT and not ASSERT, because ASSERT can't be used in a function that returns a value.
    EXPECT_TRUE(imageOf(sketch).save(file));
    return QString("<image name='%1' href='%2'/>").arg(name, file);
}

QString gradient(const QString &name, const QString &value)
{
    return QString("<linearGradient name='%1' end='1,0'><color position='0' value='%2'/></linearGradient>")
        .arg(name, value);
}

QString PaintingTest::classOf(const QString &items)
{
    // A fresh name each time, "Class1", "Class2" and so on, gives a class with nothing but these
    // items.
    const QString name = QString("Class%1").arg(++m_classCount);
    define(skin, name, items);
    return name;
}

} // namespace tavorin::test
