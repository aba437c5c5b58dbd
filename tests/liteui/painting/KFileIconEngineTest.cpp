/*
 * Writes icon files whose images each have a colour of their own, then asks for sizes and reads
 * the colour in the middle to see which image was used. The engine is tried through QIcon, as
 * callers use it, and directly where a clone is made. Together the cases show that images are
 * chosen by width and read from the file when first needed, which is why deleting the file matters
 * to a clone.
 */
#include <support/IcoFiles.h>
#include <support/LogCapture.h>
#include <support/Sandbox.h>
#include <support/TestApplication.h>
#include <support/TestFiles.h>

#include <tavorin/liteui/KDrawHelper.h>
#include <tavorin/liteui/KFileIconEngine.h>

#include <gtest/gtest.h>

#include <QFile>
#include <QIcon>
#include <QPainter>

using namespace tavorin::test;

namespace {

const QColor kSmall = Qt::red;
const QColor kMedium = Qt::green;
const QColor kLarge = Qt::blue;

class FileIconEngine : public testing::Test
{
protected:
    /// An icon of 16, 32 and 48 pixels, each of its own colour.
    static QString threeSizes()
    {
        return writeIcoFile(scratchPath("three.ico"),
                            {solidImage(16, kSmall), solidImage(32, kMedium), solidImage(48, kLarge)});
    }

    // QIcon takes ownership of the engine, so nothing here deletes it.
    static QIcon iconOn(const QString &path) { return QIcon(new KFileIconEngine(path)); }

    /// The colour of the middle of the pixmap, or an invalid colour without one.
    static QColor colourOf(const QPixmap &pixmap)
    {
        // An invalid colour equals the `{}` of a Case, so a missing pixmap can be compared like
        // any other result.
        if (pixmap.isNull())
            return {};
        return pixmap.toImage().pixelColor(pixmap.width() / 2, pixmap.height() / 2);
    }

    const TestApplication application;
};

TEST_F(FileIconEngine, TakesTheImageOfTheWidthOrTheNextSmallerOne)
{
    const QString path = threeSizes();
    struct Case
    {
        QSize requested;
        QSize actual;
        QColor colour;
    };
    // A width between two images takes the smaller: 24 gives 16 and 40 gives 32. The height is not
    // looked at, so 32 x 20 finds the 32 pixel image and keeps its 20 rows. Below the smallest
    // width and above the largest there is no result at all; 64 does not fall back to 48.
    const QList<Case> cases{
        {{16, 16}, {16, 16}, kSmall},
        {{32, 32}, {32, 32}, kMedium},
        {{48, 48}, {48, 48}, kLarge},
        {{24, 24}, {16, 16}, kSmall},
        {{40, 40}, {32, 32}, kMedium},
        {{32, 20}, {32, 20}, kMedium},
        {{8, 8}, {}, {}},
        {{64, 64}, {}, {}},
    };
    // The lite UI's icons of icon files are drawn the same way.
    for (const QIcon &icon : {iconOn(path), KDrawHelper::loadIcoIcon(path)}) {
        EXPECT_EQ(icon.name(), "three");
        for (const Case &c : cases) {
            EXPECT_EQ(icon.actualSize(c.requested), c.actual) << c.requested.width() << "x" << c.requested.height();
            const QPixmap pixmap = icon.pixmap(c.requested);
            EXPECT_EQ(colourOf(pixmap), c.colour) << c.requested.width() << "x" << c.requested.height();
            if (c.actual.isValid()) {
                EXPECT_EQ(pixmap.width(), c.actual.width());
            }
        }
    }
}

TEST_F(FileIconEngine, LogsARequestOutsideTheFilesSizes)
{
    const QString path = threeSizes();
    const QIcon icon = iconOn(path);
    // Created after the icon, so that the log holds just what the requests write.
    const LogCapture log;
    EXPECT_TRUE(icon.pixmap(64, 64).isNull());
    EXPECT_TRUE(icon.pixmap(8, 8).isNull());
    EXPECT_FALSE(icon.pixmap(16, 16).isNull());
    const QString line = "KFileIconEngine::getImage path:" + path + " size invalid";
    // Two refused requests give two equal lines; the one that succeeds adds none.
    EXPECT_EQ(log.messages(), QStringList({line, line})) << log.text();
    EXPECT_EQ(log.records().value(0).tag, "kliteui");
}

TEST_F(FileIconEngine, PaintsIntoTheRectangle)
{
    const QIcon icon = iconOn(threeSizes());
    QImage canvas(40, 40, QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    icon.paint(&painter, QRect(4, 4, 32, 32));
    // The painter has to finish before the canvas is read.
    painter.end();
    EXPECT_EQ(canvas.pixelColor(20, 20), kMedium);
    // The point (2, 2) lies outside the rectangle, which starts at (4, 4), and must keep the
    // white.
    EXPECT_EQ(canvas.pixelColor(2, 2), QColor(Qt::white));
}

TEST_F(FileIconEngine, UsesTheLastImageOfAWidthAndReportsEverySize)
{
    const QIcon icon = iconOn(writeIcoFile(scratchPath("twice.ico"),
                                           {solidImage(32, kSmall), solidImage(16, kMedium), solidImage(32, kLarge)}));
    // Both images of 32 pixels match, and the later one in the file wins.
    EXPECT_EQ(colourOf(icon.pixmap(32, 32)), kLarge);
    // The list keeps the order of the file and repeats a width that occurs twice.
    EXPECT_EQ(icon.availableSizes(), QList<QSize>({{32, 32}, {16, 16}, {32, 32}}));
}

TEST_F(FileIconEngine, NamesTheIconAfterTheFile)
{
    // No file is written here: the name comes from the path alone, without folder and extension.
    EXPECT_EQ(iconOn(scratchPath("some/folder/doc.ico")).name(), "doc");
}

TEST_F(FileIconEngine, HasNoImagesForAMissingOrDamagedFile)
{
    writeFile(scratchPath("damaged.ico"), QByteArray::fromHex("0000010002001010"));
    // A file that cannot be read must behave like an empty icon: no sizes, an invalid actual size
    // and a null pixmap.
    for (const QString &name : QStringList{"missing.ico", "damaged.ico"}) {
        const QIcon icon = iconOn(scratchPath(name));
        EXPECT_TRUE(icon.availableSizes().isEmpty()) << name.toStdString();
        EXPECT_FALSE(icon.actualSize({16, 16}).isValid()) << name.toStdString();
        EXPECT_TRUE(icon.pixmap(16, 16).isNull()) << name.toStdString();
    }
}

TEST_F(FileIconEngine, ACloneSharesTheImagesReadSoFarAndReadsTheOthersItself)
{
    const QString path = threeSizes();
    KFileIconEngine original(path);
    // Asking for 16 pixels makes the engine read that image, and that one only, before it is
    // copied.
    ASSERT_EQ(colourOf(original.pixmap({16, 16}, QIcon::Normal, QIcon::Off)), kSmall);

    const QIcon clone(original.clone());
    // The original has not read this size, so the clone has to fetch it from the file.
    EXPECT_EQ(colourOf(clone.pixmap(32, 32)), kMedium);
    EXPECT_EQ(clone.availableSizes().size(), 3);

    // Once the file has gone, only what was read before the copy is left.
    const QIcon late(original.clone());
    ASSERT_TRUE(QFile::remove(path));
    // The 16 pixel image was read by the original and came along with the copy; the 48 pixel one
    // was not, and the file it would come from is gone.
    EXPECT_EQ(colourOf(late.pixmap(16, 16)), kSmall);
    EXPECT_TRUE(late.pixmap(48, 48).isNull());
}

} // namespace
