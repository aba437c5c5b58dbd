#include "HttpDnsProtocol_p.h"

#include <tavorin/runtime/config/Deployment.h>
#include <tavorin/runtime/crypto/CryptoSupport_p.h>
#include <tavorin/runtime/log/Log_p.h>

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include <cryptopp/aes.h>
#include <cryptopp/modes.h>
#include <cryptopp/osrng.h>
#include <cryptopp/queue.h>
#include <cryptopp/rsa.h>

#include <algorithm>

using namespace tavorin::crypto;

namespace tavorin::dns {
namespace {

constexpr char kLogTag[] = "HttpDns";
constexpr char kDateFormat[] = "ddd MMM d hh:mm:ss yyyy";
/// The deciphered "sign" starts with the AES key, whose first block is also the initialisation vector.
constexpr int kAesKeySize = 32;
constexpr int kBlockSize = 16;
/// What the service ever sends: the answer for the few hosts of one installation.
constexpr int kMaxListBlocks = 256;

QByteArray setting(const char *key)
{
    return QByteArray::fromStdString(deployment::value(key));
}

std::optional<CryptoPP::RSA::PrivateKey> readPrivateKey(const QByteArray &base64)
{
    const QByteArray der = QByteArray::fromBase64(base64);
    if (der.isEmpty())
        return std::nullopt;
    CryptoPP::RSA::PrivateKey key;
    const auto loaded = [&](auto load) {
        return succeeds([&] {
            CryptoPP::ByteQueue queue;
            queue.Put(bytesOf(der.constData()), std::size_t(der.size()));
            queue.MessageEnd();
            load(queue);
            return true;
        });
    };
    if (loaded([&](CryptoPP::ByteQueue &queue) { key.Load(queue); })
        || loaded([&](CryptoPP::ByteQueue &queue) { key.BERDecodePrivateKey(queue, false, queue.MaxRetrievable()); }))
        return key;
    return std::nullopt;
}

} // namespace

HttpDnsCredentials deployedCredentials()
{
    return {setting("HttpDns/AccessId"), setting("HttpDns/SigningValue"), setting("HttpDns/PrivateKey")};
}

HttpDnsQuery makeHttpDnsQuery(const QStringList &hosts, const QDateTime &now, const HttpDnsCredentials &credentials)
{
    HttpDnsQuery query;
    query.body = "domain=" + hosts.join(u',').toUtf8();
    query.contentMd5 = QCryptographicHash::hash(query.body, QCryptographicHash::Md5).toHex();
    // The service checks the date as English text, whatever the user's language.
    query.date = QLocale::c().toString(now, QLatin1String(kDateFormat)).toLatin1();
    const QByteArray signature = QCryptographicHash::hash(
        credentials.signingValue + query.contentMd5 + kHttpDnsContentType + query.date, QCryptographicHash::Sha1);
    query.authorization = credentials.accessId + ':' + signature.toHex();
    return query;
}

QByteArray decipherHostList(const QByteArray &sign, const QByteArray &list, const QByteArray &privateKey)
{
    const std::optional<CryptoPP::RSA::PrivateKey> key = readPrivateKey(privateKey);
    if (!key) {
        logWarning(QLatin1String(kLogTag), QStringLiteral("Failed to create RSA"));
        return {};
    }
    QByteArray aesKey;
    const bool deciphered = succeeds([&] {
        const CryptoPP::RSAES<CryptoPP::PKCS1v15>::Decryptor decryptor(*key);
        CryptoPP::AutoSeededRandomPool random;
        QByteArray plain(int(decryptor.FixedMaxPlaintextLength()), '\0');
        const CryptoPP::DecodingResult result =
            decryptor.Decrypt(random, bytesOf(sign.constData()), std::size_t(sign.size()), bytesOf(plain.data()));
        aesKey = plain.left(int(result.messageLength));
        return result.isValidCoding;
    });
    const int blocks = int(list.size() / kBlockSize);
    if (!deciphered || aesKey.size() < kAesKeySize || blocks > kMaxListBlocks || blocks == 0)
        return {};

    QByteArray text(blocks * kBlockSize, '\0');
    const bool decrypted = succeeds([&] {
        CryptoPP::CBC_Mode<CryptoPP::AES>::Decryption aes(bytesOf(aesKey.constData()), kAesKeySize,
                                                          bytesOf(aesKey.constData()));
        aes.ProcessData(bytesOf(text.data()), bytesOf(list.constData()), std::size_t(text.size()));
        return true;
    });
    if (!decrypted)
        return {};
    if (const int padding = quint8(text.back()); padding >= 1 && padding <= kBlockSize)
        text.chop(padding);
    return text.left(int(std::find(text.cbegin(), text.cend(), '\0') - text.cbegin()));
}

std::optional<QList<HttpDnsEntry>> parseHostList(const QByteArray &text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError)
        return std::nullopt;
    QList<QJsonObject> objects;
    if (document.isObject())
        objects += document.object();
    for (const QJsonValue element : document.array())
        objects += element.toObject();

    QList<HttpDnsEntry> entries;
    for (const QJsonObject &object : std::as_const(objects)) {
        entries +=
            {object.value(QLatin1String("domain")).toString(), object.value(QLatin1String("ip")).toString().split(u';'),
             object.value(QLatin1String("ttl")).toString()};
    }
    return entries;
}

} // namespace tavorin::dns
