#include <support/Test.h>
#include <support/plugins/Publisher.h>
#include <tavorin/pluginpkg/KxPluginSettings.h>
#include <tavorin/runtime/crypto/KSignature.h>
#include <tavorin/runtime/crypto/PluginKeys_p.h>

#include <QPoint>

using namespace tavorin::test;

namespace {

const QString kFile = "plugin/settings.ini";

KxPluginSettings signedStore(bool readOnly = false)
{
    return {kFile, /*signedFile=*/true, readOnly};
}

TEST(KxPluginSettings, APlainFileIsWrittenOnlyOnSyncAndKeepsItsMode)
{
    KxPluginSettings(kFile, false, false).writeSetting("lost", "key", 1, false);
    EXPECT_FALSE(QFile::exists(kFile));

    KxPluginSettings(kFile, false, false).writeSetting("b", "sub/key", 2, true);
    QFile::setPermissions(kFile, QFile::ReadOwner | QFile::WriteOwner);
    KxPluginSettings(kFile, false, false).writeSetting("a", "key", "text", true);
    EXPECT_EQ(readFile(kFile), "[a]\nkey=text\n\n[b]\nsub\\key=2\n");
    EXPECT_FALSE(QFile::permissions(kFile) & QFile::ReadOther);
}

TEST(KxPluginSettings, ASignedFileKeepsItsValuesDownToTheLast)
{
    const QVariantMap values{
        {"point", QPoint(1, 2)}, {"list", QStringList{"a", "b,c"}}, {"text", QStringLiteral("\u4e2d")}};
    for (const QString &key : values.keys())
        signedStore().writeSetting("group", key, values[key], true);

    for (const QString &key : values.keys()) {
        EXPECT_EQ(signedStore().readSetting("group", key), values[key]);
        signedStore().removeSetting("group", key, true);
        EXPECT_FALSE(signedStore().contains("group", key));
        EXPECT_TRUE(KSignature::verifyFile(kFile, tavorin::pluginkeys::localPair().publicKey));
    }
    EXPECT_EQ(readFile(kFile).size(), KSignature::kSignatureSize);
}

TEST(KxPluginSettings, ThePublishersFileIsReadAndAnEditedOneIsDeleted)
{
    const Publisher publisher;
    QByteArray content = publisher.sign("[group]\nkey=1");
    writeFile(kFile, content);
    EXPECT_EQ(signedStore().readSetting("group", "key"), QVariant("1"));

    writeFile(kFile, content.replace("key=1", "key=2"));
    KxPluginSettings settings = signedStore();
    EXPECT_EQ(settings.readSetting("group", "key", 9), QVariant(9));
    EXPECT_FALSE(QFile::exists(kFile));
    settings.writeSetting("group", "key", 3, true);
    EXPECT_EQ(signedStore().readSetting("group", "key"), QVariant("3"));
}

TEST(KxPluginSettings, AReadOnlyStoreNeverWrites)
{
    signedStore().writeSetting("group", "key", "old", true);
    KxPluginSettings reader = signedStore(/*readOnly=*/true);
    reader.writeSetting("group", "key", "ignored", true);
    reader.removeSetting("group", "key", true);
    EXPECT_EQ(reader.readSetting("group", "key"), QVariant("old"));

    signedStore().writeSetting("group", "key", "new", true);
    reader.sync();
    EXPECT_EQ(signedStore().readSetting("group", "key"), QVariant("new"));
}

TEST(KxPluginSettings, WithoutTheLocalKeyASignedFileIsLeftAlone)
{
    setDeploymentValue("Keys/LocalPrivate", "no key");
    writeFile(kFile, "[group]\nkey=1\n");
    signedStore().writeSetting("group", "key", 2, true);
    EXPECT_FALSE(signedStore().contains("group", "key"));
    EXPECT_EQ(readFile(kFile), "[group]\nkey=1\n");
}

TAVORIN_TEST_ROLE(saveForEver)
{
    for (KxPluginSettings settings = signedStore();; say("saved"))
        settings.writeSetting("group", "key", QString(20'000, u'x'), true);
}

TEST(KxPluginSettings, NeitherAReaderNorAKillCatchesAHalfSavedFile)
{
    ChildProcess writer(ChildProcess::Role{"saveForEver"});
    for (int saves = 0; saves < 20; ++saves) {
        ASSERT_EQ(writer.nextLine(), "saved");
        for (int reads = 0; reads < 5; ++reads)
            ASSERT_TRUE(signedStore(/*readOnly=*/true).contains("group", "key"));
    }
    writer.killNow();
    EXPECT_TRUE(signedStore().contains("group", "key"));
}

TEST(KxPluginSettings, TextInMemoryFollowsItsOwnDialect)
{
    struct Case
    {
        QByteArray text;
        QString group;
        QVariant value;
    };
    const Case cases[] = {
        {" a = 1 , 2 ", "[DEFAULT]", "1"},
        {"[g h]rest=1\r\n\r\ta=x y;z", "gh", "xy"},
        {"[g]\na=[x]=y", "g", "[x]=y"},
        {"[g]\na=\xE9", "g", QStringLiteral("\u00e9")},
        {"[g]\na=,2", "g", ""},
        {"[g]\na= \na\n;a=1\nA=1", "g", {}},
        {"[g]\n[h;]\n[i\na=1", "g", "1"},
        {"junk[g]\na=1", "g", "1"},
        {"[g]\n[]\na=1", "g", {}},
        {"[]\nb=[g]\na=1", "g", "1"},
        {QByteArray("[g]\n\0\na=1", 9), "g", {}},
        {"[g]\n[runinfo]\na=1", "g", {}},
        {"[runinfo]\na=1", "[DEFAULT]", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const KxPluginSettings settings(c.text);
        EXPECT_EQ(settings.readSetting(c.group, "a"), c.value);
        EXPECT_EQ(settings.contains(c.group, "a"), c.value.isValid());
    }

    KxPluginSettings settings(QByteArray("[runinfo]\na=1"));
    settings.writeSetting("other", "a", 2, true);
    EXPECT_EQ(settings.readSetting("other", "a"), QVariant("1"));
    EXPECT_FALSE(settings.contains("other", "a"));
}

} // namespace
