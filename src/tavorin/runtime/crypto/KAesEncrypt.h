#pragma once

#include <tavorin/Export.h>

#include <QByteArray>
#include <QString>

/// AES in CBC mode with PKCS#7 padding, in one call. A key has 16 or 32 bytes and an initialisation vector 16; the
/// vector is not part of the cipher text, so both sides must know it. Nothing authenticates the cipher text.
///
/// After a false answer the output is empty. Usable from any thread.
class TAVORIN_EXPORT KAesEncrypt
{
public:
    /// `length` random bytes.
    [[nodiscard]] static bool generateAesKey(QByteArray &key, int length);

    /// `length` random characters of `alphabet`, one for each random byte. False for an empty alphabet.
    [[nodiscard]] static bool generateAesKey(QString &key, int length, const QString &alphabet);

    /// `length` random digits and ASCII letters.
    [[nodiscard]] static bool generateAesKey(QString &key, int length);

    /// `result` is Base64 with a line feed between lines of 72 characters.
    [[nodiscard]] static bool aesEncryptCBCMode(const QByteArray &key, const QByteArray &iv, const QByteArray &data,
                                                QString &result);

    /// Characters outside the Base64 alphabet are skipped. False for an empty cipher text and for bad padding, which
    /// is how a wrong key nearly always shows.
    [[nodiscard]] static bool aesDecryptCBCMode(const QByteArray &key, const QByteArray &iv, const QString &base64,
                                                QByteArray &result);
};
