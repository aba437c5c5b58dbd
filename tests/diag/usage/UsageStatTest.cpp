#include "Records.h"

#include <spool/RecordSpool.h>
#include <support/LogCapture.h>
#include <support/TestApplication.h>
#include <support/plugins/LoopbackServer.h>

#include <tavorin/diag/usage/KDcInfoC.h>
#include <tavorin/plugin/KPluginsSettings.h>

using namespace tavorin::test;
using tavorin::spool::RecordSpool;
using testing::ElementsAre;
using Batches = std::vector<std::vector<std::string>>;

namespace {

void post(const QString &event)
{
    KDcInfoC::instance()->postCountEvent(event, 1, 0, 0);
}

class UsageStat : public testing::Test
{
protected:
    UsageStat()
    {
        setProductValue("Server/UsageStatServer", m_server.url("/usage"));
        KPluginsSettings().setValue("usagestat/debugmode", true);
        m_server.answer("/usage", {});
    }

    /// The events of each request.
    Batches batches() const
    {
        Batches batches;
        for (const LoopbackServer::Request &request : m_server.requests())
            batches.push_back(column(QJsonDocument::fromJson(request.body).array(), "event"));
        return batches;
    }

    static bool drains()
    {
        return waitFor([] { return readTree(usageFolder()).isEmpty(); });
    }

    LoopbackServer m_server;
};

} // namespace

TEST_F(UsageStat, NeitherStoresNorSendsWithoutConsent)
{
    const TestApplication app;
    post("before");
    EXPECT_FALSE(QFile::exists(usageFolder()));

    setConsent(true);
    post("during");
    setConsent(false);
    post("after");
    for (int turn = 0; turn < 5; ++turn)
        QCoreApplication::processEvents();
    EXPECT_THAT(column(spooledRecords(), "event"), ElementsAre("during"));

    setConsent(true);
    post("again");
    ASSERT_TRUE(drains());
    EXPECT_THAT(batches(), ElementsAre(ElementsAre("during", "again")));
}

TEST_F(UsageStat, KeepsABatchUntilTheServerHasTakenIt)
{
    m_server.fail("/usage", 500, 1);
    {
        const TestApplication app;
        const LogCapture log;
        setConsent(true);
        post("failed");
        ASSERT_TRUE(waitFor([&] { return log.contains("Warning", "UsageStatServer"); }));
    }
    m_server.stall("/usage", LoopbackServer::kAtOnce, 1);
    {
        const TestApplication app;
        post("interrupted");
        ASSERT_TRUE(waitFor([&] { return m_server.count() == 2; }));
    }
    const TestApplication app;
    app.getDcInfo()->ensurePolished();
    ASSERT_TRUE(drains());
    EXPECT_EQ(batches(), (Batches{{"failed"}, {"failed"}, {"failed"}, {"interrupted"}}));
}

TEST_F(UsageStat, DropsABatchThatTheServerRefuses)
{
    m_server.fail("/usage", 400, 1);
    const TestApplication app;
    setConsent(true);
    for (const QString &event : QStringList{"refused", "taken"}) {
        post(event);
        ASSERT_TRUE(drains());
    }
    EXPECT_EQ(batches(), (Batches{{"refused"}, {"taken"}}));
}

TEST(RecordSpool, SurvivesATornLineAndHasOneSenderAndALimit)
{
    const RecordSpool spool(scratchPath());
    writeFile(scratchPath("records.jsonl"), R"({"event":"to)");
    EXPECT_TRUE(spool.append({{"event", "whole"}}));

    std::optional<RecordSpool::Batch> batch = spool.takeBatch();
    ASSERT_TRUE(batch);
    EXPECT_THAT(column(batch->records, "event"), ElementsAre("whole"));
    EXPECT_FALSE(spool.takeBatch());

    const QJsonObject large{{"event", QString(300'000, u'x')}};
    EXPECT_TRUE(spool.append(large));
    EXPECT_FALSE(spool.append(large));
    EXPECT_FALSE(QFile::permissions(scratchPath("records.jsonl")) & (QFile::ReadGroup | QFile::ReadOther));

    spool.remove(std::move(*batch));
    EXPECT_EQ(spool.takeBatch().value().records, QJsonArray{large});
}
