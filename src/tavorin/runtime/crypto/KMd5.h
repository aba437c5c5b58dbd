#pragma once

#include <tavorin/Export.h>

#include <QByteArray>

#include <memory>

/// MD5 (RFC 1321) of a message that arrives in pieces. Asking for the digest does not end the message.
class TAVORIN_EXPORT KMd5
{
public:
    /// The bytes of a digest.
    static constexpr int kDigestSize = 16;

    KMd5();
    ~KMd5();
    Q_DISABLE_COPY_MOVE(KMd5)

    /// Starts a new message. A new object needs no such call.
    void init();

    /// Adds the `size` bytes at `data` to the message.
    void update(const void *data, std::size_t size);

    /// The `kDigestSize` bytes of the digest of everything given so far. They belong to this object, and the next
    /// call overwrites them.
    [[nodiscard]] const unsigned char *digest();

    /// The same digest as 32 lower-case hexadecimal digits.
    [[nodiscard]] QByteArray hexDigest();

private:
    struct Private;
    const std::unique_ptr<Private> d;
};
