#include "GifFile.h"
#include "IconFile.h"
#include "ImageTable.h"

#include <support/BuildPaths.h>

#include <QBuffer>
#include <QDir>
#include <QImageReader>
#include <QRandomGenerator>

#include <gtest/gtest.h>

using namespace tavorin;

namespace {

QString dialogImage(const QString &name)
{
    return test::buildPath(QStringLiteral("stage/suite6/mui/default/resource/filedialog/") + name);
}

QList<ImageJob> tableJobs()
{
    QString error;
    const auto jobs = readImageTable(test::sourcePath(QStringLiteral("resources/filedialog/images.table")), &error);
    EXPECT_TRUE(jobs) << qPrintable(error);
    return jobs.value_or(QList<ImageJob>());
}

QList<QSize> imageSizes(QImageReader &reader)
{
    QList<QSize> sizes;
    for (int i = 0; i < reader.imageCount(); ++i) {
        reader.jumpToImage(i);
        sizes.append(reader.read().size());
    }
    return sizes;
}

// The ICO reader jumps and reads the image it stands on; the GIF reader cannot jump, and reads one after the other.
QImage decode(const QByteArray &bytes, int index)
{
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    if (!reader.jumpToImage(index)) {
        for (int i = 0; i < index; ++i)
            reader.read();
    }
    return reader.read().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

// Every image of the table is in its place, in the format of its name, at its size and with its frames, read back by
// Qt's own readers.
TEST(FileDialogImages, everyImageOfTheTableIsMadeAsTheTableSays)
{
    const QList<ImageJob> jobs = tableJobs();
    ASSERT_FALSE(jobs.isEmpty());
    for (const ImageJob &job : jobs) {
        SCOPED_TRACE(job.name.toStdString());
        if (!job.iconSizes.isEmpty()) {
            QImageReader reader(job.place == ImageJob::Place::Icons ? QStringLiteral(":/icons/") + job.name
                                                                    : dialogImage(job.name));
            QList<QSize> expected;
            for (int size : job.iconSizes)
                expected.append(QSize(size, size));
            EXPECT_EQ(imageSizes(reader), expected) << qPrintable(reader.fileName());
            continue;
        }
        const QSize strip(job.frame.width() * job.frames, job.frame.height());
        if (job.frameDelayMs > 0) {
            QImageReader reader(dialogImage(job.name));
            EXPECT_EQ(reader.format(), "gif");
            EXPECT_EQ(reader.imageCount(), job.frames);
            EXPECT_EQ(reader.size(), job.frame);
            for (int i = 0; i < job.frames; ++i) {
                EXPECT_EQ(reader.read().size(), job.frame);
                EXPECT_EQ(reader.nextImageDelay(), job.frameDelayMs);
            }
            continue;
        }
        const QStringList places = job.place == ImageJob::Place::Scaled
            ? QStringList{QStringLiteral("x1/"), QStringLiteral("x2/")}
            : QStringList{QString()};
        for (const QString &place : places) {
            QImageReader reader(dialogImage(place + job.name));
            EXPECT_EQ(reader.format(), "png") << qPrintable(reader.fileName());
            EXPECT_EQ(reader.size(), place == u"x2/" ? strip * 2 : strip) << qPrintable(reader.fileName());
        }
    }
}

// What the dialog's code asks for by name, independently of the table: a missing or misnamed file leaves a control
// out, since a button without its image is not made.
TEST(FileDialogImages, theDialogFindsItsImagesUnderTheNamesItBuilds)
{
    const struct
    {
        const char *path;
        QSize size;
    } cases[] = {
        {"x1/closebtn.png", {105, 32}},
        {"x2/closebtn.png", {210, 64}},
        {"x2/restorebtn.png", {210, 64}},
        {"x1/forwarfolderbtn.png", {80, 20}},
        {"x2/viewmodebtn_vcs.png", {232, 40}},
        {"x1/encryptbtn_icon.png", {360, 25}},
        {"x2/item_recentVisit.png", {48, 48}},
        {"x2/searchcancelicon.png", {144, 48}},
        {"openbtn_pdf.png", {360, 25}},
        {"cancelbtn.png", {360, 25}},
        {"checkbox_check.png", {64, 16}},
        {"combo_folderSel_pzx.png", {64, 16}},
        {"help_round_normal@2x.png", {32, 32}},
        {"rightbottom.png", {24, 12}},
        {"phonepicturebtn_qpxoffice.png", {48, 16}},
        {"btn_lastorigin_press_vcs.png", {16, 16}},
        {"bsvokbtn_pdf.png", {320, 26}},
        {"closebtn.png", {72, 24}},
        {"border_rightbottom.png", {8, 8}},
        {"menusel.png", {20, 22}},
    };
    for (const auto &one : cases)
        EXPECT_EQ(QImageReader(dialogImage(QString::fromLatin1(one.path))).size(), one.size) << one.path;

    // What the dialog reads: state strips and single images at both scales and for each application, the two
    // animations of the search page and the row states of the recent list; and the icons of the 32 file types. The
    // PNGs are the 132 of the dialog and the banner's three at both densities.
    constexpr int kDialogPngs = 138;
    constexpr int kDialogGifs = 2;
    constexpr int kDialogIcos = 3;
    constexpr int kFileTypes = 32;
    const QDir folder(dialogImage(QString()));
    const auto count = [&](const QString &sub, const QString &pattern) {
        return QDir(folder.filePath(sub)).entryList({pattern}, QDir::Files).size();
    };
    EXPECT_EQ(count(QString(), QStringLiteral("*.png")) + count(QStringLiteral("x1"), QStringLiteral("*.png"))
                  + count(QStringLiteral("x2"), QStringLiteral("*.png")),
              kDialogPngs);
    EXPECT_EQ(count(QString(), QStringLiteral("*.gif")), kDialogGifs);
    EXPECT_EQ(count(QString(), QStringLiteral("*.ico")), kDialogIcos);
    EXPECT_EQ(QDir(QStringLiteral(":/icons")).entryList({QStringLiteral("*.ico")}).size(), kFileTypes);
}

// Each application's images carry its own title bar colour in place of the designs' blue; the rest stays as drawn.
TEST(FileDialogImages, variantsTakeTheirApplicationsColour)
{
    const QPoint normalCentre(45, 12);
    const QPoint hoverCentre(2 * 90 + 45, 12);
    const QImage plain(dialogImage(QStringLiteral("openbtn.png")));
    const QImage sheet(dialogImage(QStringLiteral("openbtn_vcs.png")));
    EXPECT_EQ(QColor(plain.pixel(normalCentre)), QColor(QStringLiteral("#5982B8")));
    EXPECT_EQ(QColor(sheet.pixel(normalCentre)), QColor(QStringLiteral("#6A9C46")));
    EXPECT_NE(sheet.pixel(hoverCentre), sheet.pixel(normalCentre));

    const QImage close(dialogImage(QStringLiteral("x1/closebtn.png")));
    EXPECT_EQ(qAlpha(close.pixel(2, 2)), 0) << "the title bar shows through the normal frame";
}

// Many colours in large frames make the codes grow to their widest and the code table start again.
TEST(GifFile, readsBackPixelForPixelAlsoPastAFullCodeTable)
{
    constexpr int kSide = 120;
    QList<QImage> frames;
    for (int f = 0; f < 2; ++f) {
        QImage frame(kSide, kSide, QImage::Format_ARGB32);
        QRandomGenerator random(7 + f);
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                frame.setPixel(
                    x, y, (x + y) % 17 == 0 ? 0 : qRgb(random.bounded(6) * 51, random.bounded(6) * 51, (x / 20) * 51));
        frames.append(frame);
    }
    const QByteArray gif = encodeGifFile(frames, 50);
    for (int f = 0; f < frames.size(); ++f) {
        const QImage back = decode(gif, f);
        ASSERT_EQ(back.size(), frames[f].size());
        int wrong = 0;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                const QRgb want = frames[f].pixel(x, y);
                const QRgb got = back.pixel(x, y);
                wrong += qAlpha(want) == 0 ? qAlpha(got) != 0 : got != want;
            }
        EXPECT_EQ(wrong, 0) << "frame " << f;
    }
}

TEST(IconFile, keepsEverySizeAndItsTransparency)
{
    QList<QImage> images;
    for (int size : {16, 48, 256}) {
        QImage image(size, size, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        for (int y = size / 4; y < size * 3 / 4; ++y)
            for (int x = size / 4; x < size * 3 / 4; ++x)
                image.setPixel(x, y, qRgba(0x59, 0x82, 0xB8, x % 2 ? 0xff : 0x80));
        images.append(image);
    }
    const QByteArray ico = encodeIconFile(images);
    for (int i = 0; i < images.size(); ++i) {
        // The reader premultiplies the colours of a bitmap entry, so that is how they compare exactly.
        const auto premultiplied = [](const QImage &image) {
            return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        };
        EXPECT_EQ(premultiplied(decode(ico, i)), premultiplied(images[i])) << "size " << images[i].width();
    }
}
