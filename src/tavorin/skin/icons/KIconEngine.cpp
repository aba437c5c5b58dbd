#include "KIconEngine_p.h"

#include <tavorin/runtime/cache/Cache.h>
#include <tavorin/runtime/perf/PerfScope.h>
#include <tavorin/skin/icons/Recolour_p.h>

#include <QApplication>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QStyle>

using namespace tavorin;

namespace {

constexpr char kSvgMark[] = "#svg";
constexpr int kCommonSvgSizes[] = {12, 14, 16, 24, 32, 36, 48};

QString colorPart(const QString &mark, const QColor &color)
{
    constexpr int kHexadecimal = 16;
    return color.isValid() ? mark + QString::number(color.rgba(), kHexadecimal) : QString();
}

/// Through QFile, since the path may name a resource.
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

KIconEngine::KIconEngine(const QString &name)
    : m_name(name)
{
}

void KIconEngine::ensureLoaded()
{
    if (std::exchange(m_loaded, true))
        return;

    TAVORIN_PERF_SCOPE("KIconEngine::ensureLoaded");
    if (KCacheSource *source = cacheSource()) {
        m_cacheKey = makeCacheKey();
        if (tryFindInCache(source))
            return;
    }
    loadIcon();
    storeInCache();
}

void KIconEngine::unload()
{
    m_loaded = false;
    m_svg = {};
    m_bitmaps = {};
    m_cacheKey.clear();
}

void KIconEngine::reset()
{
    unload();
    m_baseColor = QColor();
    m_themeColor = QColor();
}

void KIconEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state)
{
    ensureLoaded();
    if (m_type == IconTypeSvg)
        painter->drawPixmap(rect, pixmap(rect.size() * painter->device()->devicePixelRatioF(), mode, state));
    else
        m_bitmaps.paint(painter, rect, Qt::AlignCenter, mode, state);
}

QSize KIconEngine::actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    ensureLoaded();
    return m_svg.isNull() ? m_bitmaps.actualSize(size, mode, state) : size;
}

QPixmap KIconEngine::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    ensureLoaded();
    if (m_type != IconTypeSvg)
        return m_bitmaps.pixmap(size, mode, state);

    const bool isNewSize = !m_svg.isPixmapCache(size, mode);
    QPixmap pixmap = m_svg.pixmap(size, mode);
    if (isNewSize)
        storeInCache();
    return pixmap;
}

QString KIconEngine::key() const
{
    return QStringLiteral("KAppIconEngine");
}

KIconEngine *KIconEngine::clone() const
{
    auto *copy = new KIconEngine(*this);
    copy->m_baseColor = QColor();
    copy->m_themeColor = QColor();
    copy->m_cacheKey.clear();
    return copy;
}

void KIconEngine::virtual_hook(int id, void *data)
{
    if (id == AvailableSizesHook) {
        ensureLoaded();
        auto *request = static_cast<AvailableSizesArgument *>(data);
        request->sizes = loadedSizes(request->mode, request->state);
    } else if (id == IconNameHook) {
        *static_cast<QString *>(data) = m_name;
    } else {
        QIconEngine::virtual_hook(id, data);
    }
}

void KIconEngine::loadIcon()
{
    TAVORIN_PERF_SCOPE("KIconEngine::loadIcon");
    const IconFiles found = findIconFiles(m_name, m_searchPaths);
    m_type = found.type;
    for (const IconFiles::File &file : found.files) {
        if (m_type == IconTypeSvg)
            m_svg.addDrawing(recolourSvg(contentOf(file.path), m_baseColor, m_themeColor), file.mode);
        else
            addBitmapFile(file);
    }
}

KCacheSource *KIconEngine::cacheSource() const
{
    const std::shared_ptr<ICacheGetter> getter = m_cacheGetter.lock();
    return getter ? getter->cacheSource() : nullptr;
}

QString KIconEngine::makeCacheKey() const
{
    const QLatin1String style(QApplication::style()->metaObject()->className());
    return QCoreApplication::applicationName() + style + m_name + colorPart(QStringLiteral("#bc"), m_baseColor)
        + colorPart(QStringLiteral("#tc"), m_themeColor);
}

bool KIconEngine::tryFindInCache(KCacheSource *source)
{
    TAVORIN_PERF_SCOPE("KIconEngine::tryFindInCache");
    const auto tryType = [&](IconType type) {
        m_type = type;
        if (type == IconTypeSvg)
            m_svg = SvgIcon::fromRecord(zrt::cache::value(source, m_cacheKey + kSvgMark));
        else
            m_bitmaps = zrt::cache::value(source, m_cacheKey).value<QIcon>();
        return hasImage();
    };
    return m_isPngPriority ? tryType(IconTypePng) || tryType(IconTypeSvg)
                           : tryType(IconTypeSvg) || tryType(IconTypePng);
}

void KIconEngine::storeInCache()
{
    KCacheSource *source = cacheSource();
    if (!source || m_cacheKey.isEmpty() || !hasImage())
        return;
    if (m_type == IconTypeSvg)
        zrt::cache::setValue(source, m_cacheKey + kSvgMark, m_svg.toRecord());
    else
        zrt::cache::setValue(source, m_cacheKey, m_bitmaps);
}

// QIcon::addFile() may put off reading until the skin's resources have been exchanged for another's.
void KIconEngine::addBitmapFile(const IconFiles::File &file)
{
    const bool isTinted = m_type == IconTypeUnknown && m_isAdjustColor && m_baseColor.isValid();
    QImageReader reader(file.path);
    do {
        const QImage image = reader.read();
        if (image.isNull())
            return;
        m_bitmaps.addPixmap(QPixmap::fromImage(isTinted ? recolourImage(image, m_baseColor) : image), file.mode);
    } while (reader.jumpToNextImage());
}

QList<QSize> KIconEngine::loadedSizes(QIcon::Mode mode, QIcon::State state) const
{
    if (m_type != IconTypeSvg)
        return m_bitmaps.availableSizes(mode, state);

    QList<QSize> sizes = state == QIcon::Off ? m_svg.availableSizes(mode) : QList<QSize>();
    for (const int side : kCommonSvgSizes)
        sizes.append({side, side});
    return sizes;
}
