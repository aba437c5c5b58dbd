#include <support/Test.h>
#include <support/TestApplication.h>

#include <tavorin/comm/services/KCloudSvrProxy.h>

#include <QDialog>
#include <QSignalSpy>
#include <QTimer>

using namespace tavorin::test;

namespace {

const QString kLoginUrl = "tavdravo://type=openWebsite&jsStr=logintype:select";

void installModule()
{
    writeFile(installationPath("addons/dravoipc/dravoipc.so"),
              readFile(buildPath("tests/comm/services/scripted_cloud.so")));
}

QVariant takeCalls()
{
    const QVariant calls = qApp->property("cloudCalls").toStringList();
    qApp->setProperty("cloudCalls", {});
    return calls;
}

TEST(KCloudSvrProxy, IsInertUntilItsModuleArrivesAndStartsItOnce)
{
    QFile::remove(installationPath("addons/dravoipc/dravoipc.so"));
    TestApplication application;
    application.setProperty("cloudUser", "Ada");
    {
        KCloudSvrProxy cloud;
        const QSignalSpy started(&cloud, &KCloudSvrProxy::dravoInited);
        KRpcResponse response;
        cloud.getLoginInfoIpcRes(&response);
        cloud.loginEx("a:1");
        EXPECT_EQ(cloud.asyncCall("method", {}, nullptr, {}), "");
        EXPECT_FALSE(cloud.checkDravoAutoLogin());
        EXPECT_EQ(cloud.dravoEventObject(), nullptr);

        installModule();
        cloud.getLoginInfoIpcRes(&response);
        EXPECT_EQ(response.values["result"], "ok");
        EXPECT_FALSE(cloud.isLogined());
        EXPECT_EQ(started.count(), 0);

        EXPECT_TRUE(cloud.cancelCall(cloud.changeContentSearchStatus(true, nullptr, {})));
        cloud.logout();
        EXPECT_TRUE(cloud.isLogined());
        EXPECT_EQ(started.count(), 1);
    }
    EXPECT_EQ(
        takeCalls(),
        QStringList({"init", "changeContentSearchStatus ChangeContentSearchStatusArg(status=1)", "Logout[]", "free"}));
}

TEST(KCloudSvrProxy, TellsALoginFromAChangeOfTheAccount)
{
    installModule();
    TestApplication application;
    KCloudSvrProxy cloud;
    QString heard;
    QObject::connect(&cloud, &KCloudSvrProxy::loginStatusChanged, [&] { heard += "status "; });
    QObject::connect(&cloud, &KCloudSvrProxy::userInfoChanged, [&] { heard += "info "; });
    QObject::connect(&cloud, &KCloudSvrProxy::userInfoChange, [&](int value) { heard += QString::number(value); });
    QObject::connect(&cloud, &KCloudSvrProxy::eventNotify, [&](const QString &event) { heard += event; });

    for (const auto &[user, settings, expected] : std::initializer_list<std::array<QString, 3>>{
             {"Ada", "/a", "status 1"},
             {"Ada", "/b", ""},
             {"Eve", "/a", "info 1"},
             {"", "/a", "status 1"},
         }) {
        application.setProperty("cloudUser", user);
        application.setProperty("cloudSettings", settings);
        QMetaObject::invokeMethod(cloud.dravoEventObject(), "LoginStatusChange");
        EXPECT_EQ(std::exchange(heard, {}), expected) << user << settings;
        EXPECT_EQ(cloud.queryLoginInfo("userName"), user);
        EXPECT_EQ(cloud.getCurrentSettingRootPath(), "/a");
    }
    KDravoIpcLoginCache last;
    cloud.getLastUserLoginInfo(&last);
    EXPECT_EQ(last.userName, "Ada");

    cloud.notify("userInfoChange", {});
    QMetaObject::invokeMethod(cloud.dravoEventObject(), "signal_notify", Q_ARG(QString, "news"));
    EXPECT_EQ(heard, "news");
}

TEST(KCloudSvrProxy, ALoginIsTwoArgumentsWhateverAPageSupplies)
{
    installModule();
    TestApplication application("pdf");
    KCloudSvrProxy cloud;
    cloud.login(KCloudSvrProxy::Drive, {}, {});
    application.setProperty("cloudRuns", true);
    cloud.login(KCloudSvrProxy::AdType(9), "a:%2 --run", "\"x\"\t-y");

    EXPECT_EQ(takeCalls(),
              QStringList({
                  "init",
                  "start " + kLoginUrl + "|loginSrc:pdf_____pdf|appName:pdf adType=drive",
                  "cmdNotify[" + kLoginUrl + "|a:%2%20--run|loginSrc:pdf_____%22x%22%09-y|appName:pdf,adType=default]",
              }));
}

TEST(KCloudSvrProxy, TheLitePackageWithoutAClientShowsANoticeInsteadOfTheLogin)
{
    installModule();
    setProductValue("Support/QPXLiteVersion", true);
    TestApplication application;
    KCloudSvrProxy cloud;
    bool noticed = false;
    QTimer::singleShot(0, &cloud, [&] {
        if (auto *notice = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            noticed = true;
            notice->accept();
        }
    });
    cloud.loginEx({});
    EXPECT_TRUE(noticed);
    EXPECT_EQ(takeCalls(), QStringList({"init", "start "}));
}

} // namespace
