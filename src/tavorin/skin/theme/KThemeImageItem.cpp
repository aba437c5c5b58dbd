#include "KThemeImageItem_p.h"

#include <tavorin/i18n/I18n.h>
#include <tavorin/platform/BoundedImage.h>
#include <tavorin/platform/Paths.h>

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

/// A view box is "x y width height".
constexpr int kViewBoxNumbers = 4;
constexpr int kViewBoxWidth = 2;
constexpr int kViewBoxHeight = 3;

/// The size of the view box that the document's root element names, or an invalid size when it names none that can be
/// read. The view box is what the document draws; its width and height only say how large it is shown by default.
QSizeF viewBoxSize(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QXmlStreamReader xml(&file);
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("svg"))
        return {};

    static const QRegularExpression separators(QStringLiteral("[\\s,]+"));
    const QStringList numbers =
        xml.attributes().value(QLatin1String("viewBox")).toString().split(separators, Qt::SkipEmptyParts);
    if (numbers.size() != kViewBoxNumbers)
        return {};
    bool widthRead = false;
    bool heightRead = false;
    const QSizeF size(numbers[kViewBoxWidth].toDouble(&widthRead), numbers[kViewBoxHeight].toDouble(&heightRead));
    if (!widthRead || !heightRead || !qIsFinite(size.width()) || !qIsFinite(size.height()))
        return {};
    return size;
}

// Drawn by Qt's image plug-in for SVG, which loads Qt Svg only once a drawing is wanted. It draws the whole view box
// into the size that it is given.
QImage renderSvg(const QString &path, QSize size, Qt::AspectRatioMode mode)
{
    QImageReader reader(path, "svg");
    const QSize shown = reader.size();
    if (!shown.isValid())
        return {};

    const QSizeF viewBox = viewBoxSize(path);
    const QSizeF drawn = viewBox.isValid() ? viewBox : QSizeF(shown);
    reader.setScaledSize(drawn.scaled(size, mode).toSize().expandedTo({1, 1}));
    return reader.read().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

KThemeImageItem::KThemeImageItem(const QString &href, const QStringList &searchPaths)
    : m_href(href)
    , m_searchPaths(searchPaths)
{
}

const QString &KThemeImageItem::path()
{
    if (!m_path)
        m_path = findFile();
    return *m_path;
}

const QImage &KThemeImageItem::image()
{
    if (m_image.isNull()) {
        // A downloaded skin is not signed, and its theme may name any picture that the user can read.
        QImageReader reader(path());
        m_image = tavorin::platform::readBoundedImage(reader);
    }
    return m_image;
}

const QImage &KThemeImageItem::scaledImage(QSize size, Qt::AspectRatioMode mode)
{
    if (!m_scaledImage.isNull() && m_scaledSize == size && m_scaledMode == mode)
        return m_scaledImage;

    m_scaledImage = path().endsWith(".svg") ? renderSvg(path(), size, mode) : QImage();
    if (m_scaledImage.isNull() && !image().isNull())
        m_scaledImage = m_image.scaled(size, mode, Qt::FastTransformation);
    m_scaledSize = size;
    m_scaledMode = mode;
    return m_scaledImage;
}

void KThemeImageItem::write(QXmlStreamWriter &writer, const QString &name) const
{
    writer.writeEmptyElement("image");
    writer.writeAttribute("name", name);
    writer.writeAttribute("href", m_href);
}

QString KThemeImageItem::findFile() const
{
    const QString name = tavorin::platform::withForwardSlashes(m_href);

    QStringList candidates;
    for (const QString &searchPath : m_searchPaths) {
        const QDir folder(searchPath);
        for (const QString &language : zrt::i18n::languages())
            candidates += QDir(folder.filePath(language)).absoluteFilePath(name);
        candidates += folder.absoluteFilePath(name);
    }
    if (m_searchPaths.isEmpty())
        candidates += name;
    candidates += ":/" + name;

    const auto found = std::ranges::find_if(candidates, [](const QString &file) { return QFile::exists(file); });
    return found == candidates.end() ? m_href : *found;
}
