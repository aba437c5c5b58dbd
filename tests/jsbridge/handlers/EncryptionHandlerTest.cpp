/*
 * Calls the crypto methods from a page and checks the answers against the openssl command,
 * C64Codec or fixed JSON. answers() and answer() turn parameters into calls and the page's texts
 * back into JSON, while openssl() and opensslAes() work out expected results independently. Tests
 * on the fixture run with the keys as shipped; the two without it write deployment keys first and
 * only then build the application and page, since a later change would not be seen.
 */
#include "CallingPage.h"

#include <support/ChildProcess.h>
#include <support/Configuration.h>
#include <support/LogCapture.h>
#include <support/TestApplication.h>

#include <tavorin/runtime/crypto/C64Codec.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

using namespace tavorin::test;

namespace {

// Used when a page gives no key. Its 16 bytes select AES-128, and it must match what the handler
// falls back to.
constexpr char kBuiltInKey[] = "Rk8vQ2mZx4TnW7pL";
constexpr char kIv[] = "0123456789abcdef";

/// The answers of the calls "crypto.<method>" with each of `params`.
QJsonArray answers(CallingPage &page, const QString &method, const QJsonArray &params)
{
    // JSON is also valid script, so the list is pasted in as an array literal and forEach makes
    // one call per element, in order.
    const QString list = QString::fromUtf8(QJsonDocument(params).toJson(QJsonDocument::Compact));
    return QJsonDocument::fromJson(
               page.answersTo(list + ".forEach(function (params) { call('crypto." + method + "', params); })").toUtf8())
        .array();
}

QJsonObject answer(CallingPage &page, const QString &method, const QJsonObject &params = {})
{
    // Without an answer at(0) is undefined and toObject() gives {}, which fails a comparison
    // instead of crashing.
    return answers(page, method, {params}).at(0).toObject();
}

/// What `openssl` prints for `arguments`, or an empty text when it fails.
QByteArray openssl(const QStringList &arguments, const QByteArray &input = {})
{
    const ProcessResult result = run("openssl", arguments, input);
    EXPECT_EQ(result.exitCode, 0) << arguments.join(' ').toStdString();
    return result.exitCode == 0 ? result.output : QByteArray();
}

/// What `openssl enc` makes of `data` with AES-CBC, in Base64 on one line; `direction` "-d" decrypts such a text.
QByteArray opensslAes(const QByteArray &key, const QByteArray &iv, const QByteArray &data,
                      const QString &direction = "-e")
{
    // The key's length picks the cipher: 16, 24 or 32 bytes give aes-128, aes-192 or aes-256.
    const QString cipher = QString("-aes-%1-cbc").arg(key.size() * 8);
    return openssl({"enc", direction, cipher, "-K", QString::fromLatin1(key.toHex()), "-iv",
                    QString::fromLatin1(iv.toHex()), "-a", "-A"},
                   data);
}

class EncryptionHandler : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(page->open({})); }

    // Declared before the page, so it exists when the page is built and is destroyed after it.
    TestApplication application;
    std::unique_ptr<CallingPage> page = std::make_unique<CallingPage>();
};

TEST_F(EncryptionHandler, AesAgreesWithOpenssl)
{
    const QByteArray zeros(16, '\0');
    // The 12 characters take 14 bytes in UTF-8, so the text has 280. Padded to 288 and in Base64
    // that is 384 characters: five lines of 72 and one of 24.
    const QByteArray text = QString("Grüße, page ").repeated(20).toUtf8(); // Several Base64 lines.
    // key and iv are what the page sends; usedKey and usedIv are what the handler must make of
    // them, and go to openssl.
    struct Case
    {
        const char *name;
        QString key;
        QString iv;
        QByteArray usedKey;
        QByteArray usedIv;
    };
    // A vector of the wrong length is replaced by zeros as a whole, not filled up: of the 15 bytes
    // given, none count.
    for (const Case &each : {
             Case{"own key and vector", "k1k2k3k4k5k6k7k8", kIv, "k1k2k3k4k5k6k7k8", kIv},
             Case{"no key: the built-in one", {}, kIv, kBuiltInKey, kIv},
             Case{"a vector of 15 bytes: zeros", "k1k2k3k4k5k6k7k8", "0123456789abcde", "k1k2k3k4k5k6k7k8", zeros},
             Case{"AES-192", "k1k2k3k4k5k6k7k8k9k0kakb", {}, "k1k2k3k4k5k6k7k8k9k0kakb", zeros},
             Case{"AES-256", QString("k").repeated(32), kIv, QByteArray(32, 'k'), kIv},
         }) {
        SCOPED_TRACE(each.name);
        const QJsonObject params{{"key", each.key}, {"iv", each.iv}, {"data", QString::fromUtf8(text)}};
        const QString encrypted = answer(*page, "aesEncrypt", params)["encrypted"].toString();
        ASSERT_TRUE(encrypted.endsWith('\n'));
        // The line break at the end is cut first, or split would yield an empty last line.
        const QStringList lines = encrypted.chopped(1).split('\n');
        for (const QString &line : lines.mid(0, lines.size() - 1))
            EXPECT_EQ(line.size(), 72);
        EXPECT_LE(lines.last().size(), 72);
        const QByteArray theirs = opensslAes(each.usedKey, each.usedIv, text);
        EXPECT_EQ(QString(encrypted).remove('\n').toLatin1(), theirs);
        EXPECT_EQ(opensslAes(each.usedKey, each.usedIv, QString(encrypted).remove('\n').toLatin1() + '\n', "-d"), text);

        QJsonObject back = params;
        for (const QString &sealed : {encrypted, QString::fromLatin1(theirs)}) {
            back["data"] = sealed;
            EXPECT_EQ(answer(*page, "aesDecrypt", back)["decrypted"].toString().toUtf8(), text);
        }
    }
}

TEST_F(EncryptionHandler, AesFailuresAnswerEmptyTexts)
{
    const QString sealed = answer(*page, "aesEncrypt", {{"data", "secret"}})["encrypted"].toString();
    ASSERT_FALSE(sealed.isEmpty());
    // A key cut to nothing at a zero character is no call for the built-in one.
    const QJsonObject none{{"callstatus", "ok"}, {"encrypted", ""}};
    // Ten bytes fit no AES key size. The second key has 16 characters, so a length check made
    // before the cut at the zero would accept it.
    EXPECT_EQ(answers(*page, "aesEncrypt",
                      {QJsonObject{{"key", "0123456789"}, {"data", "secret"}},
                       QJsonObject{{"key", QString(QChar(0)) + "k1k2k3k4k5k6k7k"}, {"data", "secret"}}}),
              QJsonArray({none, none}));
    // A wrong size, a wrong key of a valid size, and data that is not Base64 all look the same to
    // the page: status ok and an empty text.
    EXPECT_EQ(answers(*page, "aesDecrypt",
                      {QJsonObject{{"key", "0123456789"}, {"data", sealed}},
                       QJsonObject{{"key", "another key 16 b"}, {"data", sealed}}, QJsonObject{{"data", "!!"}}}),
              QJsonArray({QJsonObject{{"callstatus", "ok"}, {"decrypted", ""}},
                          QJsonObject{{"callstatus", "ok"}, {"decrypted", ""}},
                          QJsonObject{{"callstatus", "ok"}, {"decrypted", ""}}}));
}

TEST_F(EncryptionHandler, RandomKeysComeFromTheAlphabet)
{
    const QString alphabet = "1234567890ABCDEFGHIKLMNOPQRSTUVWXYZabcdefghiklmnopqrstuvwxyz";
    QSet<QString> keys;
    const QJsonObject sixteen{{"keylen", 16}};
    // The three calls run in one script, so a generator seeded with the current second would give
    // equal keys.
    for (const QJsonValue &each : answers(*page, "genAesKey", {sixteen, sixteen, sixteen})) {
        const QString key = each["key"].toString();
        EXPECT_EQ(key.size(), 16);
        for (const QChar character : key)
            EXPECT_TRUE(alphabet.contains(character)) << key.toStdString();
        keys.insert(key);
    }
    EXPECT_EQ(keys.size(), 3); // Within one second, too.

    const QJsonObject none{{"callstatus", "ok"}, {"key", ""}};
    EXPECT_EQ(answers(*page, "genAesKey", {QJsonObject{{"keylen", 0}}, QJsonObject{{"keylen", -3}}}),
              QJsonArray({none, none}));
    // So many draws cover the alphabet, and show that J and j never come.
    const QString many = answer(*page, "genAesKey", {{"keylen", 4000}})["key"].toString();
    // Each of the 60 characters is expected about 67 times in 4000 draws, so the chance that an
    // even generator misses one is negligible.
    EXPECT_EQ(QSet<QChar>(many.begin(), many.end()), QSet<QChar>(alphabet.begin(), alphabet.end()));
}

TEST_F(EncryptionHandler, VersionAndC64)
{
    EXPECT_EQ(answer(*page, "getEncryptVersion"), QJsonObject({{"callstatus", "ok"}, {"encrypt_version", "1.0"}}));
    const QString text = "Grüße & more";
    // The expected value comes from the same codec, so this checks that the handler feeds it UTF-8
    // bytes, not the encoding itself.
    EXPECT_EQ(answer(*page, "getC64CodecEncodeData", {{"data", text}}),
              QJsonObject({{"callstatus", "ok"}, {"value", QString::fromUtf8(C64Codec::encode(text.toUtf8()))}}));
    // Missing or empty data gives the status error here, while the failed AES calls above say ok.
    EXPECT_EQ(answers(*page, "getC64CodecEncodeData", {QJsonObject{}, QJsonObject{{"data", ""}}}),
              QJsonArray({QJsonObject{{"callstatus", "error"}}, QJsonObject{{"callstatus", "error"}}}));
}

TEST_F(EncryptionHandler, ALessTrustedPageGetsOnlyC64)
{
    page->root->setSecurityLevel(KxWebViewSecurityLevel{1});
    // A refusal also has the status ok, so a page can tell it only by the error member.
    const QJsonObject refused{{"callstatus", "ok"}, {"error", "lackSecurityPrivilege"}};
    for (const char *method :
         {"rsaPubEncrypt", "rsaPubDecrypt", "genAesKey", "aesEncrypt", "aesDecrypt", "getEncryptVersion"})
        EXPECT_EQ(answer(*page, QString::fromLatin1(method), {{"data", "x"}, {"keylen", 4}}), refused) << method;
    EXPECT_EQ(answer(*page, "getC64CodecEncodeData", {{"data", "x"}})["callstatus"], "ok");
}

TEST_F(EncryptionHandler, WithoutAPublicKeyRsaAnswersEmptyTextsAndTheLogSaysWhy)
{
    // Capturing starts once the page is open, so the warning has to come later than that; two
    // calls follow, yet they may log it just once.
    const LogCapture log;
    EXPECT_EQ(answer(*page, "rsaPubEncrypt", {{"data", "x"}}), QJsonObject({{"callstatus", "ok"}, {"encrypted", ""}}));
    EXPECT_EQ(answer(*page, "rsaPubDecrypt", {{"data", "eA=="}}),
              QJsonObject({{"callstatus", "ok"}, {"decrypted", ""}}));
    // As shipped the key is empty, and the page cannot tell that from a failed block.
    EXPECT_EQ(log.messages().filter("Keys/PagePublic").size(), 1) << log.text();
    EXPECT_TRUE(log.contains("Warning", "deployment.ini has no Keys/PagePublic")) << log.text();
}

TEST(EncryptionHandlerSettings, AKeyOfNoUseIsLoggedByItsNameAlone)
{
    // The keys are read once per process, before the first page asks.
    setDeploymentValue("Keys/PageAes", "short-secret");
    // Valid Base64, so it is the parsing of the key that must fail, not the decoding.
    setDeploymentValue("Keys/PagePublic", QString::fromLatin1(QByteArray("no key at all").toBase64()));
    TestApplication application;
    CallingPage page;
    ASSERT_TRUE(page.open({}));
    const LogCapture log;

    // A configured key that cannot be used is not replaced by the built-in one: the answer stays
    // empty.
    EXPECT_EQ(answer(page, "aesEncrypt", {{"data", "secret"}})["encrypted"], "");
    EXPECT_EQ(answer(page, "rsaPubEncrypt", {{"data", "x"}})["encrypted"], "");
    EXPECT_TRUE(log.contains("Warning", "Keys/PageAes in deployment.ini is no AES key")) << log.text();
    EXPECT_TRUE(log.contains("Warning", "Keys/PagePublic in deployment.ini is no RSA public key")) << log.text();
    EXPECT_FALSE(log.text().find("short-secret") != std::string::npos) << log.text();
}

// Cannot share a process with the test above, which sets another PagePublic: the one read first
// would stay.
TEST(EncryptionHandlerRsa, AgreesWithOpensslBothWays)
{
    const QString keyFile = scratchPath("page.pem");
    // A block of 1024 bits is 128 bytes, of which PKCS#1 v1.5 padding takes at least 11, so at
    // most 117 bytes of text fit. The 200 characters at the end of this test rely on that.
    openssl({"genpkey", "-algorithm", "RSA", "-pkeyopt", "rsa_keygen_bits:1024", "-out", keyFile});
    const QByteArray der = openssl({"pkey", "-in", keyFile, "-pubout", "-outform", "DER"});
    ASSERT_FALSE(der.isEmpty());
    // The key is read once per process, before the first page asks.
    setDeploymentValue("Keys/PagePublic", QString::fromLatin1(der.toBase64()));
    TestApplication application;
    CallingPage page;
    ASSERT_TRUE(page.open({}));

    const QByteArray text = "Grüße, page";
    const QString encrypted =
        answer(page, "rsaPubEncrypt", {{"data", QString::fromUtf8(text)}})["encrypted"].toString();
    EXPECT_FALSE(encrypted.contains('\n'));
    EXPECT_EQ(openssl({"pkeyutl", "-decrypt", "-inkey", keyFile}, QByteArray::fromBase64(encrypted.toLatin1())), text);
    // Empty text still makes a full block. openssl() also expects a zero exit code, so an empty
    // answer from a failed call could not pass here.
    const QString ofNothing = answer(page, "rsaPubEncrypt", {{"data", ""}})["encrypted"].toString();
    EXPECT_EQ(openssl({"pkeyutl", "-decrypt", "-inkey", keyFile}, QByteArray::fromBase64(ofNothing.toLatin1())), "");
    // PKCS#1 v1.5 pads randomly, so no two blocks are the same.
    EXPECT_NE(answer(page, "rsaPubEncrypt", {{"data", QString::fromUtf8(text)}})["encrypted"].toString(), encrypted);

    // Without a digest pkeyutl signs the bytes as they are, so the public key gives them back. The
    // decrypted text ends at the zero byte, and "hidden" must not appear.
    const QByteArray signature = openssl({"pkeyutl", "-sign", "-inkey", keyFile}, text + '\0' + "hidden");
    EXPECT_EQ(answer(page, "rsaPubDecrypt", {{"data", QString::fromLatin1(signature.toBase64())}}),
              QJsonObject({{"callstatus", "ok"}, {"decrypted", QString::fromUtf8(text)}}));
    // A block that is not signed with the key, and data longer than one block.
    EXPECT_EQ(answer(page, "rsaPubDecrypt", {{"data", encrypted}})["decrypted"], "");
    EXPECT_EQ(answer(page, "rsaPubEncrypt", {{"data", QString(200, 'x')}})["encrypted"], "");
}

} // namespace
