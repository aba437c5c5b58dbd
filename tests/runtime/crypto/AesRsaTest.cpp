#include "OpenSsl.h"

#include <tavorin/runtime/crypto/KAesEncrypt.h>
#include <tavorin/runtime/crypto/KRsaEncrypt.h>

using namespace tavorin::test;
using testing::MatchesRegex;

namespace {

constexpr int kRsaBits = 1024;
constexpr int kRsaBlockSize = kRsaBits / 8;
constexpr int kLongestRsaMessage = kRsaBlockSize - 11;

QString base64(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toBase64());
}

QString base64Lines(const QByteArray &bytes)
{
    return QString::fromLatin1(run("base64", {"--wrap=72"}, bytes).output.chopped(1));
}

} // namespace

TEST(Aes, AgreesWithOpenSsl)
{
    const QByteArray iv = randomBytes(16, 1);
    for (const auto &[keySize, size] : {std::pair{16, 0}, {16, 48}, {32, 1}, {32, 431}}) {
        SCOPED_TRACE(size);
        const QByteArray key = randomBytes(keySize, 2);
        const QByteArray plain = randomBytes(size, 3);
        const QByteArray expected = openssl(
            QStringLiteral("enc -aes-%1-cbc -K %2 -iv %3").arg(QString::number(keySize * 8), hex(key), hex(iv)), plain);

        QString text;
        EXPECT_TRUE(KAesEncrypt::aesEncryptCBCMode(key, iv, plain, text));
        EXPECT_EQ(text, base64Lines(expected));
        for (const QString &form : {text, base64(expected), QString(text).replace("\n", " \r\n")}) {
            QByteArray result = "stale";
            EXPECT_TRUE(KAesEncrypt::aesDecryptCBCMode(key, iv, form, result));
            EXPECT_EQ(result, plain);
        }
    }
}

TEST(Aes, AFailureLeavesTheOutputEmpty)
{
    const QByteArray key(16, 'k');
    const QByteArray iv(16, 'i');
    QString good;
    ASSERT_TRUE(KAesEncrypt::aesEncryptCBCMode(key, iv, QByteArray(40, 'p'), good));
    const auto expectNoPlainText = [](const QByteArray &key, const QByteArray &iv, const QString &text) {
        QByteArray result = "stale";
        EXPECT_FALSE(KAesEncrypt::aesDecryptCBCMode(key, iv, text, result)) << text;
        EXPECT_EQ(result, "");
    };

    for (const auto &[keySize, ivSize] : {std::pair{0, 16}, {24, 16}, {16, 15}, {16, 17}}) {
        QString text = "stale";
        EXPECT_FALSE(KAesEncrypt::aesEncryptCBCMode(QByteArray(keySize, 'k'), QByteArray(ivSize, 'i'), "data", text));
        EXPECT_EQ(text, "");
        expectNoPlainText(QByteArray(keySize, 'k'), QByteArray(ivSize, 'i'), good);
    }
    expectNoPlainText(QByteArray(16, 'x'), iv, good);
    expectNoPlainText(key, iv, good.chopped(4));
    expectNoPlainText(key, iv, "?!");
}

TEST(Aes, GeneratesKeys)
{
    QByteArray first, second;
    ASSERT_TRUE(KAesEncrypt::generateAesKey(first, 32) && KAesEncrypt::generateAesKey(second, 32));
    EXPECT_EQ(first.size(), 32);
    EXPECT_NE(first, second);

    QString text;
    EXPECT_TRUE(KAesEncrypt::generateAesKey(text, 200));
    EXPECT_THAT(text.toStdString(), MatchesRegex("[0-9A-Za-z]{200}"));
    EXPECT_TRUE(KAesEncrypt::generateAesKey(text, 200, "xyz"));
    EXPECT_THAT(text.toStdString(), MatchesRegex("[xyz]{200}"));
    EXPECT_TRUE(text.contains(u'x') && text.contains(u'z'));
    EXPECT_FALSE(KAesEncrypt::generateAesKey(text, 8, {}));
    EXPECT_EQ(text, "");
    EXPECT_TRUE(KAesEncrypt::generateAesKey(text, 0));
    EXPECT_FALSE(KAesEncrypt::generateAesKey(first, -1));
}

TEST(Rsa, AgreesWithOpenSsl)
{
    const OpenSslKeys keys(kRsaBits);
    for (const QByteArray &plain : {QByteArray("\0a\0", 3), randomBytes(kLongestRsaMessage)}) {
        QString text, again;
        ASSERT_TRUE(KRsaEncrypt::rsaEncrypt(base64(keys.publicDer), plain, text));
        ASSERT_TRUE(KRsaEncrypt::rsaEncrypt(base64Lines(keys.publicDer), plain, again));
        const QByteArray block = QByteArray::fromBase64(text.toLatin1());
        EXPECT_EQ(openssl("pkeyutl -decrypt -inkey key.pem", block), plain);
        EXPECT_EQ(text, base64Lines(block));
        EXPECT_NE(text, again);

        QByteArray result;
        const QString theirs = base64Lines(openssl("pkeyutl -encrypt -inkey key.pem", plain));
        EXPECT_TRUE(KRsaEncrypt::rsaDecrypt(base64(keys.privateDer), theirs, result));
        EXPECT_EQ(result, plain);
    }
}

TEST(Rsa, AFailureLeavesTheOutputEmpty)
{
    const OpenSslKeys keys(kRsaBits);
    const QString privateKey = base64(keys.privateDer);
    const QString armouredKey = QString::fromLatin1(openssl("pkey -in key.pem -pubout"));
    for (const auto &[key, size] :
         {std::pair{base64(keys.publicDer), kLongestRsaMessage + 1}, {armouredKey, 1}, {"", 1}}) {
        QString text = "stale";
        EXPECT_FALSE(KRsaEncrypt::rsaEncrypt(key, QByteArray(size, 'p'), text)) << key;
        EXPECT_EQ(text, "");
    }

    const QByteArray good = openssl("pkeyutl -encrypt -inkey key.pem", "secret");
    const QByteArray unpadded =
        openssl("pkeyutl -encrypt -inkey key.pem -pkeyopt rsa_padding_mode:none", QByteArray(kRsaBlockSize, '\1'));
    const std::tuple<const char *, QString, QString, bool> cases[] = {
        {"bad padding", privateKey, base64(unpadded), false},
        {"short block", privateKey, base64(good.chopped(1)), false},
        {"long block", privateKey, base64(good + good), false},
        {"public key", base64(keys.publicDer), base64(good), false},
        {"nothing to decipher", "", "?!", true},
    };
    for (const auto &[name, key, text, answer] : cases) {
        QByteArray result = "stale";
        EXPECT_EQ(KRsaEncrypt::rsaDecrypt(key, text, result), answer) << name;
        EXPECT_EQ(result, "") << name;
    }
}
