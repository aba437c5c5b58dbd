#include "KAesEncrypt.h"

#include <tavorin/runtime/crypto/Base64Text_p.h>
#include <tavorin/runtime/crypto/CryptoSupport_p.h>

#include <cryptopp/aes.h>
#include <cryptopp/modes.h>
#include <cryptopp/osrng.h>

using namespace tavorin::crypto;

namespace {

constexpr int kAes128KeySize = 16;
constexpr int kAes256KeySize = 32;

using Cbc = CryptoPP::CBC_Mode<CryptoPP::AES>;

bool sizesFit(const QByteArray &key, const QByteArray &iv)
{
    return iv.size() == CryptoPP::AES::BLOCKSIZE && (key.size() == kAes128KeySize || key.size() == kAes256KeySize);
}

/// The filter's default padding for CBC is PKCS#7, and it throws when that is wrong.
template<typename Direction>
std::string transformed(const QByteArray &key, const QByteArray &iv, std::string_view input)
{
    Direction cipher(bytesOf(key.data()), std::size_t(key.size()), bytesOf(iv.data()));
    return filtered<CryptoPP::StreamTransformationFilter>(input, cipher);
}

} // namespace

bool KAesEncrypt::generateAesKey(QByteArray &key, int length)
{
    key.clear();
    return length >= 0 && succeeds([&] {
               QByteArray bytes(length, Qt::Uninitialized);
               CryptoPP::AutoSeededRandomPool().GenerateBlock(bytesOf(bytes.data()), std::size_t(length));
               key = std::move(bytes);
               return true;
           });
}

bool KAesEncrypt::generateAesKey(QString &key, int length, const QString &alphabet)
{
    key.clear();
    QByteArray bytes;
    if (alphabet.isEmpty() || !generateAesKey(bytes, length))
        return false;
    key.reserve(length);
    for (const char byte : std::as_const(bytes))
        key += alphabet.at(uchar(byte) % alphabet.size());
    return true;
}

bool KAesEncrypt::generateAesKey(QString &key, int length)
{
    const QString alphabet = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    return generateAesKey(key, length, alphabet);
}

bool KAesEncrypt::aesEncryptCBCMode(const QByteArray &key, const QByteArray &iv, const QByteArray &data,
                                    QString &result)
{
    result.clear();
    return sizesFit(key, iv) && succeeds([&] {
               result = toBase64Text(transformed<Cbc::Encryption>(key, iv, viewOf(data)));
               return true;
           });
}

bool KAesEncrypt::aesDecryptCBCMode(const QByteArray &key, const QByteArray &iv, const QString &base64,
                                    QByteArray &result)
{
    result.clear();
    return sizesFit(key, iv) && succeeds([&] {
               const std::string cipherText = fromBase64Text(base64);
               if (cipherText.empty())
                   return false;
               result = QByteArray::fromStdString(transformed<Cbc::Decryption>(key, iv, cipherText));
               return true;
           });
}
