#include "Records.h"

#include <support/TestApplication.h>

#include <tavorin/comm/services/KCloudSvrProxy.h>
#include <tavorin/diag/usage/KDcInfoC.h>
#include <tavorin/diag/usage/KDcInfoCDetail_p.h>
#include <tavorin/runtime/settings/KCommonSettings.h>

#include <QDateTime>
#include <QThread>

#include <latch>
#include <thread>

using namespace tavorin::test;
using testing::ElementsAre;
using Values = QMap<QString, QString>;

namespace {

const QString kSdkFile = "addons/usagestat/usagestat.so";

class CloudApplication : public TestApplication
{
public:
    struct Cloud : KCloudSvrProxy
    {
        QVariantMap getLoginInfoMap() override { return {{"userID", userId}}; }
        QString userId;
    };

    KCloudSvrProxy *cloudService() override
    {
        EXPECT_EQ(QThread::currentThread(), thread());
        return &cloud;
    }

    Cloud cloud;
};

void storeUserId(const QString &id)
{
    tavorin::platform::RegistrySettings(R"(HKCU\Software\Fennick\qpxcloud\userinfo)").setValue("userid", id);
}

} // namespace

TEST(KDcInfoC, EveryKindOfPostReachesTheSdkWithTheIdentity)
{
    setDeploymentValue("Usage/Edition4AppKey", "0123456789abcdef");
    setProductValue("Product/VersionID", 4);
    setProductValue("Product/ABTestTags", QStringList{"red", "blue"});
    const TestApplication app;
    setConsent(true);
    KDcInfoCDetail::setMC("07");
    EXPECT_TRUE(KDcInfoCDetail::setCachePath(scratchPath()));
    EXPECT_FALSE(KDcInfoCDetail::setCachePath(scratchPath("missing")));

    KDcInfoC *bridge = app.getDcInfo();
    EXPECT_FALSE(bridge->isPolished());
    bridge->postAppStartEvent(-1, 2);
    bridge->postGeneralEvent("hash", QHash<QString, QString>{{"file", QStringLiteral("文\n")}}, 0xFFFFFFFF, 1);
    bridge->postGeneralEvent("empty", Values(), 2, 0);
    bridge->postCountEvent("count", 1, 2, 3);
    QMetaObject::invokeMethod(bridge, "postEventMethod", Q_ARG(QString, "invoked"),
                              Q_ARG(QVariantMap, (QVariantMap{{"n", 5}})));
    bridge->postAppEndEvent(3, -4);
    EXPECT_TRUE(bridge->isPolished() && bridge->checkLoadLibState());
    EXPECT_TRUE(bridge->checkABTestTagExist("blue"));
    EXPECT_FALSE(bridge->checkABTestTagExist("green"));

    const QJsonArray records = spooledRecords(scratchPath());
    EXPECT_THAT(column(records, "type"), ElementsAre("start", "event", "event", "count", "event", "end"));
    EXPECT_THAT(column(records, "event"), ElementsAre("", "hash", "empty", "count", "invoked", ""));
    EXPECT_THAT(column(records, "numbers"),
                ElementsAre("[-1,2]", "[4294967295,1]", "[2,0]", "[1,2,3]", "[0,0]", "[3,-4]"));
    EXPECT_THAT(column(records, "values"),
                ElementsAre(R"({"isFirstStart":true,"startType":"1"})", R"({"file":"文\n"})", "{}", "{}",
                            R"({"n":"5"})", testing::_));
    EXPECT_GT(records.last()["values"]["durationMs"].toInt(), 0);

    const Values header = {
        {"appKey", "0123456789abcdef"},
        {"version", "0.0.0.X"},
        {"mc", "7"},
        {"guid", KDcInfoCDetail::getGuid()},
        {"uuid", KDcInfoCDetail::getUuid()},
        {"custom/_module", "qpx"},
        {"custom/_hdid", KDcInfoCDetail::getHdid()},
    };
    for (const QString &name : header.keys())
        EXPECT_THAT(column(records, "header/" + name), testing::Each(header[name].toStdString())) << name;
}

TEST(KDcInfoC, NoPostIsLostWhileAnotherThreadLoadsTheSdk)
{
    constexpr int kThreads = 8;
    CloudApplication app;
    setConsent(true);
    storeUserId("stored");
    app.cloud.userId = "cloud";
    {
        std::latch start(kThreads);
        std::vector<std::jthread> threads;
        for (int i = 0; i < kThreads; ++i) {
            threads.emplace_back([&] {
                start.arrive_and_wait();
                app.getDcInfo()->postCountEvent("race", 1, 0, 0);
            });
        }
    }
    QCoreApplication::processEvents();
    app.getDcInfo()->postCountEvent("later", 1, 0, 0);

    const std::vector<std::string> users = column(spooledRecords(), "header/userId");
    ASSERT_EQ(users.size(), kThreads + 1u);
    EXPECT_EQ(users.front(), "stored");
    EXPECT_EQ(users.back(), "cloud");
}

TEST(KDcInfoC, FollowsTheCloudAccount)
{
    CloudApplication app;
    setConsent(true);
    storeUserId("stored");
    const auto postAs = [&](const QString &userId, const std::function<void()> &notify) {
        app.cloud.userId = userId;
        notify();
        app.getDcInfo()->postCountEvent("count", 1, 0, 0);
    };
    postAs("a", [] {});
    postAs("b", [&] { Q_EMIT app.cloud.initFinished(); });
    postAs("c", [&] { Q_EMIT app.cloud.userInfoChange(1); });
    postAs("d", [&] { Q_EMIT app.cloud.logincancel(); });
    postAs({}, [&] { Q_EMIT app.cloud.disconnected(); });
    EXPECT_THAT(column(spooledRecords(), "header/userId"), ElementsAre("a", "b", "c", "d", "stored"));
}

TEST(KDcInfoC, TriesAMissingSdkOnce)
{
    ASSERT_TRUE(QFile::rename(installationPath(kSdkFile), scratchPath("sdk")));
    const TestApplication app;
    app.getDcInfo()->postGeneralEvent("event", Values{{"a", "b"}}, 0, 0);
    ASSERT_TRUE(QFile::rename(scratchPath("sdk"), installationPath(kSdkFile)));
    EXPECT_FALSE(app.getDcInfo()->checkABTestTagExist("tag"));
    EXPECT_TRUE(app.getDcInfo()->isPolished());
    EXPECT_FALSE(app.getDcInfo()->checkLoadLibState());
}

TEST(KDcInfoC, UsesWhatAnIncompleteSdkHas)
{
    writeFile(installationPath(kSdkFile), readFile(buildPath("tests/diag/usage/partial_usagestat.so")));
    {
        const TestApplication app;
        KDcInfoC *bridge = app.getDcInfo();
        bridge->postGeneralEvent("values", Values{{"a", "b"}}, 0, 0);
        bridge->postGeneralEvent("bare", Values(), 0, 0);
        bridge->postCountEvent("count", 1, 0, 0);
        bridge->postAppStartEvent(0, 0);
        bridge->postAppEndEvent(0, 0);
    }
    EXPECT_EQ(readFile(scratchPath("calls")), "bare uninit");
}

TEST(KDcInfoC, CallbackSeesASampleOfOneEventInTen)
{
    KDcInfoCDetail::postSampledEvent("without a bridge", {});
    const TestApplication app;
    setConsent(true);
    static int seen = 0;
    app.getDcInfo()->ensurePolished();
    EXPECT_TRUE(app.getDcInfo()->setInfocCallback([](const ushort *, const ushort *event, const ushort *, ushort **,
                                                     quint32) { seen += QString::fromUtf16(event) == "sampled"; }));
    for (int call = 0; call < 2000; ++call)
        KDcInfoCDetail::postSampledEvent("sampled", {});
    EXPECT_NEAR(seen, 200, 95); // Seven standard deviations.
    EXPECT_EQ(spooledRecords().size(), seen);
}

TEST(KDcInfoC, ACallbackSetTooEarlyStaysRefused)
{
    const TestApplication app;
    EXPECT_FALSE(app.getDcInfo()->setInfocCallback(nullptr));
    app.getDcInfo()->ensurePolished();
    EXPECT_FALSE(app.getDcInfo()->setInfocCallback(nullptr));
}

TAVORIN_TEST_ROLE(isFirstStart)
{
    const TestApplication app;
    return app.getDcInfo()->isFirstStartApp() + app.getDcInfo()->isFirstStartApp();
}

TEST(KDcInfoC, OnlyANewInstallationMakesAFirstStartAgain)
{
    constexpr int kTwiceTrue = 2;
    EXPECT_EQ(runRole("isFirstStart").exitCode, kTwiceTrue);

    KCommonSettings settings;
    settings.setValue("firstStartTime", QDateTime::currentDateTime().addDays(-2));
    settings.setValue("InstallTime", QDateTime::currentDateTime().addDays(-1));
    settings.setValue("InstallType", "update");
    EXPECT_EQ(runRole("isFirstStart").exitCode, 0);

    settings.setValue("InstallType", "install");
    EXPECT_EQ(runRole("isFirstStart").exitCode, kTwiceTrue);
    EXPECT_EQ(runRole("isFirstStart").exitCode, 0);
}
