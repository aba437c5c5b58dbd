#include "KDES.h"

#include <tavorin/platform/Files.h>
#include <tavorin/runtime/crypto/CryptoSupport_p.h>

#include <QDomDocument>

#include <cryptopp/des.h>
#include <cryptopp/modes.h>

#include <array>

using tavorin::crypto::bytesOf;

namespace zrt {
namespace {

constexpr int kBlockSize = CryptoPP::DES::BLOCKSIZE;
constexpr int kKeySize = CryptoPP::DES::KEYLENGTH;

using Ecb = CryptoPP::ECB_Mode<CryptoPP::DES>;

template<typename Direction>
void transformBlocks(const QString &key, QByteArray &data)
{
    // A zero character ends the key: the bytes after it stay zero.
    std::array<char, kKeySize + 1> keyBytes{};
    qstrncpy(keyBytes.data(), key.toLatin1().constData(), keyBytes.size());

    CryptoPP::byte *const blocks = bytesOf(data.data());
    Direction(bytesOf(keyBytes.data()), kKeySize).ProcessData(blocks, blocks, std::size_t(data.size()));
}

bool stripPadding(QByteArray &data)
{
    const char padding = data.back();
    int last = data.size() - 1;
    while (last > 0 && data.at(last) == padding)
        --last;
    if (data.at(last) != char(~padding))
        return false;
    data.truncate(last + 1);
    return true;
}

} // namespace

bool KDES::encrypt(const QString &key, QByteArray &data)
{
    if (key.size() < kKeySize || data.isEmpty())
        return false;
    data.append(kBlockSize - data.size() % kBlockSize, char(~data.at(data.size() - 1)));
    transformBlocks<Ecb::Encryption>(key, data);
    return true;
}

bool KDES::decrypt(const QString &key, QByteArray &data)
{
    if (key.size() < kKeySize || data.isEmpty() || data.size() % kBlockSize != 0)
        return false;
    transformBlocks<Ecb::Decryption>(key, data);
    return stripPadding(data);
}

bool readDesEncryptedFile(const QString &path, QDomDocument &document, const QString &key, int trailerSize)
{
    QByteArray content = tavorin::platform::readFile(path).value_or(QByteArray());
    content.chop(trailerSize);
    if (content.isEmpty() || (!key.isEmpty() && !KDES::decrypt(key, content)))
        return false;
    return document.setContent(content, /*namespaceProcessing=*/false);
}

} // namespace zrt
