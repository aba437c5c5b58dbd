#include "Json.h"

#include <support/Test.h>
#include <support/TestApplication.h>
#include <support/plugins/LoopbackServer.h>

#include <tavorin/plugin/requests/KPluginDiffQueryManager_p.h>
#include <tavorin/runtime/config/Info.h>
#include <tavorin/runtime/settings/KCommonSettings.h>

#include <QSignalSpy>

#include <thread>

namespace tavorin::test {
namespace {

using Manager = KPluginDiffQueryManager;

constexpr char kFailure[] = "failure";

/// A started query for version 1.0.0.2.
struct Question
{
    explicit Question(const QString &name, const QStringList &missed = {"1.0.0.1"}, bool manual = false)
        : queryer(Manager::instance()->newQuery(name, "1.0.0.2"))
        , results(queryer.data(), &KPluginDiffQueryer::queryResult)
    {
        queryer->setMissed(missed);
        queryer->setManual(manual);
        Manager::instance()->start(queryer);
    }

    /// As JSON text, or kFailure.
    QByteArray entry() const
    {
        EXPECT_TRUE(waitFor([this] { return queryer.isNull(); }));
        EXPECT_EQ(results.size(), 1);
        if (!results.value(0).value(0).toBool())
            return kFailure;
        return QJsonDocument::fromVariant(results[0][1]).toJson(QJsonDocument::Compact);
    }

    QPointer<KPluginDiffQueryer> queryer;
    QSignalSpy results;
};

class DiffQuery : public testing::Test
{
protected:
    DiffQuery()
    {
        KCommonSettings().setValue("PluginMgr/kpdq/url", m_server.url("/diff"));
        KCommonSettings().setValue("PluginMgr/kpdq/packint", 1);
        setProductValue("Setup/PipeNumber", "12.3");
        m_application.emplace();
    }

    LoopbackServer m_server;
    std::optional<TestApplication> m_application;
};

TEST_F(DiffQuery, OneRequestCarriesAllQuestionsAndEachGetsItsOwnEntry)
{
    m_server.answer("/diff", R"({"success":true, "root":"r", "data":[7, {"name":"maps", "version":"1.0.0.3"},
        {"name":"NOTES", "version":"1.0.0.02", "diffver":["1.0.0.1"], "root":"own"}]})");
    const Question earlier("notes", {});
    const Question notes("notes", {"1.0.0.1", "0.9.0.0"}, true);
    const Question maps("maps");

    EXPECT_EQ(notes.entry(), json(R"({"name":"NOTES", "version":"1.0.0.02", "diffver":["1.0.0.1"], "root":"r"})"));
    EXPECT_EQ(earlier.entry(), kFailure);
    EXPECT_EQ(maps.entry(), kFailure);
    ASSERT_EQ(m_server.count(), 1);
    EXPECT_EQ(m_server.requests().last().headers["content-type"], "application/json");
    EXPECT_EQ(json(m_server.requests().last().body),
              json(R"({"qpxver":")" + zrt::info::version().toUtf8() + R"(", "distsrc":"12.3", "query":[
                  {"manual":1, "name":"notes", "version":"1.0.0.2", "missed":["1.0.0.1", "0.9.0.0"]},
                  {"manual":0, "name":"maps", "version":"1.0.0.2", "missed":["1.0.0.1"]}]})"));
}

TEST_F(DiffQuery, EveryFailureIsAnsweredAndNotRetried)
{
    for (const char *answer : {R"({"success":0, "data":[{"name":"notes", "version":"1.0.0.2"}]})", "[]", "<html>"}) {
        m_server.answer("/diff", answer);
        EXPECT_EQ(Question("notes").entry(), kFailure) << answer;
    }
    m_server.fail("/diff", 503);
    EXPECT_EQ(Question("notes").entry(), kFailure);
    EXPECT_EQ(m_server.count(), 4);
}

TEST_F(DiffQuery, AnswersWhenTheTransferCannotStart)
{
    ASSERT_TRUE(QFile::remove(installationPath("netfetch.so")));
    EXPECT_EQ(Question("notes").entry(), kFailure);
}

TEST_F(DiffQuery, SendsAQuestionOfAnotherThreadThatStartsAfterTheQuietTime)
{
    Manager *manager = Manager::instance();
    KPluginDiffQueryer *late = nullptr;
    std::thread([&] { late = manager->newQuery("late", "1.0.0.2"); }).join();
    EXPECT_EQ(Question("notes").entry(), kFailure);

    const QSignalSpy results(late, &KPluginDiffQueryer::queryResult);
    std::thread([&] { manager->start(late); }).join();
    EXPECT_TRUE(waitFor([&] { return results.size() == 1; }));
}

TEST_F(DiffQuery, QuittingDropsOpenQuestionsWithoutASignal)
{
    m_server.stall("/diff");
    Manager *manager = Manager::instance();
    const Question question("notes");
    ASSERT_TRUE(waitFor([this] { return m_server.count() == 1; }));

    TestApplication::runAndQuit();
    EXPECT_TRUE(question.queryer.isNull());
    EXPECT_TRUE(question.results.isEmpty());
    EXPECT_EQ(Manager::instance(), nullptr);
    EXPECT_EQ(manager->newQuery("notes", "1.0.0.2"), nullptr);
}

TEST_F(DiffQuery, ThereIsNoManagerWhileSwitchedOff)
{
    KCommonSettings().setValue("PluginMgr/kpdq/sw", false);
    EXPECT_EQ(Manager::instance(), nullptr);
}

TEST_F(DiffQuery, ThereIsNoManagerWithoutAService)
{
    KCommonSettings().remove("PluginMgr/kpdq/url");
    EXPECT_EQ(Manager::instance(), nullptr);
}

} // namespace
} // namespace tavorin::test
