// imagebake TABLE OUTPUT [--contact-sheet FILE]
// Makes the bitmaps that the image table names from their SVG sources: PNG files (state strips, x1 and x2), GIF
// animations and ICO files. A build step; it fails, naming the image, on any source that is missing or drawn to a
// size other than the table's.

#include "GifFile.h"
#include "IconFile.h"
#include "ImageTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QSaveFile>
#include <QSvgRenderer>

#include <cstdio>
#include <memory>

namespace {

constexpr int kDoubled = 2;
constexpr double kAspectTolerance = 0.01;

struct Output
{
    QString path;
    QImage preview;
};

[[noreturn]] void fail(const QString &what)
{
    std::fprintf(stderr, "imagebake: %s\n", qPrintable(what));
    std::exit(1);
}

QByteArray readSource(const QString &path, const QColor &accent)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("%1: cannot be read").arg(path));
    QString svg = QString::fromUtf8(file.readAll());
    svg.replace(QColor(kDesignAccent).name(), accent.name(), Qt::CaseInsensitive);
    return svg.toUtf8();
}

QImage render(QSvgRenderer &renderer, QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

void save(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        fail(QStringLiteral("%1: cannot be written").arg(path));
}

void savePng(const QString &path, const QImage &image)
{
    QDir().mkpath(QFileInfo(path).path());
    if (!image.save(path, "PNG"))
        fail(QStringLiteral("%1: cannot be written").arg(path));
}

// The sizes of an icon file up to 64 pixels side by side: the small ones are where a drawing fails.
QImage iconPreview(const QList<QImage> &images)
{
    constexpr int kLargestShown = 64;
    constexpr int kGap = 4;
    int width = 0;
    for (const QImage &image : images)
        width += image.width() <= kLargestShown ? image.width() + kGap : 0;
    QImage preview(qMax(width, 1), qMin(images.last().height(), kLargestShown), QImage::Format_ARGB32);
    preview.fill(Qt::transparent);
    QPainter painter(&preview);
    int x = 0;
    for (const QImage &image : images) {
        if (image.width() <= kLargestShown) {
            painter.drawImage(x, 0, image);
            x += image.width() + kGap;
        }
    }
    return preview;
}

QList<Output> bake(const ImageJob &job, const QString &sourceDir, const QString &outDir)
{
    const QString sourcePath = sourceDir + u'/' + job.source;
    QSvgRenderer renderer(readSource(sourcePath, job.accent));
    if (!renderer.isValid())
        fail(QStringLiteral("%1: not a valid SVG file").arg(sourcePath));

    const QSize design = job.iconSizes.isEmpty() ? QSize(job.frame.width() * job.frames, job.frame.height())
                                                 : QSize(job.iconSizes.first(), job.iconSizes.first());
    const QSizeF box = renderer.viewBoxF().size();
    if (qAbs(box.width() / box.height() - double(design.width()) / design.height()) > kAspectTolerance)
        fail(QStringLiteral("%1: drawn %2 x %3, but %4 needs the proportions of %5 x %6")
                 .arg(sourcePath, QString::number(box.width()), QString::number(box.height()), job.name,
                      QString::number(design.width()), QString::number(design.height())));

    const QString folder = outDir + QStringLiteral("/filedialog/");
    if (!job.iconSizes.isEmpty()) {
        QList<QImage> images;
        for (int size : job.iconSizes)
            images.append(render(renderer, QSize(size, size)));
        const bool inLibrary = job.place == ImageJob::Place::Icons;
        const QString path = (inLibrary ? outDir + QStringLiteral("/icons/") : folder) + job.name;
        save(path, encodeIconFile(images));
        return {{path, iconPreview(images)}};
    }
    switch (job.place) {
    case ImageJob::Place::Scaled: {
        const QImage x1 = render(renderer, design);
        const QImage x2 = render(renderer, design * kDoubled);
        savePng(folder + QStringLiteral("x1/") + job.name, x1);
        savePng(folder + QStringLiteral("x2/") + job.name, x2);
        return {{folder + QStringLiteral("x1/") + job.name, x1}, {folder + QStringLiteral("x2/") + job.name, x2}};
    }
    case ImageJob::Place::Plain:
    case ImageJob::Place::Icons:
        break;
    }
    const QImage strip = render(renderer, design);
    if (!job.name.endsWith(QStringLiteral(".gif"))) {
        savePng(folder + job.name, strip);
        return {{folder + job.name, strip}};
    }
    QList<QImage> frames;
    for (int i = 0; i < job.frames; ++i)
        frames.append(strip.copy(QRect(QPoint(i * job.frame.width(), 0), job.frame)));
    save(folder + job.name, encodeGifFile(frames, job.frameDelayMs));
    return {{folder + job.name, strip}};
}

// The resource list of the library's icons, for rcc; written also when there are none, since the build expects it.
void writeIconResources(const QList<ImageJob> &jobs, const QString &outDir)
{
    QByteArray qrc("<RCC><qresource prefix=\"/icons\">\n");
    for (const ImageJob &job : jobs) {
        if (job.place == ImageJob::Place::Icons)
            qrc += "<file>" + job.name.toUtf8() + "</file>\n";
    }
    qrc += "</qresource></RCC>\n";
    save(outDir + QStringLiteral("/icons/icons.qrc"), qrc);
}

// Every image on a mid-grey chequer, on which white glyphs, light greys and stray transparent pixels all show.
QImage contactSheet(const QList<Output> &outputs)
{
    constexpr int kMargin = 6;
    constexpr int kSheetWidth = 1400;
    constexpr int kLabelHeight = 12;
    constexpr int kChequer = 4;
    QList<QRect> places;
    int x = kMargin, y = kMargin, rowHeight = 0;
    for (const Output &output : outputs) {
        const QSize size = output.preview.size().expandedTo(QSize(60, 0));
        if (x + size.width() > kSheetWidth - kMargin) {
            x = kMargin;
            y += rowHeight + kLabelHeight + kMargin;
            rowHeight = 0;
        }
        places.append(QRect(QPoint(x, y), output.preview.size()));
        x += size.width() + kMargin;
        rowHeight = qMax(rowHeight, size.height());
    }
    QImage sheet(kSheetWidth, y + rowHeight + kLabelHeight + kMargin, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    const QColor lightSquare(0xc8c8c8);
    QPainter painter(&sheet);
    QFont font = painter.font();
    font.setPixelSize(9);
    painter.setFont(font);
    for (int i = 0; i < outputs.size(); ++i) {
        const QRect place = places[i];
        painter.fillRect(place, lightSquare);
        for (int cy = place.top(); cy <= place.bottom(); cy += kChequer)
            for (int cx = place.left(); cx <= place.right(); cx += kChequer)
                if (((cx - place.left()) / kChequer + (cy - place.top()) / kChequer) % 2)
                    painter.fillRect(QRect(cx, cy, kChequer, kChequer).intersected(place), QColor(0x9a9a9a));
        painter.drawImage(place.topLeft(), outputs[i].preview);
        const QString label = QFileInfo(outputs[i].path).fileName();
        painter.drawText(QRect(place.left(), place.bottom() + 1, qMax(place.width(), 60) + kMargin, kLabelHeight),
                         Qt::AlignLeft | Qt::AlignTop, label);
    }
    return sheet;
}

} // namespace

int main(int argc, char *argv[])
{
    const bool wantsSheet = argc == 5 && qstrcmp(argv[3], "--contact-sheet") == 0;
    if (argc != 3 && !wantsSheet)
        fail(QStringLiteral("usage: imagebake TABLE OUTPUT [--contact-sheet FILE]"));
    // Only the labels of the contact sheet need fonts, and so the GUI side of Qt, though nothing is shown.
    std::unique_ptr<QCoreApplication> app;
    if (wantsSheet) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    const QStringList args = app->arguments();

    QString error;
    const auto jobs = readImageTable(args[1], &error);
    if (!jobs)
        fail(error);
    const QString sourceDir = QFileInfo(args[1]).absolutePath();
    QList<Output> outputs;
    for (const ImageJob &job : *jobs)
        outputs.append(bake(job, sourceDir, args[2]));
    writeIconResources(*jobs, args[2]);
    if (wantsSheet)
        savePng(args[4], contactSheet(outputs));
    return 0;
}
