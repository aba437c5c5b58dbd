#include "OpenSsl.h"

#include <tavorin/runtime/crypto/KDES.h>

#include <QDomDocument>

using namespace tavorin::test;
using zrt::KDES;

namespace {

const QString kKey = QStringLiteral("8letters");

QByteArray encipheredByOpenSsl(const QByteArray &key, const QByteArray &blocks)
{
    return openssl("enc -des-ecb -provider legacy -provider default -nopad -K " + hex(key), blocks);
}

} // namespace

TEST(Des, AgreesWithOpenSsl)
{
    const struct
    {
        QString key;
        QByteArray keyBytes;
        QByteArray plain;
        QByteArray padding;
    } cases[] = {
        {kKey, "8letters", "A", QByteArray(7, '\xBE')},
        {kKey, "8letters", "1234567A", QByteArray(8, '\xBE')},
        {kKey, "8letters", QByteArray("123456\0\xFF\xFF", 9), QByteArray(7, '\0')},
        {kKey + " and more", "8letters", randomBytes(1006) + 'A', "\xBE"},
        {QStringLiteral("cl\u00E9-cl\u00E9!"), "cl\xE9-cl\xE9!", "123456A", "\xBE"},
        {QString::fromLatin1("abc\0efgh", 8), QByteArray("abc\0\0\0\0\0", 8), "123456A", "\xBE"},
    };
    for (const auto &[key, keyBytes, plain, padding] : cases) {
        SCOPED_TRACE(key + u' ' + hex(plain.left(16)));
        QByteArray data = plain;
        EXPECT_TRUE(KDES::encrypt(key, data));
        EXPECT_EQ(data, encipheredByOpenSsl(keyBytes, plain + padding));
        EXPECT_TRUE(KDES::decrypt(key, data));
        EXPECT_EQ(data, plain);
    }
}

TEST(Des, RefusesBadArgumentsAndBadPadding)
{
    QByteArray block = "12345678";
    QByteArray partial = "123456789012";
    QByteArray empty;
    EXPECT_FALSE(KDES::encrypt(kKey.chopped(1), block));
    EXPECT_FALSE(KDES::decrypt(kKey.chopped(1), block));
    EXPECT_FALSE(KDES::decrypt(kKey, partial));
    EXPECT_FALSE(KDES::encrypt(kKey, empty));
    EXPECT_FALSE(KDES::decrypt(kKey, empty));
    EXPECT_EQ(block + partial + empty, "12345678123456789012");

    for (const QByteArray unpadded : {"12345678", "AAAAAAAA"}) {
        QByteArray data = encipheredByOpenSsl(kKey.toLatin1(), unpadded);
        EXPECT_FALSE(KDES::decrypt(kKey, data));
        EXPECT_EQ(data, unpadded);
    }
}

TEST(Des, ReadsAnXmlFile)
{
    const QByteArray xml = "<plugins ver='7'/>";
    QByteArray enciphered = xml;
    QByteArray notXml = "<plugins";
    ASSERT_TRUE(KDES::encrypt(kKey, enciphered) && KDES::encrypt(kKey, notXml));
    const QByteArray trailer(128, 'F');

    const std::tuple<const char *, QByteArray, QString, int, bool> cases[] = {
        {"enciphered", enciphered, kKey, 0, true},
        {"with a trailer", enciphered + trailer, kKey, trailer.size(), true},
        {"plain", xml + trailer, {}, trailer.size(), true},
        {"another key", enciphered, "otherkey", 0, false},
        {"shorter than its trailer", enciphered, kKey, trailer.size(), false},
        {"no XML", notXml, kKey, 0, false},
    };
    QDomDocument document;
    for (const auto &[name, content, key, trailerSize, readable] : cases) {
        const QString path = writeFile(scratchPath("list"), content);
        document.clear();
        EXPECT_EQ(zrt::readDesEncryptedFile(path, document, key, trailerSize), readable) << name;
        EXPECT_EQ(document.documentElement().attribute("ver") == "7", readable) << name;
    }
    EXPECT_FALSE(zrt::readDesEncryptedFile(scratchPath("missing"), document, kKey, 0));
}
