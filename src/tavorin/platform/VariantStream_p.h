#pragma once

#include <QByteArray>
#include <QDataStream>
#include <QVariant>

#include <optional>

/// What `QDataStream` writes of a `QVariant`, read back from bytes that any process of the user may have written.
///
/// Qt's own reader trusts what it reads: a list's count reserves memory before an element has been read, lists nest as
/// deep as the bytes say, and a type's name picks any registered reader. So this one reads only these types, and lists
/// no deeper than a few levels: the null value; booleans, integers and floating-point numbers of every width,
/// characters; strings, byte arrays, string lists; dates, times, URLs, UUIDs; sizes, points, lines and rectangles;
/// colours;
/// lists, maps and hashes of these; images, pixmaps and icons made of pixmaps, from PNG files of moderate size.
/// Pixmaps, and with them icons, are made only on the thread of a `QGuiApplication`.
namespace tavorin::platform::variantstream {

/// Whether a reading makes the pictures, or only sees that they are there.
enum class Pictures { Decode, Skip };

struct Reading
{
    /// Empty when the bytes are no value of those types, or hold more than one value.
    std::optional<QVariant> value;
    /// Whether a reading that decodes pictures met a pixmap that this thread may not make, and so left it out.
    bool leftOutAPixmap = false;
};

/// The value that `bytes` hold whole, written in the stream format `version`.
[[nodiscard]] Reading read(const QByteArray &bytes, QDataStream::Version version, Pictures pictures);

} // namespace tavorin::platform::variantstream
