#include "KSignature.h"

#include <tavorin/runtime/crypto/CryptoSupport_p.h>
#include <tavorin/runtime/crypto/KMd5.h>
#include <tavorin/runtime/crypto/PluginKeys_p.h>

#include <QFile>

#include <cryptopp/hex.h>
#include <cryptopp/osrng.h>
#include <cryptopp/rsa.h>
#include <cryptopp/sha.h>

#include <algorithm>
#include <optional>

using namespace tavorin::crypto;

namespace {

constexpr unsigned kKeyBits = 512;
constexpr int kReadPieceSize = 128 * 1024;

using Scheme = CryptoPP::RSASS<CryptoPP::PKCS1v15, CryptoPP::SHA1>;

template<typename Key>
Key keyFromHex(const std::string &hex)
{
    return keyFromDer<Key>(filtered<CryptoPP::HexDecoder>(hex));
}

std::string keyToHex(const CryptoPP::CryptoMaterial &key)
{
    std::string hex;
    CryptoPP::HexEncoder encoder(new CryptoPP::StringSink(hex));
    key.Save(encoder);
    encoder.MessageEnd();
    return hex;
}

std::string digestText(std::string_view payload)
{
    KMd5 md5;
    md5.update(payload.data(), payload.size());
    return md5.hexDigest().toStdString();
}

/// The digest text of the next `size` bytes of the file; nothing if they cannot all be read.
std::optional<std::string> digestText(QFile &file, qint64 size)
{
    KMd5 md5;
    QByteArray piece(int(std::min<qint64>(size, kReadPieceSize)), Qt::Uninitialized);
    while (size > 0) {
        const qint64 count = file.read(piece.data(), std::min<qint64>(size, piece.size()));
        if (count <= 0)
            return std::nullopt;
        md5.update(piece.constData(), std::size_t(count));
        size -= count;
    }
    return md5.hexDigest().toStdString();
}

/// The bytes that signing appends. A key of another size gives none: no reader would find where its signature starts.
std::optional<QByteArray> trailerFor(const std::string &digest, const QString &privKey)
{
    std::string signature;
    if (!KSignature::signDigest(privKey.toStdString(), digest, signature)
        || signature.size() != KSignature::kSignatureSize) {
        return std::nullopt;
    }
    return QByteArray::fromStdString(signature);
}

} // namespace

KSignature::KSignature()
    : m_pubKey(tavorin::pluginkeys::publisherKey())
{
}

KSignature *KSignature::instance()
{
    // Never destroyed: a pool thread may still be verifying while the process exits.
    static auto *const signature = new KSignature;
    return signature;
}

void KSignature::setPrivKey(const QString &key)
{
    m_privKey = key;
}

void KSignature::setPubKey(const QString &key)
{
    m_pubKey = key;
}

bool KSignature::signFile(const QString &path) const
{
    return !m_privKey.isEmpty() && signFile(path, m_privKey);
}

bool KSignature::verify(const QByteArray &data) const
{
    return !m_pubKey.isEmpty() && verify(data, m_pubKey);
}

bool KSignature::verifyFile(const QString &path) const
{
    return !m_pubKey.isEmpty() && verifyFile(path, m_pubKey);
}

bool KSignature::genKey(QString &privKey, QString &pubKey)
{
    std::string privHex;
    std::string pubHex;
    if (!generateKeyPair(privHex, pubHex))
        return false;
    privKey = QString::fromStdString(privHex);
    pubKey = QString::fromStdString(pubHex);
    return true;
}

QString KSignature::publicKeyOf(const QString &privKey)
{
    std::string pubHex;
    const bool readable = succeeds([&] {
        pubHex = keyToHex(CryptoPP::RSA::PublicKey(keyFromHex<CryptoPP::RSA::PrivateKey>(privKey.toStdString())));
        return true;
    });
    return readable ? QString::fromStdString(pubHex) : QString();
}

bool KSignature::sign(QByteArray &data, const QString &privKey)
{
    const auto trailer = trailerFor(digestText(viewOf(data)), privKey);
    if (trailer)
        data += *trailer;
    return trailer.has_value();
}

bool KSignature::signFile(const QString &path, const QString &privKey)
{
    // Without a buffer the answer of write() is the answer of the disk.
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        return false;
    const qint64 payloadSize = file.size();
    const auto digest = digestText(file, payloadSize);
    const auto trailer = digest ? trailerFor(*digest, privKey) : std::nullopt;
    if (!trailer)
        return false;
    if (file.write(*trailer) == kSignatureSize)
        return true;
    file.resize(payloadSize);
    return false;
}

bool KSignature::verify(const QByteArray &data, const QString &pubKey)
{
    if (data.size() < kSignatureSize)
        return false;
    const std::string_view payload = viewOf(data).substr(0, std::size_t(data.size() - kSignatureSize));
    return verifyDigest(pubKey.toStdString(), digestText(payload), data.right(kSignatureSize).toStdString());
}

bool KSignature::verifyFile(const QString &path, const QString &pubKey)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered) || file.size() < kSignatureSize)
        return false;
    const auto digest = digestText(file, file.size() - kSignatureSize);
    return digest && verifyDigest(pubKey.toStdString(), *digest, file.read(kSignatureSize).toStdString());
}

bool KSignature::generateKeyPair(std::string &privHex, std::string &pubHex)
{
    return succeeds([&] {
        CryptoPP::AutoSeededRandomPool random;
        CryptoPP::RSA::PrivateKey key;
        key.GenerateRandomWithKeySize(random, kKeyBits);
        std::string privateHalf = keyToHex(key);
        pubHex = keyToHex(CryptoPP::RSA::PublicKey(key));
        privHex = std::move(privateHalf);
        return true;
    });
}

bool KSignature::signDigest(const std::string &privKeyHex, const std::string &text, std::string &sigHex)
{
    return succeeds([&] {
        const Scheme::Signer signer(keyFromHex<CryptoPP::RSA::PrivateKey>(privKeyHex));
        // The randomness only blinds the private operation: the signature does not depend on it.
        CryptoPP::AutoSeededRandomPool random;
        sigHex += filtered<CryptoPP::HexEncoder>(filtered<CryptoPP::SignerFilter>(text, random, signer));
        return true;
    });
}

bool KSignature::verifyDigest(const std::string &pubKeyHex, const std::string &text, const std::string &sigHex)
{
    return succeeds([&] {
        const Scheme::Verifier verifier(keyFromHex<CryptoPP::RSA::PublicKey>(pubKeyHex));
        const std::string signature = filtered<CryptoPP::HexDecoder>(sigHex);
        return signature.size() == verifier.SignatureLength()
            && verifier.VerifyMessage(bytesOf(text.data()), text.size(), bytesOf(signature.data()), signature.size());
    });
}
