#include <support/Benchmark.h>
#include <support/IcoFiles.h>
#include <support/Sandbox.h>
#include <support/TestApplication.h>
#include <support/TestFiles.h>

#include <tavorin/filedialog/icons/KFileIconProvider.h>

#include <QFileIconProvider>
#include <QPainter>

#include <functional>

using namespace tavorin::test;

namespace {

constexpr int kFileCount = 5000;
constexpr int kIconSize = 16;
/// The sizes of the suite's icon files.
constexpr int kThemeSizes[] = {16, 24, 32, 48, 256};

/// Thirty types: half have icons of their own, half the desktop's.
const QStringList kOwnTypes{"docx", "doc", "xlsx", "xls", "pptx", "ppt", "pdf", "txt",
                            "html", "qpx", "pvs",  "vcs", "csv",  "rtf", "xml"};
const QStringList kOtherTypes{"png", "jpg", "gif", "mp3",  "wav", "mp4", "zip", "tar",
                              "c",   "cpp", "py",  "json", "svg", "odt", "md"};

/// A page with a transparent margin, as icons of files are drawn.
QImage pageImage(int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    const int margin = size / 8;
    painter.fillRect(image.rect().adjusted(margin, 0, -margin, 0), Qt::darkBlue);
    return image;
}

QStringList makeFiles()
{
    const QStringList suffixes = kOwnTypes + kOtherTypes;
    QStringList paths;
    for (int i = 0; i < kFileCount; ++i)
        paths +=
            writeFile(scratchPath(QString("files/%1.%2").arg(QString::number(i), suffixes[i % suffixes.size()])), "");
    return paths;
}

/// A theme that has an icon file for each type of its own, as a host's theme has.
QString makeTheme()
{
    QByteArray config = "[icons]\n";
    for (const QString &type : kOwnTypes) {
        QList<QImage> images;
        for (const int size : kThemeSizes)
            images += pageImage(size);
        writeIcoFile(scratchPath("theme/" + type + ".ico"), images);
        config += type.toUtf8() + '=' + type.toUtf8() + ".ico\n";
    }
    // XML has three types, the one of this application among them.
    config += "qpxxml=xml.ico\n";
    writeFile(scratchPath("theme/iconthemecfg.ini"), config);
    return scratchPath("theme");
}

const QStringList &files()
{
    static const QStringList paths = makeFiles();
    return paths;
}

void drawAll(benchmark::State &state, const std::function<QIcon(const QFileInfo &)> &iconOf)
{
    const QStringList &paths = files();
    for (auto _ : state) {
        for (const QString &path : paths) {
            const QPixmap pixmap = iconOf(QFileInfo(path)).pixmap(kIconSize, kIconSize);
            if (pixmap.isNull()) {
                state.SkipWithError(qPrintable("No icon for " + path));
                return;
            }
            benchmark::DoNotOptimize(pixmap.cacheKey());
        }
    }
}

void iconsOfProvider(benchmark::State &state)
{
    const TestApplication application;
    KFileIconProvider *provider = KFileIconProvider::instance();
    provider->initIconItems(makeTheme());
    drawAll(state, [&](const QFileInfo &info) { return provider->icon(info, false, false); });
}

void iconsOfQt(benchmark::State &state)
{
    const TestApplication application;
    const QFileIconProvider provider;
    drawAll(state, [&](const QFileInfo &info) { return provider.icon(info); });
}

} // namespace

TAVORIN_COMPARE("file-icon", iconsOfProvider, iconsOfQt);
