#include "VariantStream_p.h"

#include <tavorin/platform/PngFile_p.h>

#include <QBitmap>
#include <QColor>
#include <QDateTime>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QLineF>
#include <QPixmap>
#include <QRect>
#include <QThread>
#include <QUrl>
#include <QUuid>

namespace tavorin::platform::variantstream {
namespace {

/// An icon's record nests lists three deep; a deeper list is rather a file made to run the stack out.
constexpr int kDeepestNesting = 16;
/// Values hold icons and small pictures. A larger one would cost more memory to decode than its file would suggest.
constexpr quint64 kMostPixels = quint64{4096} * 4096;

/// The numbers by which the stream names a value's type: the same in every version since Qt 4.6, and as `QMetaType`'s
/// for these.
enum class StreamType : quint32 {
    Invalid = 0,
    Bool = 1,
    Int = 2,
    UInt = 3,
    LongLong = 4,
    ULongLong = 5,
    Double = 6,
    Char16 = 7,
    Map = 8,
    List = 9,
    String = 10,
    StringList = 11,
    ByteArray = 12,
    Date = 14,
    Time = 15,
    DateTime = 16,
    Url = 17,
    Rect = 19,
    RectF = 20,
    Size = 21,
    SizeF = 22,
    Line = 23,
    LineF = 24,
    Point = 25,
    PointF = 26,
    Hash = 28,
    Uuid = 30,
    Long = 32,
    Short = 33,
    Char = 34,
    ULong = 35,
    UShort = 36,
    UChar = 37,
    Float = 38,
    SChar = 40,
    Pixmap = 65,
    Color = 67,
    Icon = 69,
    Image = 70,
};

/// The one engine of icons that Qt writes whole: QIcon::addPixmap() makes it.
const QLatin1String kPixmapIconEngine("QPixmapIconEngine");

bool mayMakePixmaps()
{
    const auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    return application && application->thread() == QThread::currentThread();
}

template<typename Value>
std::optional<QVariant> toVariant(std::optional<Value> value)
{
    return value ? std::make_optional(QVariant::fromValue(std::move(*value))) : std::nullopt;
}

/// Reads through Qt's readers only what they read safely: numbers, and strings, which Qt takes in bounded steps.
class Reader
{
public:
    Reader(const QByteArray &bytes, QDataStream::Version version, Pictures pictures)
        : m_bytes(bytes)
        , m_pictures(pictures)
        , m_stream(bytes)
    {
        m_stream.setVersion(version);
    }

    [[nodiscard]] std::optional<QVariant> value(int depth);
    /// Whether every byte was read, and all of it without fault.
    [[nodiscard]] bool isDone() const { return m_stream.status() == QDataStream::Ok && m_stream.atEnd(); }
    /// Whether a reader that decodes pictures met a pixmap that this thread may not make.
    [[nodiscard]] bool leftOutAPixmap() const { return m_leftOutAPixmap; }

private:
    [[nodiscard]] bool ok() const { return m_stream.status() == QDataStream::Ok; }

    template<typename Value>
    [[nodiscard]] std::optional<Value> plain()
    {
        Value value{};
        m_stream >> value;
        return ok() ? std::make_optional(std::move(value)) : std::nullopt;
    }

    template<typename Value>
    [[nodiscard]] std::optional<QVariant> plainVariant()
    {
        return toVariant(plain<Value>());
    }

    /// A number that the stream writes in another width than its own, as Qt does for `char` and `long`.
    template<typename Value, typename Streamed>
    [[nodiscard]] std::optional<QVariant> numberVariant()
    {
        const std::optional<Streamed> number = plain<Streamed>();
        return number ? std::make_optional(QVariant::fromValue(static_cast<Value>(*number))) : std::nullopt;
    }

    // Counts are not trusted for a reservation: each element must be there before the next is read.

    /// Qt reads a colour in a fixed number of bytes, but takes any number for its kind, which it would paint as
    /// garbage.
    [[nodiscard]] std::optional<QColor> colour();
    [[nodiscard]] std::optional<QStringList> strings();
    [[nodiscard]] std::optional<QVariantList> list(int depth);
    template<typename Map>
    [[nodiscard]] std::optional<Map> map(int depth);

    /// A null image when `pictures` says to skip them.
    [[nodiscard]] std::optional<QImage> image(Pictures pictures);
    /// Whether a pixmap is there, and the pixmap itself for a reader that decodes pictures.
    [[nodiscard]] std::optional<std::optional<QPixmap>> pixmap();
    [[nodiscard]] std::optional<QVariant> pixmapVariant();
    [[nodiscard]] std::optional<QIcon> icon();

    const QByteArray &m_bytes;
    const Pictures m_pictures;
    QDataStream m_stream;
    bool m_leftOutAPixmap = false;
};

std::optional<QVariant> Reader::value(int depth)
{
    quint32 type = 0;
    qint8 isNull = 0; // Qt sets it again from the value itself.
    m_stream >> type >> isNull;
    if (!ok() || depth > kDeepestNesting)
        return std::nullopt;

    switch (StreamType(type)) {
    case StreamType::Invalid:
        // Qt follows it with an empty string, so as to have written something.
        return plain<QString>() ? std::make_optional(QVariant()) : std::nullopt;
    case StreamType::Bool:
        return plainVariant<bool>();
    case StreamType::Int:
        return plainVariant<qint32>();
    case StreamType::UInt:
        return plainVariant<quint32>();
    case StreamType::LongLong:
        return plainVariant<qint64>();
    case StreamType::ULongLong:
        return plainVariant<quint64>();
    case StreamType::Double:
        return plainVariant<double>();
    case StreamType::Float:
        return plainVariant<float>();
    case StreamType::Long:
        return numberVariant<long, qint64>();
    case StreamType::ULong:
        return numberVariant<unsigned long, quint64>();
    case StreamType::Short:
        return plainVariant<qint16>();
    case StreamType::UShort:
        return plainVariant<quint16>();
    case StreamType::Char:
        return numberVariant<char, qint8>();
    case StreamType::SChar:
        return plainVariant<qint8>();
    case StreamType::UChar:
        return plainVariant<quint8>();
    case StreamType::Char16:
        return plainVariant<QChar>();
    case StreamType::Uuid:
        return plainVariant<QUuid>();
    case StreamType::Color:
        return toVariant(colour());
    case StreamType::Map:
        return toVariant(map<QVariantMap>(depth));
    case StreamType::List:
        return toVariant(list(depth));
    case StreamType::String:
        return plainVariant<QString>();
    case StreamType::StringList:
        return toVariant(strings());
    case StreamType::ByteArray:
        return plainVariant<QByteArray>();
    case StreamType::Date:
        return plainVariant<QDate>();
    case StreamType::Time:
        return plainVariant<QTime>();
    case StreamType::DateTime:
        return plainVariant<QDateTime>();
    case StreamType::Url:
        return plainVariant<QUrl>();
    case StreamType::Rect:
        return plainVariant<QRect>();
    case StreamType::RectF:
        return plainVariant<QRectF>();
    case StreamType::Size:
        return plainVariant<QSize>();
    case StreamType::SizeF:
        return plainVariant<QSizeF>();
    case StreamType::Point:
        return plainVariant<QPoint>();
    case StreamType::PointF:
        return plainVariant<QPointF>();
    case StreamType::Line:
        return plainVariant<QLine>();
    case StreamType::LineF:
        return plainVariant<QLineF>();

    case StreamType::Hash:
        return toVariant(map<QVariantHash>(depth));
    case StreamType::Pixmap:
        return pixmapVariant();
    case StreamType::Icon:
        return toVariant(icon());
    case StreamType::Image:
        return toVariant(image(m_pictures));
    }
    return std::nullopt;
}

std::optional<QColor> Reader::colour()
{
    const std::optional<QColor> colour = plain<QColor>();
    if (!colour)
        return std::nullopt;
    switch (colour->spec()) {
    case QColor::Invalid:
    case QColor::Rgb:
    case QColor::Hsv:
    case QColor::Cmyk:
    case QColor::Hsl:
    case QColor::ExtendedRgb:
        return colour;
    }
    return std::nullopt;
}

std::optional<QStringList> Reader::strings()
{
    const std::optional<quint32> count = plain<quint32>();
    QStringList strings;
    for (quint32 i = 0; count && i < *count; ++i) {
        std::optional<QString> string = plain<QString>();
        if (!string)
            return std::nullopt;
        strings.append(std::move(*string));
    }
    return count ? std::make_optional(strings) : std::nullopt;
}

std::optional<QVariantList> Reader::list(int depth)
{
    const std::optional<quint32> count = plain<quint32>();
    QVariantList list;
    for (quint32 i = 0; count && i < *count; ++i) {
        std::optional<QVariant> element = value(depth + 1);
        if (!element)
            return std::nullopt;
        list.append(std::move(*element));
    }
    return count ? std::make_optional(list) : std::nullopt;
}

template<typename Map>
std::optional<Map> Reader::map(int depth)
{
    const std::optional<quint32> count = plain<quint32>();
    Map map;
    for (quint32 i = 0; count && i < *count; ++i) {
        const std::optional<QString> key = plain<QString>();
        std::optional<QVariant> element = key ? value(depth + 1) : std::nullopt;
        if (!element)
            return std::nullopt;
        map.insert(*key, std::move(*element));
    }
    return count ? std::make_optional(map) : std::nullopt;
}

std::optional<QImage> Reader::image(Pictures pictures)
{
    const std::optional<qint32> hasPicture = plain<qint32>();
    if (!hasPicture)
        return std::nullopt;
    if (*hasPicture == 0)
        return QImage();

    // Qt writes an image as a PNG file, with nothing that says where it ends.
    const Bytes rest = asBytes(m_bytes).subspan(static_cast<std::size_t>(m_stream.device()->pos()));
    const std::optional<pngfile::Outline> png = pngfile::outline(rest);
    if (!png || png->pixels > kMostPixels)
        return std::nullopt;
    const int length = static_cast<int>(png->length);
    QImage image;
    if (pictures == Pictures::Decode && !image.loadFromData(rest.data(), length, "PNG"))
        return std::nullopt;
    m_stream.skipRawData(length);
    return image;
}

std::optional<std::optional<QPixmap>> Reader::pixmap()
{
    if (m_pictures == Pictures::Skip || !mayMakePixmaps()) {
        // Read through all the same, so that damage anywhere in the bytes still tells itself from this.
        m_leftOutAPixmap = m_leftOutAPixmap || m_pictures == Pictures::Decode;
        return image(Pictures::Skip) ? std::make_optional(std::optional<QPixmap>()) : std::nullopt;
    }

    const std::optional<QImage> image = this->image(Pictures::Decode);
    if (!image)
        return std::nullopt;
    if (image->isNull())
        return QPixmap();
    // As Qt reads a pixmap: one bit deep, it is a bitmap.
    return image->depth() == 1 ? QBitmap::fromImage(*image) : QPixmap::fromImage(*image);
}

std::optional<QVariant> Reader::pixmapVariant()
{
    const std::optional<std::optional<QPixmap>> pixmap = this->pixmap();
    if (!pixmap)
        return std::nullopt;
    return *pixmap ? QVariant(**pixmap) : QVariant();
}

std::optional<QIcon> Reader::icon()
{
    const std::optional<QString> engine = plain<QString>();
    if (!engine || (!engine->isNull() && *engine != kPixmapIconEngine))
        return std::nullopt;
    if (engine->isNull())
        return QIcon(); // How Qt writes a null icon.

    const std::optional<qint32> count = plain<qint32>();
    if (!count || *count < 0)
        return std::nullopt;
    QIcon icon;
    for (qint32 i = 0; i < *count; ++i) {
        const std::optional<std::optional<QPixmap>> pixmap = this->pixmap();
        // The name and size are those of a file that Qt would load when asked for a pixmap. Files named by the cache
        // are not read: an entry without a pixmap is passed over.
        static_cast<void>(plain<QString>());
        static_cast<void>(plain<QSize>());
        const std::optional<quint32> mode = plain<quint32>();
        const std::optional<quint32> state = plain<quint32>();
        if (!pixmap || !mode || !state || *mode > QIcon::Selected || *state > QIcon::Off)
            return std::nullopt;
        if (*pixmap && !(*pixmap)->isNull())
            icon.addPixmap(**pixmap, QIcon::Mode(*mode), QIcon::State(*state));
    }
    return icon;
}

} // namespace

Reading read(const QByteArray &bytes, QDataStream::Version version, Pictures pictures)
{
    Reader reader(bytes, version, pictures);
    std::optional<QVariant> value = reader.value(0);
    if (!value || !reader.isDone())
        return {};
    return {std::move(value), reader.leftOutAPixmap()};
}

} // namespace tavorin::platform::variantstream
