#pragma once

#include <support/Test.h>

namespace tavorin::test {

/// What the openssl program prints. Fails the test if it does not succeed.
inline QByteArray openssl(const QString &commandLine, const QByteArray &input = {})
{
    const ProcessResult result = run("openssl", commandLine.split(u' '), input);
    EXPECT_EQ(result.exitCode, 0) << "openssl " << commandLine;
    return result.output;
}

/// An RSA pair that openssl has made. It finds the private key as "key.pem" in the working directory.
struct OpenSslKeys
{
    explicit OpenSslKeys(int bits)
    {
        openssl(QStringLiteral("genpkey -quiet -algorithm RSA -pkeyopt rsa_keygen_bits:%1 -out key.pem").arg(bits));
        privateDer = openssl("pkcs8 -topk8 -nocrypt -in key.pem -outform DER");
        publicDer = openssl("pkey -in key.pem -pubout -outform DER");
    }

    QByteArray privateDer;
    QByteArray publicDer;
};

inline QString hex(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex());
}

} // namespace tavorin::test
