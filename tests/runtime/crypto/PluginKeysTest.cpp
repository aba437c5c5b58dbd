#include <support/Configuration.h>
#include <support/Test.h>

#include <tavorin/runtime/crypto/KSignature.h>
#include <tavorin/runtime/crypto/PluginKeys_p.h>

#include <QDir>
#include <QFile>

#include <list>

using namespace tavorin::pluginkeys;
using namespace tavorin::test;

namespace {

KeyPair newPair()
{
    KeyPair pair;
    EXPECT_TRUE(KSignature::genKey(pair.privateKey, pair.publicKey));
    return pair;
}

QByteArray signedWith(const KeyPair &pair)
{
    QByteArray data = "payload";
    EXPECT_TRUE(KSignature::sign(data, pair.privateKey));
    return data;
}

QString keyFile()
{
    return qEnvironmentVariable("XDG_CONFIG_HOME") + "/tavorin/local-signing.key";
}

} // namespace

TAVORIN_TEST_ROLE(printLocalKey)
{
    say("ready");
    waitForEndOfInput();
    say(localPair().publicKey);
    return 0;
}

TEST(PluginKeys, AsShippedTheCipherKeyIsSetAndNoPublisherIsTrusted)
{
    EXPECT_EQ(cipherKey(), "Tq4#mZr9");
    EXPECT_FALSE(KSignature::instance()->verify(signedWith(localPair())));
}

TEST(PluginKeys, TheLocalPairVouchesForStoredFilesOnly)
{
    const KeyPair publisher = newPair();
    setDeploymentValue("Keys/PublisherPublic", publisher.publicKey);

    EXPECT_TRUE(KSignature::instance()->verify(signedWith(publisher)));
    EXPECT_FALSE(KSignature::instance()->verify(signedWith(localPair())));
    EXPECT_TRUE(verifyStored(signedWith(publisher)));
    EXPECT_TRUE(verifyStored(signedWith(localPair())));
    EXPECT_FALSE(verifyStored(signedWith(newPair())));
}

TEST(PluginKeys, AConfiguredLocalPairIsNotStored)
{
    const KeyPair configured = newPair();
    setDeploymentValue("Keys/LocalPrivate", configured.privateKey);
    EXPECT_EQ(localPair().publicKey, configured.publicKey);
    EXPECT_FALSE(QFile::exists(keyFile()));
}

TEST(PluginKeys, RacingProcessesAgreeOnOnePrivateFile)
{
    std::list<ChildProcess> racers;
    for (int count = 0; count < 4; ++count)
        ASSERT_EQ(racers.emplace_back(ChildProcess::Role{"printLocalKey"}).nextLine(), "ready");
    for (ChildProcess &racer : racers)
        racer.closeWriteChannel();

    const QString publicKey = localPair().publicKey;
    ASSERT_NE(publicKey, "");
    for (ChildProcess &racer : racers)
        EXPECT_EQ(racer.nextLine(), publicKey.toLatin1());
    using std::filesystem::perms;
    EXPECT_EQ(std::filesystem::status(keyFile().toStdString()).permissions(), perms::owner_read | perms::owner_write);
}

TEST(PluginKeys, ThereIsNoLocalPairUntilItCanBeStored)
{
    ASSERT_TRUE(QDir().mkpath(keyFile()));
    EXPECT_EQ(localPair().privateKey, "");

    ASSERT_TRUE(QDir().rmdir(keyFile()));
    writeFile(keyFile(), "damaged");
    EXPECT_TRUE(verifyStored(signedWith(localPair())));
    EXPECT_EQ(readFile(keyFile()), localPair().privateKey.toLatin1());
}
