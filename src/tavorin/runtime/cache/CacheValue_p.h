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
/// and then `refusal`, when given, tells why. Any process of the user may have written the files, so they are not read
/// by Qt's reader but by platform/VariantStream_p.h, which takes the types that it names there.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT std::optional<QVariant> read(const QByteArray &bytes, Refusal *refusal = nullptr);

/// Whether read() takes `bytes` back on a thread that may make pixmaps. Cheaper than read(): it decodes no picture.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT bool isReadable(const QByteArray &bytes);

} // namespace tavorin::cachevalue
