#include "KxJsApiEncryptionHandler.h"

#include <tavorin/jsbridge/KxWebViewAsynJSObject.h>
#include <tavorin/jsbridge/handlers/Namespaces_p.h>
#include <tavorin/runtime/config/Deployment.h>
#include <tavorin/runtime/crypto/Base64Text_p.h>
#include <tavorin/runtime/crypto/C64Codec.h>
#include <tavorin/runtime/crypto/CryptoSupport_p.h>
#include <tavorin/runtime/crypto/KRsaEncrypt.h>
#include <tavorin/runtime/log/Log_p.h>

#include <cryptopp/aes.h>
#include <cryptopp/base64.h>
#include <cryptopp/integer.h>
#include <cryptopp/modes.h>
#include <cryptopp/osrng.h>
#include <cryptopp/rsa.h>

#include <algorithm>
#include <array>
#include <optional>

using namespace tavorin::crypto;

namespace {

constexpr char kEncryptVersion[] = "1.0";
constexpr char kLogTag[] = "KxJsApiEncryptionHandler";
constexpr char kAesKeySetting[] = "Keys/PageAes";
constexpr char kPublicKeySetting[] = "Keys/PagePublic";

// Pages rely on these characters: a second G stands where J would be, in both cases.
constexpr char kKeyAlphabet[] = "1234567890ABCDEFGHIGKLMNOPQRSTUVWXYZabcdefghigklmnopqrstuvwxyz";
constexpr CryptoPP::word32 kKeyAlphabetSize = sizeof(kKeyAlphabet) - 1;
static_assert(kKeyAlphabetSize == 62);
// Far beyond any key, and short of a length that would exhaust the memory.
constexpr int kMaxKeyLength = 1 << 16;

constexpr std::array kAesKeySizes{16, 24, 32};

using Cbc = CryptoPP::CBC_Mode<CryptoPP::AES>;

// A block signed with PKCS#1 v1.5 is 00 01, at least eight FF, 00 and then the data.
constexpr unsigned char kSignedBlockType = 0x01;
constexpr unsigned char kSignedBlockFill = 0xFF;
constexpr std::size_t kSignedBlockHeader = 2;
constexpr std::size_t kMinSignedBlockFill = 8;

/// `length` characters of the alphabet, each drawn evenly from the system's generator; empty if that fails.
QString randomKey(int length)
{
    QString key(length, Qt::Uninitialized);
    const bool drawn = succeeds([&] {
        CryptoPP::AutoSeededRandomPool random;
        for (QChar &character : key)
            character = QLatin1Char(kKeyAlphabet[random.GenerateWord32(0, kKeyAlphabetSize - 1)]);
        return true;
    });
    return drawn ? key : QString();
}

bool isAesKeySize(qsizetype size)
{
    return std::find(kAesKeySizes.begin(), kAesKeySizes.end(), size) != kAesKeySizes.end();
}

const QByteArray &builtInAesKey()
{
    static const QByteArray key = [] {
        QByteArray value = QByteArray::fromStdString(tavorin::deployment::value(kAesKeySetting));
        // A page hears only of an empty text, so the log is the one word of the cause. The value stays out of it.
        if (!isAesKeySize(value.size()))
            tavorin::logWarning(kLogTag,
                                QStringLiteral("%1 in deployment.ini is no AES key of 16, 24 or 32 bytes: "
                                               "AES without a page's key answers empty texts")
                                    .arg(QLatin1String(kAesKeySetting)));
        return value;
    }();
    return key;
}

/// The setting "Keys/PagePublic": the Base64 of the key's SubjectPublicKeyInfo.
const QString &publicKeyText()
{
    static const QString text = QString::fromStdString(tavorin::deployment::value(kPublicKeySetting));
    return text;
}

/// The key of publicKeyText(); empty when that is empty or no RSA key.
const std::optional<CryptoPP::RSA::PublicKey> &publicKey()
{
    static const std::optional<CryptoPP::RSA::PublicKey> key = [] {
        std::optional<CryptoPP::RSA::PublicKey> loaded;
        const std::string der = fromBase64Text(publicKeyText());
        const bool sound = !der.empty() && succeeds([&] {
            loaded = keyFromDer<CryptoPP::RSA::PublicKey>(der);
            return loaded->Validate(CryptoPP::NullRNG(), 1);
        });
        if (!sound) {
            // A page hears only of an empty text, so the log is the one word of the cause.
            const QString setting = QLatin1String(kPublicKeySetting);
            tavorin::logWarning(
                kLogTag,
                publicKeyText().isEmpty()
                    ? QStringLiteral("deployment.ini has no %1: RSA answers empty texts").arg(setting)
                    : QStringLiteral("%1 in deployment.ini is no RSA public key: RSA answers empty texts")
                          .arg(setting));
        }
        return sound ? loaded : std::nullopt;
    }();
    return key;
}

/// What the holder of the private key signed into `block`, unhashed, with PKCS#1 v1.5 padding; empty without a key
/// and for a block that the key did not sign. Like the public key's side of a raw signature, a block may omit
/// leading zero bytes, but its number must be smaller than the modulus.
QByteArray recoveredData(const QByteArray &block)
{
    const std::optional<CryptoPP::RSA::PublicKey> &key = publicKey();
    if (!key)
        return {};
    const std::size_t size = key->GetModulus().ByteCount();
    if (block.isEmpty() || std::size_t(block.size()) > size || size < kSignedBlockHeader + kMinSignedBlockFill + 1)
        return {};
    const CryptoPP::Integer signature(bytesOf(block.constData()), std::size_t(block.size()));
    if (signature >= key->GetModulus())
        return {};
    QByteArray padded(int(size), Qt::Uninitialized);
    key->ApplyFunction(signature).Encode(bytesOf(padded.data()), size);

    const auto fill = padded.cbegin() + kSignedBlockHeader;
    const auto separator = std::find(fill, padded.cend(), '\0');
    const bool wellFormed = padded.at(0) == '\0' && uchar(padded.at(1)) == kSignedBlockType
        && separator != padded.cend() && std::size_t(separator - fill) >= kMinSignedBlockFill
        && std::all_of(fill, separator, [](char byte) { return uchar(byte) == kSignedBlockFill; });
    return wellFormed ? padded.mid(int(separator - padded.cbegin()) + 1) : QByteArray();
}

QByteArray untilZero(QByteArray bytes)
{
    const int end = bytes.indexOf('\0');
    if (end >= 0)
        bytes.truncate(end);
    return bytes;
}

struct AesArguments
{
    QByteArray key;
    QByteArray data;
    QByteArray iv;
};

AesArguments aesArguments(const QVariantMap &arguments)
{
    // Only a missing or empty key stands for the built-in one: a key that begins with a zero is cut to nothing and
    // fails.
    const QString key = arguments.value("key").toString();
    QByteArray iv = arguments.value("iv").toString().toUtf8();
    if (iv.size() != int(CryptoPP::AES::BLOCKSIZE))
        iv = QByteArray(CryptoPP::AES::BLOCKSIZE, '\0');
    return {key.isEmpty() ? builtInAesKey() : untilZero(key.toUtf8()),
            untilZero(arguments.value("data").toString().toUtf8()), iv};
}

/// What `Direction` of AES-CBC with PKCS#7 padding makes of `input`; empty for a key of a wrong size or bad padding.
template<typename Direction>
std::string aesTransformed(const AesArguments &aes, std::string_view input)
{
    if (!isAesKeySize(aes.key.size()))
        return {};
    std::string output;
    const bool done = succeeds([&] {
        Direction cipher(bytesOf(aes.key.constData()), std::size_t(aes.key.size()), bytesOf(aes.iv.constData()));
        output = filtered<CryptoPP::StreamTransformationFilter>(input, cipher);
        return true;
    });
    return done ? output : std::string();
}

} // namespace

KxJsApiEncryptionHandler::KxJsApiEncryptionHandler(QObject *parent, KxWebViewAsynJSObject *root)
    : KxWebViewJSApiHandler(parent, root)
{
}

void KxJsApiEncryptionHandler::rsaPubEncrypt(KxWebViewJSContext &context)
{
    if (!isTrusted(context))
        return;
    const QByteArray data = parseContextArgs(context).value("data").toString().toUtf8();
    QString block;
    // The shared helper breaks lines; pages get the block on one line.
    if (publicKey() && KRsaEncrypt::rsaEncrypt(publicKeyText(), data, block))
        block.remove(QLatin1Char('\n'));
    context.result["encrypted"] = block.toStdString();
}

void KxJsApiEncryptionHandler::rsaPubDecrypt(KxWebViewJSContext &context)
{
    if (!isTrusted(context))
        return;
    const QByteArray block = QByteArray::fromBase64(parseContextArgs(context).value("data").toString().toLatin1());
    const QByteArray data = untilZero(recoveredData(block));
    context.result["decrypted"] = QString::fromUtf8(data).toStdString();
}

void KxJsApiEncryptionHandler::genAesKey(KxWebViewJSContext &context)
{
    if (!isTrusted(context))
        return;
    const int length = parseContextArgs(context).value("keylen").toInt();
    const QString key = length > 0 && length <= kMaxKeyLength ? randomKey(length) : QString();
    context.result["key"] = key.toStdString();
}

void KxJsApiEncryptionHandler::aesEncrypt(KxWebViewJSContext &context)
{
    if (!isTrusted(context))
        return;
    const AesArguments aes = aesArguments(parseContextArgs(context));
    const std::string cipherText = aesTransformed<Cbc::Encryption>(aes, viewOf(aes.data));
    // Crypto++'s encoder breaks lines after 72 characters and ends with a line feed, as pages expect.
    context.result["encrypted"] = cipherText.empty() ? std::string() : filtered<CryptoPP::Base64Encoder>(cipherText);
}

void KxJsApiEncryptionHandler::aesDecrypt(KxWebViewJSContext &context)
{
    if (!isTrusted(context))
        return;
    const AesArguments aes = aesArguments(parseContextArgs(context));
    const std::string cipherText = filtered<CryptoPP::Base64Decoder>(viewOf(aes.data));
    const std::string plainText = cipherText.empty() ? std::string() : aesTransformed<Cbc::Decryption>(aes, cipherText);
    context.result["decrypted"] = QString::fromUtf8(plainText.data(), int(plainText.size())).toStdString();
}

void KxJsApiEncryptionHandler::getEncryptVersion(KxWebViewJSContext &context)
{
    if (isTrusted(context))
        context.result["encrypt_version"] = kEncryptVersion;
}

void KxJsApiEncryptionHandler::getC64CodecEncodeData(KxWebViewJSContext &context)
{
    const QByteArray data = parseContextArgs(context).value("data").toString().toUtf8();
    if (data.isEmpty()) {
        context.result["callstatus"] = "error";
        return;
    }
    context.result["callstatus"] = "ok";
    context.result["value"] = QString::fromUtf8(C64Codec::encode(data)).toStdString();
}

bool KxJsApiEncryptionHandler::isTrusted(KxWebViewJSContext &context) const
{
    return tavorin::jsbridge::isSecurityLevelMatch(*jsObject(), context);
}

#include "moc_KxJsApiEncryptionHandler.cpp"
