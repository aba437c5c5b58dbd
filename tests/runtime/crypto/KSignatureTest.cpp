#include "OpenSsl.h"

#include <tavorin/runtime/crypto/KSignature.h>

#include <QCryptographicHash>
#include <QFile>

#include <csignal>

#include <sys/resource.h>

using namespace tavorin::test;

namespace {

QByteArray signedByOpenSsl(const QByteArray &payload)
{
    const QByteArray digest = QCryptographicHash::hash(payload, QCryptographicHash::Md5).toHex();
    return payload + openssl("dgst -sha1 -sign key.pem", digest).toHex().toUpper();
}

class Signature : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(KSignature::genKey(privKey, pubKey)); }

    QString privKey;
    QString pubKey;
};

} // namespace

TEST(SignatureFormat, IsWhatOpenSslWrites)
{
    const OpenSslKeys keys(512);
    // The last size takes several reads, and its signature lies across the end of one.
    for (const int size : {0, 1, 1000, 3 * 128 * 1024 - 50}) {
        SCOPED_TRACE(size);
        QByteArray data = randomBytes(size);
        const QByteArray expected = signedByOpenSsl(data);
        const QString path = writeFile(scratchPath("data"), data);

        EXPECT_TRUE(KSignature::sign(data, hex(keys.privateDer)));
        EXPECT_EQ(data, expected);
        EXPECT_TRUE(KSignature::signFile(path, hex(keys.privateDer)));
        EXPECT_EQ(readFile(path), expected);
        EXPECT_TRUE(KSignature::verify(expected, hex(keys.publicDer)));
        EXPECT_TRUE(KSignature::verifyFile(path, hex(keys.publicDer)));
    }
}

TEST_F(Signature, GeneratesFreshKeysThatOpenSslReads)
{
    const QByteArray privateDer = QByteArray::fromHex(privKey.toLatin1());
    const QByteArray description = openssl("pkey -inform DER -check -text -noout", privateDer);
    EXPECT_TRUE(description.contains("(512 bit") && description.contains("publicExponent: 17 ")) << description.data();
    EXPECT_EQ(pubKey, hex(openssl("pkey -inform DER -pubout -outform DER", privateDer)).toUpper());
    EXPECT_EQ(KSignature::publicKeyOf(privKey), pubKey);

    QString otherPrivKey, otherPubKey;
    ASSERT_TRUE(KSignature::genKey(otherPrivKey, otherPubKey));
    EXPECT_NE(otherPubKey, pubKey);
}

TEST_F(Signature, VerifiesOnlyUnalteredData)
{
    QByteArray good = "payload";
    ASSERT_TRUE(KSignature::sign(good, privKey));
    QByteArray twice = good;
    ASSERT_TRUE(KSignature::sign(twice, privKey));
    QByteArray foreign = "payload";
    ASSERT_TRUE(KSignature::sign(foreign, hex(OpenSslKeys(512).privateDer)));

    const std::tuple<const char *, QByteArray, bool> cases[] = {
        {"lower-case signature", good.toLower(), true},
        {"signed twice", twice, true},
        {"altered payload", "P" + good.mid(1), false},
        {"altered signature", good.chopped(1) + (good.endsWith('0') ? '1' : '0'), false},
        {"not hexadecimal", good.chopped(1) + 'x', false},
        {"another key", foreign, false},
        {"bytes appended", good + '\n', false},
        {"too short", good.right(KSignature::kSignatureSize - 1), false},
    };
    for (const auto &[name, data, valid] : cases) {
        EXPECT_EQ(KSignature::verify(data, pubKey), valid) << name;
        EXPECT_EQ(KSignature::verifyFile(writeFile(scratchPath("data"), data), pubKey), valid) << name;
    }
    EXPECT_FALSE(KSignature::verifyFile(scratchPath("missing"), pubKey));
}

TEST_F(Signature, AnUnusableKeyChangesNothing)
{
    const QString path = writeFile(scratchPath("data"), "payload");
    for (const QString &key :
         {QString(), QString("no key"), privKey.left(200), pubKey, hex(OpenSslKeys(1024).privateDer)}) {
        QByteArray data = "payload";
        EXPECT_FALSE(KSignature::sign(data, key)) << key;
        EXPECT_FALSE(KSignature::signFile(path, key)) << key;
        EXPECT_EQ(data, "payload");
        EXPECT_EQ(readFile(path), "payload");
    }

    QByteArray data = "payload";
    ASSERT_TRUE(KSignature::sign(data, privKey));
    for (const QString &key : {QString(), QString("no key"), pubKey.left(100), privKey})
        EXPECT_FALSE(KSignature::verify(data, key)) << key;
}

TEST_F(Signature, AFailedWriteIsReportedAndUndone)
{
    const QString path = writeFile(scratchPath("data"), "payload");

    // Like a full disk, the limit lets a part of the signature through.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit usual{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &usual), 0);
    const rlimit tight{KSignature::kSignatureSize / 2, usual.rlim_max};
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
    const bool wasSigned = KSignature::signFile(path, privKey);
    setrlimit(RLIMIT_FSIZE, &usual);

    EXPECT_FALSE(wasSigned);
    EXPECT_EQ(readFile(path), "payload");
}

TEST_F(Signature, TheInstanceWorksOnceItHasKeys)
{
    KSignature *const signature = KSignature::instance();
    const QString path = scratchPath("new");
    EXPECT_FALSE(signature->signFile(path));
    EXPECT_FALSE(QFile::exists(path));

    signature->setPrivKey(privKey);
    ASSERT_TRUE(signature->signFile(path));
    EXPECT_EQ(readFile(path).size(), KSignature::kSignatureSize);
    EXPECT_FALSE(signature->verifyFile(path));

    signature->setPubKey(pubKey);
    EXPECT_TRUE(signature->verifyFile(path));
    EXPECT_TRUE(signature->verify(readFile(path)));
}
