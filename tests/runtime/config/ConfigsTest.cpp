#include "ConfigFiles.h"

#include <tavorin/platform/Files.h>
#include <tavorin/runtime/Identity.h>
#include <tavorin/runtime/config/Configs.h>
#include <tavorin/runtime/settings/Settings.h>

#include <thread>

namespace tavorin::test {
namespace {

using namespace zrt::configs;

TEST(Configs, TheFilesAreAskedInOrderAndTheRawReaderAgrees)
{
    writeConfigFile("product.dat", "[S]\nA=product\nB=product\nC=prodüct\n");
    writeConfigFile("oem.ini", "[S]\nA=enciphered\n", "A=plain\nB=plain\n");

    for (const auto &[key, expected] : {std::pair<QString, QString>{"S/A", "enciphered"},
                                        {"S/B", "plain"},
                                        {"s/C", QStringLiteral("prodüct")},
                                        {"S/c", ""},
                                        {"", ""}}) {
        EXPECT_EQ(getString(key), expected) << key;
        EXPECT_EQ(getRawConfig(key), expected) << key;
    }
    EXPECT_EQ(getString("S/A", PlainOem | ProductFile), "plain");
    EXPECT_EQ(getString("S/B", EncipheredOem | ProductFile), "product");
    EXPECT_FALSE(getValue("S/C", EncipheredOem | PlainOem).isValid());
}

TEST(Configs, AnEmptyOrUnreadableValueEndsTheSearch)
{
    writeConfigFile("product.dat", "[S]\nEnciphered=x\nPlain=x\nDamaged=x\n");
    writeConfigFile("oem.ini", "[S]\nEnciphered=\nDamaged=y\n");
    writeFile(oemConfigFilePath(), readFile(oemConfigFilePath()).trimmed() + "!\nPlain=\n");

    for (const QString &key : QStringList{"S/Enciphered", "S/Plain", "S/Damaged"}) {
        EXPECT_FALSE(getValue(key).isNull()) << key;
        EXPECT_EQ(getString(key), "") << key;
        EXPECT_EQ(getRawConfig(key), "x") << key;
    }
}

TEST(Configs, ListsAndArrays)
{
    writeConfigFile("product.dat",
                    "[S]\nList=a, , b\nText=\"a, b\"\nX[1]=1\nX[2]=2\nX[4]=4\nY[1]=1\nY[2]=2\n[Whole]\nWhole=5\n");
    writeConfigFile("oem.ini", "", "[S]\nY[1]=oem\n");

    EXPECT_EQ(getStringList("S/List"), QStringList({"a", "", "b"}));
    EXPECT_EQ(getString("S/Text"), "a, b");
    EXPECT_EQ(getArray("S/X"), QVariantList({"1", "2"}));
    EXPECT_EQ(getArray("S/Y"), QVariantList({"oem"}));
    EXPECT_EQ(getArray(""), QVariantList());
    EXPECT_EQ(getInt("Whole"), 5);
}

TEST(Configs, VariantsComeFirstButNeverLiftTheProductFileOverTheOemFile)
{
    zrt::init("Fennick", "Office", "6.0", "vcs");
    writeFile(installationPath("mui/fi_FI/lang.conf"), {});
    zrt::settings::setValue("languages", QStringLiteral("fi_FI"), true);
    writeConfigFile("product.dat",
                    "[S.vcs]\nA=app\nOem=product\n"
                    "[S]\nA=general\nA[fi]=fi\nB=general\nB[fi]=fi\nB[fi_FI]=fi_FI\nB[de_DE]=de_DE\n"
                    "C=general\nC[default]=never\n[.S]\nA=dotted\n");
    setProductValue("S/Oem", "oem");

    const std::tuple<QString, unsigned int, QString> cases[] = {
        {"S/A", 0, "general"},
        {"S/A", AppVariant, "app"},
        {"S/A", LanguageVariants, "fi"},
        {"S/A", AppVariant | LanguageVariants, "app"},
        {"S.pzx/A", AppVariant, "general"},
        {"S.pzx/A", 0, ""},
        {".S.pzx/A", AppVariant, "dotted"},
        {"S/B", AppVariant | LanguageVariants, "fi_FI"},
        {"S/B[de_DE]", LanguageVariants, "de_DE"},
        {"S/B[it_IT]", LanguageVariants, "general"},
        {"S/C", LanguageVariants, "general"},
        {"S/Oem", AppVariant, "oem"},
    };
    for (const auto &[key, flags, expected] : cases)
        EXPECT_EQ(getString(key, AllFiles | flags), expected) << key << " with " << flags;
}

TEST(Configs, FoundValuesAreKeptAndAbsentOnesAreLookedForAgain)
{
    setProductValue("S/X1", "first");
    EXPECT_EQ(getString("S/X1", 7), "first");
    EXPECT_EQ(getString("S/X", 17), "");
    EXPECT_EQ(getString("S/Late"), "");
    EXPECT_EQ(getArray("S/Late"), QVariantList());

    for (const QString &key : QStringList{"S/X1", "S/Late", "S/Late[1]"})
        setProductValue(key, "second");
    EXPECT_EQ(getString("S/Late"), "second");
    EXPECT_EQ(getString("S/X1", 7), "first");
    EXPECT_EQ(getArray("S/Late"), QVariantList());
    EXPECT_EQ(getRawConfig("S/X1"), "second");
}

TEST(Configs, DamagedFilesGiveDefaults)
{
    writeFile(productConfigFilePath(), "[Support]\n" + randomBytes(20000));
    writeFile(oemConfigFilePath() + "/a folder in its place", {});

    EXPECT_FALSE(getValue("Support/WriteLog").isValid());
    EXPECT_EQ(getRawConfig("Support/WriteLog"), "");
}

TEST(Configs, ThreadsAskWhileTheFileChanges)
{
    constexpr int kKeyCount = 20;
    const auto keyOf = [](int number) { return "S/Key" + QString::number(number); };

    std::vector<std::jthread> threads;
    for (int count = 0; count < 4; ++count) {
        threads.emplace_back([&] {
            for (int number = 1; number <= kKeyCount; ++number)
                EXPECT_TRUE(waitFor([&] { return getInt(keyOf(number)) == number && getBool("Support/WriteLog"); }));
        });
    }
    QByteArray content = "[S]\n";
    for (int number = 1; number <= kKeyCount; ++number) {
        content += "Key" + QByteArray::number(number) + '=' + QByteArray::number(number) + '\n';
        ASSERT_TRUE(platform::replaceFile(oemConfigFilePath(), content));
    }
}

} // namespace
} // namespace tavorin::test
