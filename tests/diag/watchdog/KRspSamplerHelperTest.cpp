#include <tavorin/diag/watchdog/KRspSamplerHelper.h>
#include <tavorin/diag/watchdog/RspBusyStatus_p.h>

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace KRspSamplerHelper;

namespace {

// A "_" in the application's name must not confuse the pid at the end of a value name.
const QString kApplication = QStringLiteral("my_app");

class RspSamplerHelperTest : public testing::Test
{
protected:
    void SetUp() override { QCoreApplication::setApplicationName(kApplication); }

    static QString stored(const QString &kind, long pid)
    {
        return KProcessBusyStatusSettings()
            .value(QStringLiteral("%1_%2_%3").arg(kind, kApplication).arg(pid))
            .toString();
    }
    static QString ownFlag() { return stored(QStringLiteral("busystatus"), QCoreApplication::applicationPid()); }
    static QString ownCount() { return stored(QStringLiteral("rsptimeout"), QCoreApplication::applicationPid()); }
};

TEST_F(RspSamplerHelperTest, CountsOnlyTransitionsToBusy)
{
    struct Step
    {
        bool busy;
        bool force;
        const char *flag;
        const char *count;
    };
    // The first sample is forced: it writes "0" although nothing changed.
    const Step steps[] = {
        {false, true, "0", ""},   {true, false, "1", "1"}, {true, false, "1", "1"},
        {false, false, "0", "1"}, {true, false, "1", "2"},
    };
    for (const Step &step : steps) {
        setProcessBusyStatus(step.busy, step.force);
        EXPECT_EQ(ownFlag(), QLatin1String(step.flag));
        EXPECT_EQ(ownCount(), QLatin1String(step.count));
    }
    EXPECT_EQ(getRspTimeOutCount(QCoreApplication::applicationPid()),
              (QMap<QString, QString>{{QString::number(QCoreApplication::applicationPid()), "2"}}));
}

TEST_F(RspSamplerHelperTest, UnreadableCounterRestartsAtOne)
{
    KProcessBusyStatusSettings().setValue(
        QStringLiteral("rsptimeout_%1_%2").arg(kApplication).arg(QCoreApplication::applicationPid()),
        QStringLiteral("many"));
    setProcessBusyStatus(true, false);
    EXPECT_EQ(ownCount(), "1");
}

TEST_F(RspSamplerHelperTest, AllProcessesMeansThoseOfThisApplicationOnly)
{
    KProcessBusyStatusSettings settings;
    for (const QString &name : {QStringLiteral("busystatus_my_app_11"), QStringLiteral("busystatus_my_app_12"),
                                QStringLiteral("busystatus_other_13"), QStringLiteral("busystatus_My_app_14"),
                                QStringLiteral("rsptimeout_my_app_11"), QStringLiteral("rsptimeout_my_app_12"),
                                QStringLiteral("rsptimeout_other_13")})
        settings.setValue(name, name.right(2));

    EXPECT_EQ(getRspTimeOutCount(-1), (QMap<QString, QString>{{"11", "11"}, {"12", "12"}}));
    EXPECT_EQ(getRspTimeOutCount(99), (QMap<QString, QString>{{"99", ""}}));

    removeProcessBusyStatus(-1);
    QStringList left = KProcessBusyStatusSettings().childKeys();
    left.sort();
    EXPECT_EQ(left,
              (QStringList{"busystatus_My_app_14", "busystatus_other_13", "rsptimeout_my_app_11",
                           "rsptimeout_my_app_12", "rsptimeout_other_13"}));

    removeRspTimeOutCount(12);
    EXPECT_TRUE(getRspTimeOutCount(-1).contains("11"));
    EXPECT_FALSE(getRspTimeOutCount(-1).contains("12"));
}

} // namespace
