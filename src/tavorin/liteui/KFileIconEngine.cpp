#include "KFileIconEngine.h"

#include <tavorin/runtime/log/Log_p.h>

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>

using namespace tavorin;

namespace {

const QString kLogTag = QStringLiteral("kliteui");

} // namespace

KFileIconEngine::KFileIconEngine(const QString &path)
    : m_path(path)
{
}

// The copy shares the decoded images; a reader of its own is made when it first needs one.
KFileIconEngine::KFileIconEngine(const KFileIconEngine &other)
    : QIconEngine(other)
    , m_path(other.m_path)
    , m_images(other.m_images)
    , m_sizes(other.m_sizes)
    , m_loaded(other.m_loaded)
{
}

KFileIconEngine::~KFileIconEngine() = default;

void KFileIconEngine::ensureLoaded()
{
    if (m_loaded)
        return;
    m_loaded = true;
    m_reader = std::make_unique<QImageReader>(m_path);
    const int count = m_reader->imageCount();
    for (int i = 0; i < count; ++i) {
        if (!m_reader->jumpToImage(i))
            break;
        const QSize size = m_reader->size();
        m_images.insert(size.width(), ImageEntry{false, i, {}});
        m_sizes.append(size);
    }
}

QSize KFileIconEngine::bestSize(const QSize &size) const
{
    const auto atLeast = m_images.lowerBound(size.width());
    if (atLeast == m_images.cend())
        return {};
    if (atLeast.key() == size.width())
        return size;
    if (atLeast == m_images.cbegin())
        return {};
    const int width = std::prev(atLeast).key();
    return {width, width};
}

QImage KFileIconEngine::getImage(const QSize &size)
{
    ensureLoaded();
    const QSize best = bestSize(size);
    if (!best.isValid()) {
        logInfo(kLogTag, QStringLiteral("KFileIconEngine::getImage path:%1 size invalid").arg(m_path));
        return {};
    }
    const auto entry = m_images.find(best.width());
    if (entry == m_images.end()) {
        logInfo(kLogTag,
                QStringLiteral("KFileIconEngine::getImage path:%1 QSize(%2, %3)")
                    .arg(m_path, QString::number(best.width()), QString::number(best.height())));
        return {};
    }
    if (entry->read)
        return entry->image;
    if (!m_reader)
        m_reader = std::make_unique<QImageReader>(m_path);
    if (!m_reader->jumpToImage(entry->index)) {
        logInfo(kLogTag,
                QStringLiteral("KFileIconEngine::getImage path:%1 cannot read image %2: %3")
                    .arg(m_path, QString::number(entry->index), m_reader->errorString()));
        return {};
    }
    // A failed read is not remembered: the file may be complete on the next request.
    // In the format that pixmaps take as they are, since an image is drawn far more often than it is read.
    const QImage image = m_reader->read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    entry->read = true;
    entry->image = image;
    return image;
}

void KFileIconEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode, QIcon::State)
{
    const QImage image = getImage(rect.size());
    if (painter && !image.isNull())
        painter->drawImage(rect, image);
}

QSize KFileIconEngine::actualSize(const QSize &size, QIcon::Mode, QIcon::State)
{
    ensureLoaded();
    return bestSize(size);
}

QPixmap KFileIconEngine::pixmap(const QSize &size, QIcon::Mode, QIcon::State)
{
    // The image has its final format already: nothing is converted or searched for opaque pixels.
    return QPixmap::fromImage(getImage(size), Qt::NoOpaqueDetection);
}

QString KFileIconEngine::key() const
{
    return QStringLiteral("KFileIconEngine");
}

QIconEngine *KFileIconEngine::clone() const
{
    return new KFileIconEngine(*this);
}

void KFileIconEngine::virtual_hook(int id, void *data)
{
    switch (id) {
    case AvailableSizesHook:
        ensureLoaded();
        static_cast<AvailableSizesArgument *>(data)->sizes = m_sizes;
        break;
    case IconNameHook:
        *static_cast<QString *>(data) = QFileInfo(m_path).baseName();
        break;
    default:
        QIconEngine::virtual_hook(id, data);
        break;
    }
}
