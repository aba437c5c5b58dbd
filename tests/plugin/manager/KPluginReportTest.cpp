#include <diag/usage/Records.h>
#include <support/TestApplication.h>

#include <tavorin/plugin/KPluginReport_p.h>
#include <tavorin/plugin/KPluginsSettings.h>

namespace tavorin::test {
namespace {

using Values = QVariantMap;

QVector<Values> reportedValues()
{
    QVector<Values> values;
    for (const QJsonValue record : spooledRecords()) {
        if (record["event"] == "tavorin_kpluginmgr_qpxplugins")
            values << record["values"].toObject().toVariantMap();
    }
    return values;
}

void reportTwoFailuresAndSuccesses(int successes)
{
    KPluginReport::writeInfoCollect(KPluginReport::ManagerInfo, KPluginReport::PLUGINMGR_CONFIG_READ_FAILED);
    KPluginReport::writeInfoCollect(KPluginReport::PluginInfo, KPluginReport::PLUGIN_DOWNLOAD_FAILED,
                                    {"notes", "1.0.0.1", "-4"});
    for (int count = 0; count < successes; ++count)
        KPluginReport::writeInfoCollect(KPluginReport::SuccessInfo, KPluginReport::SUCCESS_LIST_UPDATE, {"list"});
}

const Values kFailures[] = {
    {{"infotype", "0"}, {"errorcode", "4"}},
    {{"infotype", "1"}, {"errorcode", "5"}, {"extrainfo", "notes&1.0.0.1&-4"}},
};
const Values kSuccess = {{"infotype", "3"}, {"errorcode", "0"}, {"extrainfo", "list"}};
constexpr int kSuccesses = 50;

TEST(KPluginReport, SendsEveryFailureButFewSuccessesByDefault)
{
    setConsent(true);
    const TestApplication application;
    reportTwoFailuresAndSuccesses(kSuccesses);

    const QVector<Values> values = reportedValues();
    ASSERT_GE(values.size(), 2);
    EXPECT_EQ(values.mid(0, 2), QVector<Values>(std::begin(kFailures), std::end(kFailures)));
    // One in a thousand, on average.
    EXPECT_LT(values.size() - 2, kSuccesses / 2);
}

TEST(KPluginReport, SendsEverySuccessWithASampleRateOfOne)
{
    setConsent(true);
    const TestApplication application;
    KPluginsSettings().setValue("kpluginmgr/psr", 1);
    reportTwoFailuresAndSuccesses(kSuccesses);

    const QVector<Values> values = reportedValues();
    ASSERT_EQ(values.size(), 2 + kSuccesses);
    EXPECT_EQ(values.last(), kSuccess);
}

TEST(KPluginReport, SendsNothingWithoutAnApplication)
{
    setConsent(true);
    reportTwoFailuresAndSuccesses(0);
    const TestApplication application;
    EXPECT_TRUE(reportedValues().isEmpty());
}

TEST(KPluginReport, HitsTheSampleRateOnAverage)
{
    constexpr int kDraws = 100000;
    const struct
    {
        int total;
        int rate;
        int fewest;
        int most;
    } cases[] = {{1000, 1, 50, 200}, {1, 1, kDraws, kDraws}, {0, 1, kDraws, kDraws}, {10, 0, 0, 0}};
    for (const auto &[total, rate, fewest, most] : cases) {
        int hits = 0;
        for (int draw = 0; draw < kDraws; ++draw)
            hits += KPluginReport::hitSampleRate(total, rate);
        EXPECT_GE(hits, fewest) << total;
        EXPECT_LE(hits, most) << total;
    }
}

} // namespace
} // namespace tavorin::test
