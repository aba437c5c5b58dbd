#include "../usage/Records.h"

#include <support/Configuration.h>
#include <support/TestApplication.h>
#include <support/Wait.h>

#include <tavorin/diag/lifeinfo/KAppLifeInfoHelper.h>
#include <tavorin/runtime/settings/KCommonSettings.h>

#include <QDateTime>

using namespace tavorin::test;
using testing::ElementsAre;

namespace {

QStringList keysOf(const QJsonValue &record)
{
    return record["values"].toObject().keys();
}

} // namespace

// One test, because the window counts are made once per process.
TEST(AppLifeEvents, ASuiteApplicationReportsItsStartAndItsEnd)
{
    KCommonSettings().setValue("WindowCount", 65535);
    const TestApplication app;
    setConsent(true);
    const qint64 before = QDateTime::currentMSecsSinceEpoch();

    KAppLifeInfoHelper::sendStart("qpx");
    KAppLifeInfoHelper::sendStart("notasuiteapp");
    KAppLifeInfoHelper::sendEnd("never started");
    ASSERT_TRUE(waitFor([] { return spooledRecords().size() == 1; }));
    KAppLifeInfoHelper::sendEnd("qpx");
    KAppLifeInfoHelper::sendEnd("qpx");

    const QJsonArray records = spooledRecords();
    EXPECT_THAT(column(records, "event"), ElementsAre("app_start", "app_end"));
    EXPECT_THAT(column(records, "numbers"), ElementsAre("[2,0]", "[0,0]"));
    const QStringList keys = {"apptype", "language", "logintype", "session", "versiontype", "windowcount"};
    EXPECT_EQ(keysOf(records[0]), keys);
    EXPECT_EQ(keysOf(records[1]),
              QStringList({"apptype", "language", "logintype", "session", "usedsecond", "versiontype", "windowcount"}));
    EXPECT_THAT(column(records, "values/windowcount"), ElementsAre("3", "3"));
    EXPECT_THAT(column(records, "values/apptype"), ElementsAre("0", "0"));
    EXPECT_THAT(column(records, "values/logintype"), ElementsAre("-1", "-1"));
    EXPECT_EQ(column(records, "values/session")[0], column(records, "values/session")[1]);
    EXPECT_THAT(column(records, "values/usedsecond"), ElementsAre("null", "0"));

    KCommonSettings settings;
    EXPECT_EQ(settings.value("WindowCount").toUInt(), 3u);
    EXPECT_GE(settings.value("lastqpxact").toLongLong(), before);
    EXPECT_GE(settings.value("lastnotasuiteappact").toLongLong(), before);
}
