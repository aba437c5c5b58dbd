#pragma once

#include <tavorin/Export.h>

#include <QByteArray>
#include <QString>

#include <string>

/// Signs and verifies the suite's data files.
///
/// Signed data is its payload followed directly by 128 hexadecimal digits: the RSASSA-PKCS1-v1_5 signature, with SHA-1
/// and a 512-bit key, of the payload's MD5 digest in lower-case hexadecimal. Existing files and servers fix this
/// format; docs/security.md says how little it withstands.
///
/// A key is the hexadecimal text, in either case, of a DER encoding: PKCS#8 for a private key, X.509
/// SubjectPublicKeyInfo for a public one. An empty or malformed key makes every operation answer false. Files are
/// read in pieces, so their size costs no memory. Everything but the two setters may run on any thread.
class TAVORIN_EXPORT KSignature
{
public:
    /// The number of bytes that signing appends.
    static constexpr int kSignatureSize = 128;

    /// The object of the process. It starts with no private key and with the publisher's public key from
    /// cfgs/deployment.ini; while that is not set, it verifies nothing.
    [[nodiscard]] static KSignature *instance();

    /// Set the keys before other threads use the object.
    ///@{
    void setPrivKey(const QString &key);
    void setPubKey(const QString &key);
    ///@}

    /// The static functions of the same names, with this object's keys.
    ///@{
    [[nodiscard]] bool signFile(const QString &path) const;
    [[nodiscard]] bool verify(const QByteArray &data) const;
    [[nodiscard]] bool verifyFile(const QString &path) const;
    ///@}

    /// Makes a key pair from the system's entropy. On failure both texts stay as they were.
    [[nodiscard]] static bool genKey(QString &privKey, QString &pubKey);

    /// The public half of a private key; empty if that is malformed.
    [[nodiscard]] static QString publicKeyOf(const QString &privKey);

    /// Appends the signature of `data` to it. On failure `data` is unchanged.
    [[nodiscard]] static bool sign(QByteArray &data, const QString &privKey);

    /// Appends the signature of the file's content to the file, which is created if it is missing. On failure the
    /// content is unchanged.
    [[nodiscard]] static bool signFile(const QString &path, const QString &privKey);

    /// Whether `data`, or the file's content, ends in the signature of all that precedes it.
    ///@{
    [[nodiscard]] static bool verify(const QByteArray &data, const QString &pubKey);
    [[nodiscard]] static bool verifyFile(const QString &path, const QString &pubKey);
    ///@}

    /// The steps beneath the functions above. `text` is signed as it is, and `signDigest` appends to `sigHex`.
    ///@{
    [[nodiscard]] static bool generateKeyPair(std::string &privHex, std::string &pubHex);
    [[nodiscard]] static bool signDigest(const std::string &privKeyHex, const std::string &text, std::string &sigHex);
    [[nodiscard]] static bool verifyDigest(const std::string &pubKeyHex, const std::string &text,
                                           const std::string &sigHex);
    ///@}

private:
    KSignature();
    Q_DISABLE_COPY_MOVE(KSignature)

    QString m_privKey;
    QString m_pubKey;
};
