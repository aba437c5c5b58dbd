#include <support/Test.h>

#include <tavorin/runtime/crypto/ZqCrypt.h>

#include <QFile>

using namespace tavorin::test;
using namespace zrt::zqcrypt;

TEST(ZqCrypt, OnlyThePasswordOpensUnalteredData)
{
    const QString password = QStringLiteral("\u5BC6\u7801");
    QByteArray data = "the secret";
    ASSERT_TRUE(Encode(password, data));
    const QByteArray encoded = data;
    EXPECT_FALSE(encoded.contains("secret"));
    EXPECT_TRUE(VerifyPasswd(password, data));
    EXPECT_FALSE(VerifyPasswd("??", data));
    EXPECT_EQ(data, encoded);

    QByteArray altered = encoded;
    altered[altered.size() - 20] = char(~altered.at(altered.size() - 20));
    for (const QByteArray &damaged : {altered, encoded.left(40), QByteArray()}) {
        QByteArray attempt = damaged;
        EXPECT_FALSE(Decode(password, attempt));
        EXPECT_EQ(attempt, damaged);
    }

    EXPECT_TRUE(Decode(password, data));
    EXPECT_EQ(data, "the secret");
    EXPECT_TRUE(Encode(password, data));
    EXPECT_NE(data, encoded);
}

TEST(ZqCrypt, TriesAgainUntilTheModuleIsThere)
{
    const QString module = installationPath("zqcrypt.so");
    ASSERT_TRUE(QFile::remove(module));
    QByteArray data = "plain";
    EXPECT_FALSE(IsLoaded());
    EXPECT_FALSE(Encode("password", data));
    EXPECT_EQ(data, "plain");

    ASSERT_TRUE(QFile::link(buildPath("stage/suite6/zqcrypt.so"), module));
    EXPECT_TRUE(IsLoaded());
}
