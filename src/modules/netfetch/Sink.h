#pragma once

#include <tavorin/platform/Bytes.h>
#include <tavorin/plugin/download/NetFetch_p.h>

#include <QDateTime>

namespace tavorin::netfetch {

/// Where the body of the answer goes. It outlives the single tries, so that one can go on from another.
/// After a function has answered false, error() tells why.
class Sink
{
public:
    virtual ~Sink() = default;

    [[nodiscard]] virtual bool open() = 0;
    /// Drops what is there, to receive the content that `validator` stands for.
    [[nodiscard]] virtual bool restart(const QByteArray &validator) = 0;
    [[nodiscard]] virtual bool append(Bytes bytes) = 0;
    /// Hands over the complete content. `modified` is invalid when the server did not tell it.
    [[nodiscard]] virtual Outcome finish(const QDateTime &modified) = 0;

    [[nodiscard]] virtual qint64 size() const = 0;
    /// The ETag or date by which the server knows the content received so far. Without one there is no resuming.
    [[nodiscard]] virtual QByteArray validator() const = 0;
    [[nodiscard]] virtual KDownloadErrorInfo error() const = 0;
};

} // namespace tavorin::netfetch
