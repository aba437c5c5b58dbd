#include "KRsaEncrypt.h"

#include <tavorin/runtime/crypto/Base64Text_p.h>
#include <tavorin/runtime/crypto/CryptoSupport_p.h>

#include <cryptopp/osrng.h>
#include <cryptopp/rsa.h>

using namespace tavorin::crypto;

namespace {

using Scheme = CryptoPP::RSAES<CryptoPP::PKCS1v15>;

} // namespace

bool KRsaEncrypt::rsaEncrypt(const QString &publicKeyBase64, const QByteArray &data, QString &result)
{
    // The output is written last, since a caller may pass the key's own string for it.
    QString text;
    const bool encrypted = succeeds([&] {
        const Scheme::Encryptor encryptor(keyFromDer<CryptoPP::RSA::PublicKey>(fromBase64Text(publicKeyBase64)));
        CryptoPP::AutoSeededRandomPool random;
        std::string block(encryptor.FixedCiphertextLength(), '\0');
        encryptor.Encrypt(random, bytesOf(data.data()), std::size_t(data.size()), bytesOf(block.data()));
        text = toBase64Text(block);
        return true;
    });
    result = text;
    return encrypted;
}

bool KRsaEncrypt::rsaDecrypt(const QString &privateKeyBase64, const QString &base64, QByteArray &result)
{
    result.clear();
    return succeeds([&] {
        const std::string block = fromBase64Text(base64);
        if (block.empty())
            return true;
        const Scheme::Decryptor decryptor(keyFromDer<CryptoPP::RSA::PrivateKey>(fromBase64Text(privateKeyBase64)));
        CryptoPP::AutoSeededRandomPool random;
        QByteArray plain(int(decryptor.FixedMaxPlaintextLength()), Qt::Uninitialized);
        const CryptoPP::DecodingResult decoded =
            decryptor.Decrypt(random, bytesOf(block.data()), block.size(), bytesOf(plain.data()));
        if (decoded.isValidCoding)
            result = plain.left(int(decoded.messageLength));
        return decoded.isValidCoding;
    });
}
