#include "../../diag/usage/Records.h"
#include "CallingPage.h"

#include <support/TestApplication.h>

#include <QApplication>

using namespace tavorin::test;
using testing::ElementsAre;

namespace {

TEST(ReportHandler, APagePostsUsageEvents)
{
    const TestApplication application;
    setConsent(true);
    CallingPage page;
    ASSERT_TRUE(page.open({}));
    EXPECT_EQ(page.answersTo(R"(
        call("report.dataWarehouseSend", {content: [{attribute: "a", value: 1}]});
        call("report.dataWarehouseSendCountEvent", {eventName: "", count: 2});
        call("report.dataWarehouseSend", {eventName: "opened", content: [
            {attribute: "a", value: 1}, {attribute: "a", value: "last"}, {value: "no key"}, "no pair", {}, [1]]});
        call("report.dataWarehouseSendCountEvent", {eventName: "clicked"});
        ["3", true, -1, 2.5].forEach(function (count) {
            call("report.dataWarehouseSendCountEvent", {eventName: "counted", count: count});
        });)"),
              R"([{"callstatus":"failed","errormsg":"eventName is empty"},)"
              R"({"callstatus":"failed","errormsg":"eventName is empty"}])");

    const QJsonArray records = spooledRecords();
    EXPECT_THAT(column(records, "event"), ElementsAre("opened", "clicked", "counted", "counted", "counted", "counted"));
    EXPECT_THAT(column(records, "numbers"),
                ElementsAre("[0,0]", "[1,0,0]", "[0,0,0]", "[0,0,0]", "[0,0,0]", "[2,0,0]"));
    EXPECT_EQ(column(records, "values").front(), R"({"":"no key","a":"last"})");
}

TEST(ReportHandler, WithoutTheUsageBridgeEveryEventIsRefused)
{
    int argc = 1;
    char name[] = "report";
    char *argv[] = {name, nullptr};
    const QApplication application(argc, argv);
    CallingPage page;
    ASSERT_TRUE(page.open({}));
    // The missing bridge is told first, also for a call without a name.
    EXPECT_EQ(page.answersTo(R"(
        call("report.dataWarehouseSend", {eventName: "opened", content: []});
        call("report.dataWarehouseSendCountEvent", {count: 2});)"),
              R"([{"callstatus":"failed","errormsg":"usagestat not exist"},)"
              R"({"callstatus":"failed","errormsg":"usagestat not exist"}])");
}

TEST(ReportHandler, QpxcloudHasNoMethods)
{
    const TestApplication application;
    CallingPage page;
    ASSERT_TRUE(page.open({}));
    EXPECT_EQ(page.answersTo(R"(call("qpxcloud.login", {}); call("qpxcloud.deleteLater", {});)"),
              R"([{"callstatus":"error","errormsg":"the method doesn't exist or the params doesn't match"},)"
              R"({"callstatus":"error","errormsg":"the method doesn't exist or the params doesn't match"}])");
}

} // namespace
