#include "Records.h"

#include <support/TestApplication.h>
#include <support/plugins/LoopbackServer.h>

#include <tavorin/diag/usage/KUserSpecialService.h>
#include <tavorin/platform/Module.h>
#include <tavorin/platform/registry/RegistrySettings.h>

using namespace tavorin::test;

namespace {

const QString kSdkFile = "addons/usersvcsdk/usersvcsdk.so";

QString recordFolder()
{
    return zrt::dirs::fennickHome() + "/qpx/usersvcsdk";
}

void setSwitch(const QVariant &disable, const QString &magic)
{
    tavorin::platform::RegistrySettings settings(R"(HKCU\SOFTWARE\Fennick\Office\6.0\plugins\userspecialservice)");
    settings.setValue("disable", disable);
    settings.setValue("magic", magic);
}

struct SwitchCase
{
    const char *accessCode;
    const char *magic;
    bool isOn;
};

class UserSpecialServiceSwitch : public testing::TestWithParam<SwitchCase>
{
};

} // namespace

TEST_P(UserSpecialServiceSwitch, HonoursDisableOnlyWithTheAccessCode)
{
    setDeploymentValue("UserService/AccessCode", QString::fromLatin1(GetParam().accessCode));
    setSwitch("true", QString::fromLatin1(GetParam().magic));
    const TestApplication app;
    setConsent(true);
    KUserSpecialService *service = KUserSpecialService::instance();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->alive(), GetParam().isOn);
    // Switched off, the SDK does not even come into the process.
    EXPECT_EQ(tavorin::platform::Module::isLoaded("usersvcsdk.dll"), GetParam().isOn);
    service->postData({{"key", "value"}});
    EXPECT_EQ(spooledRecords(recordFolder()).size(), GetParam().isOn ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, UserSpecialServiceSwitch,
                         testing::Values(SwitchCase{"A1b2C3d4E5f6G7h8", "", true},
                                         SwitchCase{"A1b2C3d4E5f6G7h8", "a1b2c3d4e5f6g7h8", true},
                                         SwitchCase{"A1b2C3d4E5f6G7h8", "A1b2C3d4E5f6G7h8", false},
                                         // A deployment without a code cannot be matched, not even by none.
                                         SwitchCase{"", "", true}));

TEST(KUserSpecialService, SpoolsRecordsOnlyWithConsent)
{
    const TestApplication app;
    KUserSpecialService *service = KUserSpecialService::instance();
    EXPECT_EQ(KUserSpecialService::instance(), service);
    service->postData({{"refused", 1}});
    EXPECT_FALSE(QFile::exists(recordFolder()));
    EXPECT_TRUE(service->alive());

    setConsent(true);
    service->postData({{"b", 2}, {"a", QStringLiteral("é")}});
    service->postData({});
    const QJsonArray records = spooledRecords(recordFolder());
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(records[0].toObject().value("values").toObject(), (QJsonObject{{"a", "é"}, {"b", "2"}}));
    EXPECT_TRUE(records[1].toObject().value("values").toObject().isEmpty());
    EXPECT_TRUE(service->alive());
}

TEST(KUserSpecialService, PostsToTheConfiguredServer)
{
    LoopbackServer server;
    server.answer("/users", {});
    setProductValue("Server/UserServiceServer", server.url("/users"));
    const TestApplication app;
    setConsent(true);
    KUserSpecialService::instance()->postData({{"a", "b"}});
    ASSERT_TRUE(waitFor([] { return readTree(recordFolder()).isEmpty(); }));
    ASSERT_EQ(server.requests("/users").size(), 1);
    const QJsonArray records = QJsonDocument::fromJson(server.requests("/users").front().body).array();
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records[0].toObject().value("values").toObject(), (QJsonObject{{"a", "b"}}));
}

TEST(KUserSpecialService, ReportsARecordThatCannotBeStored)
{
    const TestApplication app;
    setConsent(true);
    ASSERT_TRUE(QDir().mkpath(recordFolder() + "/records.jsonl"));
    KUserSpecialService::instance()->postData({{"a", "b"}});
    EXPECT_FALSE(KUserSpecialService::instance()->alive());
}

TEST(KUserSpecialService, StaysInertWithAMissingOrIncompleteSdk)
{
    ASSERT_TRUE(QFile::remove(installationPath(kSdkFile)));
    {
        const TestApplication app;
        KUserSpecialService::instance()->postData({{"a", "b"}});
        EXPECT_FALSE(KUserSpecialService::instance()->alive());
    }
    writeFile(installationPath(kSdkFile), readFile(buildPath("tests/diag/usage/partial_usersvcsdk.so")));
    {
        const TestApplication app;
        KUserSpecialService::instance()->postData({{"a", "b"}});
        EXPECT_FALSE(KUserSpecialService::instance()->alive());
    }
    EXPECT_FALSE(QFile::exists(scratchPath("calls")));
}
