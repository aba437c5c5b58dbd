#pragma once

#include <tavorin/Export.h>

#include <QByteArray>
#include <QString>

/// RSAES-PKCS1-v1_5 on one block, in one call. A key is the bare Base64 of its DER encoding, without PEM's armour
/// lines: X.509 SubjectPublicKeyInfo for a public key, PKCS#8 for a private one. In keys and cipher texts, characters
/// outside the Base64 alphabet are skipped.
///
/// After a false answer the output is empty. Usable from any thread.
class TAVORIN_EXPORT KRsaEncrypt
{
public:
    /// `data` is at least 11 bytes shorter than the key's modulus. `result` is Base64 with a line feed between lines
    /// of 72 characters.
    [[nodiscard]] static bool rsaEncrypt(const QString &publicKeyBase64, const QByteArray &data, QString &result);

    /// False unless the cipher text is a valid block for the key. A text that decodes to no bytes stands for empty
    /// data and gives true, whatever the key.
    [[nodiscard]] static bool rsaDecrypt(const QString &privateKeyBase64, const QString &base64, QByteArray &result);
};
