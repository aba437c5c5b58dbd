#pragma once

#include <tavorin/Export.h>

#include <QByteArray>
#include <QDataStream>
#include <QVariant>

#include <optional>

/// The values of the key/value cache as its files hold them: what `QDataStream` writes of a `QVariant`.
namespace tavorin::cachevalue {

/// The stream format of the cache's files, Qt 4.6's, whose type numbers every later Qt reads.
constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_4_6;

/// The bytes of `value`.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT QByteArray write(const QVariant &value);

/// Why read() gave no value.
enum class Refusal {
    /// The bytes are no value, or hold one of a type that the cache does not read: no process would read them.
    Damaged,
    /// The bytes hold a pixmap, which only the thread of a `QGuiApplication` makes; elsewhere they read whole.
    NeedsGuiThread,
};

/// The value that `bytes` hold whole; nothing when they are no such value or hold a type that the cache does not read,
/// and then `refusal`, when given, tells why.
///
/// Any process of the user may have written the files, and Qt's own reader trusts what it reads: a list's count
/// reserves memory before an element has been read, lists nest as deep as the bytes say, and a type's name picks any
/// registered reader. So this one reads only these types, and lists no deeper than a few levels:
/// the null value; booleans, integers, doubles; strings, byte arrays, string lists; dates, times, URLs; sizes, points
/// and rectangles; lists, maps and hashes of these; images, pixmaps and icons made of pixmaps, from PNG files of
/// moderate size. Pixmaps, and with them icons, are read only on the thread of a `QGuiApplication`.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT std::optional<QVariant> read(const QByteArray &bytes, Refusal *refusal = nullptr);

/// Whether read() takes `bytes` back on a thread that may make pixmaps. Cheaper than read(): it decodes no picture.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT bool isReadable(const QByteArray &bytes);

} // namespace tavorin::cachevalue
