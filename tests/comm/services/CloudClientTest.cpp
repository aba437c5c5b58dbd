// The proxy with the real module "dravoipc" and the real cloud client, each process as shipped.

#include <comm/ipc/HostileMessages.h>
#include <support/ChildProcess.h>
#include <support/Configuration.h>
#include <support/LogCapture.h>
#include <support/Test.h>
#include <support/TestApplication.h>
#include <support/Wait.h>

#include <tavorin/comm/services/DravoTypes.h>
#include <tavorin/comm/services/KCloudSvrProxy.h>
#include <tavorin/platform/registry/RegistrySettings.h>

#include <CloudInterface.h>

#include <QCryptographicHash>
#include <QFileInfo>
#include <QPasswordDigestor>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QUrlQuery>

using namespace tavorin::test;

namespace {

constexpr char kDomain[] = "cloud.test";
constexpr char kSessionItem[] = "qpxsid";
/// That of the cloud client's accounts.
constexpr int kKeyIterations = 20000;

/// Collects what the module delivers to a receiver's slot.
class Results : public QObject
{
    Q_OBJECT

public:
    /// The value of that call, once it has come.
    std::optional<std::pair<bool, QString>> take(const QString &callId)
    {
        if (!waitFor([&] { return m_values.contains(callId); }))
            return std::nullopt;
        return m_values.take(callId);
    }

    QMap<QString, bool> searches;

public Q_SLOTS:
    void onResult(bool succeeded, const QString &callId, const QString &value)
    {
        m_values.insert(callId, {succeeded, value});
    }

    void onSearch(bool succeeded, const QString &callId, bool on)
    {
        m_values.insert(callId, {succeeded, {}});
        searches.insert(callId, on);
    }

private:
    QMap<QString, std::pair<bool, QString>> m_values;
};

/// A host that hands out its proxy, as the suite's applications do.
class CloudApplication : public TestApplication
{
public:
    KCloudSvrProxy *cloudService() override { return &cloud; }

    KCloudSvrProxy cloud;
};

/// A value below "HKEY_CURRENT_USER\Software\Fennick" that the cloud client writes.
QString registryText(const QString &key, const QString &name)
{
    return tavorin::platform::RegistrySettings(R"(HKEY_CURRENT_USER\Software\Fennick\)" + key).value(name).toString();
}

/// A deployment whose cloud client accepts "ada" with the password "lovelace", and opens addresses with a program
/// that does nothing.
void deployCloud()
{
    const QByteArray salt = "pepper and salt";
    const QByteArray key =
        QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, "lovelace", salt, kKeyIterations, 32);
    writeFile(scratchPath("accounts.ini"),
              "[ada]\nName=Ada Lovelace\nId=1815\nSalt=" + salt.toHex() + "\nKey=" + key.toHex() + '\n');
    setDeploymentValue("Cloud/Domain", kDomain);
    setDeploymentValue("Cloud/Accounts", scratchPath("accounts.ini"));
    setDeploymentValue("Cloud/Browser", QStandardPaths::findExecutable("true"));
}

/// The clients that the test starts show their login windows nowhere. For after the application object, which
/// keeps its screen.
void hideClientWindows()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
}

std::optional<std::pair<bool, QString>> call(KCloudSvrProxy &cloud, Results &results, const QString &method,
                                             const QStringList &arguments)
{
    return results.take(cloud.asyncCall(method, arguments, &results, "onResult"));
}

QString sessionOf(const QString &url)
{
    return QUrlQuery(QUrl(url)).queryItemValue(kSessionItem);
}

TEST(CloudClient, LogsInAndOutThroughTheModuleAndTheClient)
{
    deployCloud();
    TestApplication application;
    hideClientWindows();
    Results results;
    {
        KCloudSvrProxy cloud;
        const QSignalSpy changes(&cloud, &KCloudSvrProxy::loginStatusChanged);
        EXPECT_FALSE(cloud.checkDravoRunning());

        // The login page starts the client, which then serves the module.
        cloud.login(KCloudSvrProxy::Normal, {}, {});
        EXPECT_TRUE(cloud.checkDravoRunning());
        EXPECT_EQ(call(cloud, results, "Login", {"ada", "babbage"}), std::pair(false, QString("4")));
        EXPECT_EQ(call(cloud, results, "Login", {"eve", "lovelace"}), std::pair(false, QString("4")));
        EXPECT_FALSE(cloud.isLogined());
        EXPECT_EQ(call(cloud, results, "Login", {"ada", "lovelace"}), std::pair(true, QString("0")));
        ASSERT_TRUE(waitFor([&] { return cloud.isLogined(); }));
        EXPECT_EQ(changes.count(), 1);
        EXPECT_EQ(cloud.queryLoginInfo("userName"), "Ada Lovelace");
        EXPECT_EQ(cloud.queryLoginInfo("userID"), "1815");
        const QString sessionKey = cloud.queryLoginInfo("qpxKey").toString();
        EXPECT_EQ(sessionKey.size(), 32);
        EXPECT_TRUE(cloud.checkDravoLogined());
        // The file dialog finds the user and the folder of their cloud documents in the registry.
        EXPECT_EQ(registryText(R"(qpxcloud\userinfo)", "userid"), "1815");
        EXPECT_TRUE(QFileInfo(registryText(R"(qpxcloud\usercenter\1815)", "syncFileRoot")).isDir());

        // A login page that the user asks for again while logged in changes nothing.
        cloud.login(KCloudSvrProxy::Normal, {}, {});
        const QString search = cloud.changeContentSearchStatus(true, &results, "onSearch");
        ASSERT_TRUE(results.take(search));
        EXPECT_TRUE(results.searches[search]);
        const QString asked = cloud.getContentSearchStatus(&results, "onSearch");
        ASSERT_TRUE(results.take(asked));
        EXPECT_TRUE(results.searches[asked]);

        // A cancelled call reaches nobody.
        const QString cancelled = cloud.asyncCall("openVipAutoLoginUrl", {"https://cloud.test/"}, &results, "onResult");
        EXPECT_TRUE(cloud.cancelCall(cancelled));
        EXPECT_FALSE(cloud.cancelCall(cancelled));
        EXPECT_EQ(call(cloud, results, "noSuchMethod", {}), std::pair(false, QString("8")));

        // Only addresses of the cloud's own domain, over https, get the session.
        for (const auto &[url, getsSession] : std::initializer_list<std::pair<QString, bool>>{
                 {"https://cloud.test/vip?from=menu", true},
                 {"https://docs.CLOUD.test:8443/a", true},
                 {"http://cloud.test/", false},
                 {"https://evilcloud.test/", false},
                 {"https://cloud.test.evil.example/", false},
                 {"https://cloud.test@evil.example/", false},
                 {"https://evil.example/?next=https://cloud.test/", false},
                 {"https://test/", false},
             }) {
            const auto opened = call(cloud, results, "openVipAutoLoginUrl", {url});
            ASSERT_TRUE(opened) << url;
            EXPECT_EQ(sessionOf(opened->second), getsSession ? sessionKey : QString()) << url;
            EXPECT_EQ(QUrl(opened->second).host(), QUrl(url).host()) << url;
        }

        cloud.logout();
        ASSERT_TRUE(waitFor([&] { return !cloud.isLogined(); }));
        EXPECT_EQ(changes.count(), 2);
        EXPECT_EQ(registryText(R"(qpxcloud\userinfo)", "userid"), "");
        EXPECT_EQ(cloud.queryLoginInfo("qpxKey"), "");
        KDravoIpcLoginCache last;
        cloud.getLastUserLoginInfo(&last);
        EXPECT_EQ(last.userName, "");
        const auto loggedOut = call(cloud, results, "openVipAutoLoginUrl", {"https://cloud.test/"});
        EXPECT_EQ(loggedOut, std::pair(true, QString("https://cloud.test/")));
        EXPECT_EQ(call(cloud, results, "Logout", {}), std::pair(false, QString("2")));
    }
    // The client that the proxy started has ended with it. A program that it started a moment ago may still hold a
    // copy of its socket, between its fork and its exec.
    KCloudSvrProxy after;
    EXPECT_TRUE(waitFor([&] { return !after.checkDravoRunning(); }));
    EXPECT_EQ(call(after, results, "Logout", {}), std::pair(false, QString("1")));
}

/// A cloud client of the test's own; for after the application object.
std::unique_ptr<ChildProcess> startClient()
{
    hideClientWindows();
    return std::make_unique<ChildProcess>(installationPath("dravoclient"));
}

/// The deployment of the cloud, for what is made after it.
struct CloudDeployment
{
    CloudDeployment() { deployCloud(); }
};

/// A cloud client that the test started itself, and the application whose proxy has found it.
class RunningCloudClient : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(waitFor([&] { return m_cloud.checkDravoRunning(); }));
    }

    CloudDeployment m_deployment;
    CloudApplication m_application;
    std::unique_ptr<ChildProcess> m_client = startClient();
    KCloudSvrProxy &m_cloud = m_application.cloud;
    Results m_results;
};

TEST_F(RunningCloudClient, FindsAClientThatRunsAlreadyAndForgetsTheLoginWhenItDies)
{
    const QSignalSpy disconnects(&m_cloud, &KCloudSvrProxy::disconnected);
    QStringList events;
    QObject::connect(&m_cloud, &KCloudSvrProxy::eventNotify, [&](const QString &event) { events << event; });
    EXPECT_EQ(call(m_cloud, m_results, "Login", {"ada", "lovelace"}), std::pair(true, QString("0")));
    ASSERT_TRUE(waitFor([&] { return m_cloud.isLogined(); }));

    // A second proxy shares the module, gets the login at once and leaves it to the first.
    {
        KCloudSvrProxy other;
        EXPECT_TRUE(other.checkDravoRunning());
        EXPECT_TRUE(other.isLogined());
    }
    EXPECT_TRUE(m_cloud.checkDravoLogined());

    m_client->killNow();
    ASSERT_TRUE(waitFor([&] { return !m_cloud.isLogined(); }));
    EXPECT_TRUE(events.contains("disconnected"));
    EXPECT_EQ(disconnects.count(), 1);
    EXPECT_FALSE(m_cloud.checkDravoRunning());
}

TEST_F(RunningCloudClient, AMessageThatClaimsMoreThanItsFrameHoldsCostsTheClientNothingAndEndsOnlyItsConnection)
{
    using namespace tavorin::test::ipc;
    const qint64 pid = m_client->processId();
    const std::pair<const char *, QByteArray> cases[] = {
        {"method name", hugeMethodName()},
        {"string", hugeString("login", 1)},
        {"list", hugeList("cmdNotify", 1)},
    };
    // What the first call that cannot be read costs a process once, such as its first exception and its first error in
    // the log, is no cost of a message.
    ASSERT_TRUE(serverCloses(dravocloud::kPipeName, "?"));
    for (const auto &[what, message] : cases) {
        ASSERT_TRUE(resetPeakMemory(pid));
        const qint64 before = peakMemory(pid);
        EXPECT_TRUE(serverCloses(dravocloud::kPipeName, message)) << what;
        EXPECT_LT(peakMemory(pid) - before, kFewMiB) << what;
    }
    EXPECT_EQ(call(m_cloud, m_results, "Login", {"ada", "lovelace"}), std::pair(true, QString("0")));
}

TEST(CloudClient, NeitherAStartWithoutAClientNorALoginThatStartsOneLogsAnError)
{
    // Nobody is logged in before the first login starts a client, which then takes a moment to listen: no fault.
    constexpr std::chrono::milliseconds kConnectTime(500);
    deployCloud();
    TestApplication application;
    hideClientWindows();
    const LogCapture log;
    const auto hasLoggedAnError = [&] {
        return waitFor([&] { return log.contains("Error", QString::fromUtf16(dravocloud::kPipeName)); }, kConnectTime);
    };
    KCloudSvrProxy cloud;
    EXPECT_FALSE(cloud.checkDravoAutoLogin());
    EXPECT_FALSE(cloud.checkDravoRunning());
    EXPECT_FALSE(hasLoggedAnError()) << log.text();

    Results results;
    cloud.login(KCloudSvrProxy::Normal, {}, {});
    EXPECT_EQ(call(cloud, results, "Login", {"ada", "lovelace"}), std::pair(true, QString("0")));
    EXPECT_FALSE(hasLoggedAnError()) << log.text();
}

TEST(CloudClient, WithoutTheModuleTheProxyIsInert)
{
    deployCloud();
    QFile::remove(installationPath("addons/dravoipc/dravoipc.so"));
    TestApplication application;
    KCloudSvrProxy cloud;
    cloud.login(KCloudSvrProxy::Normal, {}, {});
    EXPECT_FALSE(cloud.checkDravoRunning());
    EXPECT_EQ(cloud.asyncCall("Login", {"ada", "lovelace"}, nullptr, {}), "");
    EXPECT_FALSE(cloud.isLogined());
    EXPECT_EQ(cloud.dravoEventObject(), nullptr);
}

} // namespace

#include "CloudClientTest.moc"
