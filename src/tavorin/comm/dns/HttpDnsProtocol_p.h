#pragma once

#include <tavorin/Export.h>

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

/// The wire format of the HTTP-DNS service, without the network: the signed query and the enciphered answer.
namespace tavorin::dns {

/// What deployment.ini ("HttpDns/...") gives the client to sign queries and to read answers.
struct HttpDnsCredentials
{
    QByteArray accessId;
    /// The 32 hexadecimal characters that a query's signature starts from.
    QByteArray signingValue;
    /// The Base64 of the DER form of an RSA private key, PKCS#1 or PKCS#8.
    QByteArray privateKey;
};

[[nodiscard]] TAVORIN_AUTOTEST_EXPORT HttpDnsCredentials deployedCredentials();

struct HttpDnsQuery
{
    QByteArray body;
    QByteArray contentMd5;
    QByteArray date;
    QByteArray authorization;
};

inline constexpr char kHttpDnsContentType[] = "application/x-www-form-urlencoded";

/// "domain=" and the hosts joined by ",", as they are; the MD5 of that in hex; `now` as "Mon Dec 28 22:05:09 2026";
/// and the access id, ":" and the SHA-1 in hex of the signing value, the MD5 text, the content type and the date.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT HttpDnsQuery makeHttpDnsQuery(const QStringList &hosts, const QDateTime &now,
                                                                    const HttpDnsCredentials &credentials);

/// The plain text of an answer's Base64-decoded "list", under the AES key that `sign` carries enciphered with the
/// client's RSA key. Empty when the key cannot be read, `sign` does not decipher to at least 32 bytes, or the list
/// has more than 256 whole blocks. The first 16 bytes of the key are also the initialisation vector. A trailing
/// partial block is ignored and the padding is cut by its last byte, unchecked; the text ends at its first zero byte.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT QByteArray decipherHostList(const QByteArray &sign, const QByteArray &list,
                                                                  const QByteArray &privateKey);

struct HttpDnsEntry
{
    QString domain;
    /// Split at ";", empty parts kept.
    QStringList addresses;
    QString ttl;
};

/// The entries of a deciphered list: one for an object, one for each element of an array, none for anything else.
/// Empty when the text is no JSON.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT std::optional<QList<HttpDnsEntry>> parseHostList(const QByteArray &text);

} // namespace tavorin::dns
