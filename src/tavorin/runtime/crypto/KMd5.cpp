#include "KMd5.h"

#define CRYPTOPP_ENABLE_NAMESPACE_WEAK 1
#include <cryptopp/md5.h>

#include <array>

struct KMd5::Private
{
    CryptoPP::Weak::MD5 hash;
    std::array<unsigned char, kDigestSize> digest{};
};

KMd5::KMd5()
    : d(std::make_unique<Private>())
{
}

KMd5::~KMd5() = default;

void KMd5::init()
{
    d->hash.Restart();
}

void KMd5::update(const void *data, std::size_t size)
{
    d->hash.Update(static_cast<const CryptoPP::byte *>(data), size);
}

const unsigned char *KMd5::digest()
{
    // Finishing restarts a hash, so a copy is finished and the message can go on.
    CryptoPP::Weak::MD5 copy = d->hash;
    copy.Final(d->digest.data());
    return d->digest.data();
}

QByteArray KMd5::hexDigest()
{
    return QByteArray::fromRawData(reinterpret_cast<const char *>(digest()), kDigestSize).toHex();
}
