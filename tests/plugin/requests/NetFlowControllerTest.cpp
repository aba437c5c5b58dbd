/*
 * Tests the plugin flow controller against a loopback server: the JSON it sends, how it reads
 * answers, its limit on parallel queries and its shutdown. The controller is a singleton reached
 * through controller(), while Host supplies a fake cloud service whose login state the tests
 * switch. Queries come back as objects that announce their end with a signal, which ask() waits
 * for. Reports return nothing, so the tests wait for the server's request count instead.
 */
#include "Json.h"

#include <support/LogCapture.h>
#include <support/Test.h>
#include <support/TestApplication.h>
#include <support/plugins/LoopbackServer.h>

#include <tavorin/comm/services/KCloudSvrProxy.h>
#include <tavorin/diag/usage/KDcInfoCDetail.h>
#include <tavorin/plugin/requests/KPluginNetFlowController_p.h>
#include <tavorin/runtime/settings/KCommonSettings.h>

#include <QSignalSpy>

namespace tavorin::test {
namespace {

using Query = KPluginQueryFlowRequest;

// A cloud service whose login state is set by the test and announced by the usual signal.
class Cloud : public KCloudSvrProxy
{
public:
    void getUserLoginInfo(KDravoIpcLoginCache *info) override { *info = m_login; }

    void setLoggedIn(bool isLoggedIn)
    {
        // The sid stays filled after a logout, so a controller that ignored isLogined would be
        // caught sending it. The state is stored before the signal, because a slot may read it
        // back at once.
        m_login = {.isLogined = isLoggedIn, .encryptQpxSid = "sid"};
        Q_EMIT loginStatusChanged();
    }

private:
    KDravoIpcLoginCache m_login;
};

struct Host : TestApplication
{
    KCloudSvrProxy *cloudService() override { return &cloud; }
    Cloud cloud;
};

KPluginNetFlowController &controller()
{
    return *KPluginNetFlowController::instance();
}

// Sends one query, waits for its end and hands it to the caller, who owns it. The spy is attached
// only after queryFlow() has returned, so completion must come later than that, even for a query
// that is not sent.
std::unique_ptr<Query> ask(const KPluginFlowInfo &info = {})
{
    std::unique_ptr<Query> query(controller().queryFlow(info));
    const QSignalSpy completed(query.get(), &Query::completed);
    EXPECT_TRUE(waitFor([&] { return completed.size() == 1; }));
    return query;
}

class NetFlow : public testing::Test
{
protected:
    // The members are built before this body runs, so the application already exists when the
    // address is stored.
    NetFlow() { KCommonSettings().setValue("PluginMgr/Flow", m_server.url()); }

    // Counts the requests to all paths together, since the server was created.
    [[nodiscard]] bool waitForRequests(int count) const
    {
        return waitFor([&] { return m_server.count() == count; });
    }

    [[nodiscard]] QByteArray lastBody() const { return json(m_server.requests().last().body); }

    LoopbackServer m_server;
    Host m_host;
};

TEST_F(NetFlow, QueriesAndReportsDescribeThePackageAndTheAccount)
{
    KCommonSettings().setValue("Version", "11.1.0.7");
    // The expected bodies hold this as 12.34: both parts lose their leading zeros.
    KDcInfoCDetail::setMC("0012.034");
    platform::RegistrySettings account("HKCU/Software/Fennick/QPXCloud");
    account.setValue("usertype", "b");
    // Expected as "b,a,c" once logged in: the single type comes first, and its repetition in the
    // list is dropped.
    account.setValue("multi_usertype", "a,b,c");
    const KPluginFlowInfo info{.oldRes = true,
                               .clientSid = "device",
                               .resSize = "9",
                               .resUrl = "listed",
                               .resName = "notes",
                               .resVer = "1.0.0.2",
                               .resHost = "qpx",
                               .resMode = "m",
                               .flowType = "auto",
                               .customDistSrc = "unsent"};
    const QByteArray common = R"({"app_name":"qpx_plugin", "flow_type":"auto", "old_res":"1", "client_ver":"11.1.0.7",
        "client_dist":"12.34", "res_name":"notes", "res_ver":"1.0.0.2", "res_host":"qpx", "res_mode":"m",)";

    EXPECT_TRUE(ask(info)->isPassed());
    EXPECT_EQ(m_server.requests("/v2/query").last().headers["content-type"], "application/json");
    // Whole bodies are compared, so customDistSrc turning up would fail here. While logged out,
    // user_type is empty despite the registry values, and client_sid is the one from the info.
    EXPECT_EQ(lastBody(),
              json(common + R"("user_type":"", "client_sid":"device", "res_url":"listed", "res_size":"9"})"));

    m_host.cloud.setLoggedIn(true);
    // A report without a URL must not be sent. One query and one report make the 2 requests
    // awaited below, and the last body must belong to the second call. Its size does not fit in 32
    // bits.
    controller().reportDownloadedInfo(info, {}, true, 1);
    controller().reportDownloadedInfo(info, "used", false, 5'000'000'000);
    ASSERT_TRUE(waitForRequests(2));
    EXPECT_EQ(m_server.count("/v2/report"), 1);
    EXPECT_EQ(lastBody(), json(common + R"("user_type":"b,a,c", "client_sid":"sid", "res_url":"used",
                                           "size":5000000000, "status":"failed"})"));

    m_host.cloud.setLoggedIn(false);
    // This info has no clientSid to fall back on, so the field is sent empty.
    controller().reportDownloadedInfo({.resDiffVer = "1.0.0.1"}, "used", true, 1);
    ASSERT_TRUE(waitForRequests(3));
    EXPECT_EQ(QJsonDocument::fromJson(lastBody())["client_sid"], "");
    EXPECT_EQ(QJsonDocument::fromJson(lastBody())["res_diffver"], "1.0.0.1");
    EXPECT_THAT(controller().userTypes(), testing::IsEmpty());
}

TEST_F(NetFlow, ReadsTheAnswer)
{
    // Fields left out of a row expect an empty URL and zeros. The number 1 passes like true, a
    // file URL is dropped without turning the pass into a refusal, and an object without "pass" is
    // a refusal, while an array is unreadable.
    const struct
    {
        QByteArray answer;
        Query::State state;
        QString url;
        quint64 size = 0;
        quint64 time = 0;
    } cases[] = {
        {R"({"pass":true,"info":{"url":"HTTPS://a/b","file_size":"12","last_modify_time":1700000000000}})",
         Query::Passed, "HTTPS://a/b", 12, 1'700'000'000'000},
        {R"({"pass":1})", Query::Passed},
        {R"({"pass":true,"info":{"url":"file:///etc/passwd"}})", Query::Passed},
        {R"({"pass":0,"info":{"url":"http://a/b"}})", Query::Refused},
        {"{}", Query::Refused},
        {"[]", Query::Unreadable},
        {"<html>", Query::Unreadable},
    };
    for (const auto &[answer, state, url, size, time] : cases) {
        SCOPED_TRACE(answer.constData());
        m_server.answer("/v2/query", answer);
        const auto query = ask();
        EXPECT_EQ(query->state(), state);
        EXPECT_EQ(query->url(), url);
        EXPECT_EQ(query->fileSize(), size);
        EXPECT_EQ(query->lastModifyTime(), time);
    }
    m_server.fail("/v2/query", 500);
    EXPECT_EQ(ask()->state(), Query::NetworkError);
}

TEST_F(NetFlow, AQueryCompletesWithoutAServerAndWithASilentOne)
{
    // Without an address nothing can be sent, yet ask() still requires the completed signal.
    KCommonSettings().remove("PluginMgr/Flow");
    EXPECT_EQ(ask()->state(), Query::NotSent);

    KCommonSettings().setValue("PluginMgr/Flow", m_server.url());
    // The server accepts the request but stays silent, so the query has to give up on its own
    // before the wait in ask() runs out.
    m_server.stall("/v2/query");
    EXPECT_EQ(ask()->state(), Query::NetworkError);
}

TEST_F(NetFlow, KeepsFiveInFlightAndSkipsWithdrawnQueries)
{
    const LogCapture log;
    m_server.stall("/v2/query");
    std::vector<std::unique_ptr<Query>> queries;
    // Of 7 queries, 5 go out and 2 queue up, which is the count in the log line.
    for (int i = 0; i < 7; ++i)
        queries.emplace_back(controller().queryFlow({}));
    ASSERT_TRUE(waitForRequests(5));
    EXPECT_TRUE(log.contains("Info", "busy. pending request count: 2")) << log.text();

    // Index 0 is in flight and index 5 still waits. Deleting the waiting one must keep it from
    // being sent, so the server sees 5 requests plus that of index 6, which makes 6.
    queries[0].reset();
    queries[5].reset();
    m_server.heal();
    EXPECT_TRUE(waitFor([&] { return queries.back()->isPassed(); }));
    EXPECT_EQ(m_server.count(), 6);
}

TEST_F(NetFlow, QuittingEndsOpenQueriesWithoutASignal)
{
    m_server.stall("/v2/query");
    // A QPointer does not own the query. It only shows, by turning null, that the controller has
    // deleted it.
    const QPointer query = controller().queryFlow({});
    const QSignalSpy completed(query.data(), &Query::completed);
    ASSERT_TRUE(waitForRequests(1));

    TestApplication::runAndQuit();
    controller().stop();
    EXPECT_TRUE(query.isNull());
    EXPECT_TRUE(completed.isEmpty());
}

} // namespace
} // namespace tavorin::test
