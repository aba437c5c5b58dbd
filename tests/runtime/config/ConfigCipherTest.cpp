#include <support/Test.h>

#include <tavorin/runtime/config/ConfigCipher_p.h>
#include <tavorin/runtime/config/Product.h>

namespace tavorin::test {
namespace {

const QByteArray kShippedKey = "7E1C94B0D35F28A6C0E7B14F9D2A6835";

std::string storedByOpenssl(const QByteArray &plain, const QStringList &options = {},
                            const QByteArray &key = kShippedKey)
{
    const ProcessResult result =
        run("openssl", QStringList({"enc", "-aes-256-ecb", "-K", QString::fromLatin1(key.toHex())}) + options, plain);
    EXPECT_EQ(result.exitCode, 0);
    return result.output.toBase64().replace('+', '_').replace('/', '-').replace('=', '.').toStdString();
}

TEST(ConfigCipher, AgreesWithOpenssl)
{
    for (const int length : {1, 15, 16, 17, 1000}) {
        const QByteArray plain = randomBytes(length).replace('\0', 'x');
        const std::string stored = storedByOpenssl(plain);
        EXPECT_EQ(zrt::encryptConfigText(plain.toStdString()), stored);
        EXPECT_EQ(zrt::decryptConfigText(stored), plain.toStdString());
    }
    EXPECT_EQ(zrt::encryptConfigText(""), "");
}

TEST(ConfigCipher, DamagedTextsAreEmpty)
{
    const std::string good = zrt::encryptConfigText("value");
    const std::string damaged[] = {
        "",
        good.substr(1),
        "****" + good,
        good + good,
        good + "....",
        std::string(20, 'A'),
        storedByOpenssl("fifteen letters\x11", {"-nopad"}),
        storedByOpenssl("fifteen letters\x10", {"-nopad"}),
    };
    for (const std::string &stored : damaged)
        EXPECT_EQ(zrt::decryptConfigText(stored), "") << stored;
}

TEST(ConfigCipher, OnlyTheLastPaddingByteCountsAndZeroEndsTheText)
{
    EXPECT_EQ(zrt::decryptConfigText(storedByOpenssl("twelve chars???\x04", {"-nopad"})), "twelve chars");
    EXPECT_EQ(zrt::decryptConfigText(storedByOpenssl(QByteArray("cut\0here", 8))), "cut");
}

TEST(ConfigCipher, TheKeyIsASetting)
{
    const QByteArray key(32, 'k');
    setDeploymentValue("Keys/Configuration", QString::fromLatin1(key));
    EXPECT_EQ(zrt::encryptConfigText("text"), storedByOpenssl("text", {}, key));
}

TEST(ConfigCipher, WithoutAKeyOnlyPlainEntriesAreRead)
{
    setDeploymentValue("Keys/Configuration", "too short");
    setProductValue("Support/Plain", true);
    EXPECT_TRUE(zrt::product::isSupported("Plain"));
    EXPECT_FALSE(zrt::product::isSupported("WriteLog"));
}

} // namespace
} // namespace tavorin::test
