// Protects data with a password: AES-256-GCM under a key that PBKDF2-HMAC-SHA256 derives from the password's UTF-8.
//
// Encoded data:  "ZQC1" | salt (16 bytes) | nonce (12 bytes) | cipher text | tag (16 bytes)
// The tag also covers the three fields in front. Another cipher or iteration count needs another first field.

#include <QByteArray>
#include <QString>

#include <cryptopp/aes.h>
#include <cryptopp/gcm.h>
#include <cryptopp/osrng.h>
#include <cryptopp/pwdbased.h>
#include <cryptopp/sha.h>

#include <exception>
#include <optional>

namespace {

constexpr char kMagic[] = "ZQC1";
// sizeof counts the terminating zero, so this is 5 - 1 = 4.
constexpr int kSaltOffset = sizeof kMagic - 1;
constexpr int kSaltSize = 16;
constexpr int kNonceOffset = kSaltOffset + kSaltSize;
constexpr int kNonceSize = 12;
// 4 + 16 + 12 = 32 bytes; with the tag, encoded data is 48 bytes longer than the plain data.
constexpr int kHeaderSize = kNonceOffset + kNonceSize;
constexpr int kTagSize = 16;
constexpr std::size_t kKeySize = 32;
constexpr unsigned kIterations = 600'000;

using Gcm = CryptoPP::GCM<CryptoPP::AES>;
using CryptoPP::byte;

// Takes the salt and the nonce from `header`, which must hold both already. Encoding and decoding
// thus reach the same key from the same password.
void setKey(CryptoPP::AuthenticatedSymmetricCipher &cipher, const QString &password, const byte *header)
{
    const QByteArray secret = password.toUtf8();
    CryptoPP::SecByteBlock key(kKeySize);
    // The many iterations make this the slow step, and each encoding, decoding or password check
    // of well-formed data goes through it.
    CryptoPP::PKCS5_PBKDF2_HMAC<CryptoPP::SHA256>().DeriveKey(
        key, key.size(), /*purpose=*/0, reinterpret_cast<const byte *>(secret.constData()), std::size_t(secret.size()),
        header + kSaltOffset, kSaltSize, kIterations);
    cipher.SetKeyWithIV(key, key.size(), header + kNonceOffset, kNonceSize);
}

// Reports failure by exception and never by an empty optional; the return type matches decoded()
// so that replaceWith() takes either.
std::optional<QByteArray> encoded(const QString &password, const QByteArray &plain)
{
    QByteArray sealed(kMagic);
    // Keeps the first field and makes room for the rest: 10 plain bytes give 32 + 10 + 16 = 58.
    // The pointers below are taken afterwards, since resizing may move the buffer.
    sealed.resize(kHeaderSize + plain.size() + kTagSize);
    auto *const header = reinterpret_cast<byte *>(sealed.data());
    byte *const body = header + kHeaderSize;
    // One call fills salt and nonce, which lie side by side. It must come before setKey(), which
    // reads them. New values each time make equal data encode differently, and GCM must not repeat
    // a nonce under one key.
    CryptoPP::OS_GenerateRandomBlock(/*blocking=*/false, header + kSaltOffset, kSaltSize + kNonceSize);

    Gcm::Encryption cipher;
    setKey(cipher, password, header);
    // Writes the cipher text at `body` and the tag right behind it, with the header as
    // authenticated data.
    cipher.EncryptAndAuthenticate(body, body + plain.size(), kTagSize, header + kNonceOffset, kNonceSize, header,
                                  kHeaderSize, reinterpret_cast<const byte *>(plain.constData()),
                                  std::size_t(plain.size()));
    return sealed;
}

std::optional<QByteArray> decoded(const QString &password, const QByteArray &sealed)
{
    // The shortest valid input is 48 bytes, which holds empty data. The check keeps the size of
    // `plain` from going negative and the header reads in bounds.
    if (sealed.size() < kHeaderSize + kTagSize || !sealed.startsWith(kMagic))
        return std::nullopt;
    const auto *const header = reinterpret_cast<const byte *>(sealed.constData());
    const byte *const body = header + kHeaderSize;
    QByteArray plain(sealed.size() - kHeaderSize - kTagSize, Qt::Uninitialized);

    Gcm::Decryption cipher;
    setKey(cipher, password, header);
    // A wrong password and altered data fail alike here; the output is then discarded with
    // `plain`.
    if (!cipher.DecryptAndVerify(reinterpret_cast<byte *>(plain.data()), body + plain.size(), kTagSize,
                                 header + kNonceOffset, kNonceSize, header, kHeaderSize, body,
                                 std::size_t(plain.size()))) {
        return std::nullopt;
    }
    return plain;
}

/// Replaces `data` with what `transform` makes of it. No exception leaves an entry point.
bool replaceWith(decltype(encoded) transform, const QString &password, QByteArray &data)
{
    try {
        std::optional<QByteArray> result = transform(password, data);
        // `data` changes only on success, so a caller still has its input after a failure.
        if (result)
            data = std::move(*result);
        return result.has_value();
    } catch (const std::exception &) {
        return false;
    }
}

} // namespace

extern "C" {

Q_DECL_EXPORT bool ZQCryptIsLoaded()
{
    return true;
}

Q_DECL_EXPORT bool ZQCryptVerifyPasswd(const QString &password, QByteArray &data)
{
    // Decodes a copy, which leaves `data` encoded. False can also mean malformed data, not just a
    // wrong password.
    QByteArray copy = data;
    return replaceWith(decoded, password, copy);
}

Q_DECL_EXPORT bool ZQCryptEncode(const QString &password, QByteArray &data)
{
    return replaceWith(encoded, password, data);
}

Q_DECL_EXPORT bool ZQCryptDecode(const QString &password, QByteArray &data)
{
    return replaceWith(decoded, password, data);
}

} // extern "C"
