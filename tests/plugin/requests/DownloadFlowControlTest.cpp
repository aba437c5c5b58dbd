/*
 * Drives KDownloadFlowControl against a loopback HTTP server and checks the forms it sends and how
 * it reads the answers. The two helpers start one call and wait until its finishing signal has
 * arrived, so the tests read as sequential code and fail when a call ends without a signal.
 */
#include "Json.h"

#include <support/Test.h>
#include <support/TestApplication.h>
#include <support/plugins/LoopbackServer.h>

#include <tavorin/plugin/requests/KDownloadFlowControl.h>
#include <tavorin/runtime/settings/KCommonSettings.h>

#include <QSignalSpy>

namespace tavorin::test {
namespace {

bool isAllowed(KDownloadFlowControl &control)
{
    // The spy has to exist before the call, or a signal emitted during the call would be missed.
    const QSignalSpy answers(&control, &KDownloadFlowControl::flowControlFinished);
    control.checkFlowControl("http://a/b?c&d", "qpx");
    EXPECT_TRUE(waitFor([&] { return answers.size() == 1; }));
    // After a timeout nothing is recorded, and value() then gives an invalid variant that reads as
    // false.
    return answers.value(0).value(0).toBool();
}

void report(KDownloadFlowControl &control)
{
    const QSignalSpy ends(&control, &KDownloadFlowControl::reportFinished);
    control.reportDownload(true, "http://a/b?c&d", "qpx", 7);
    EXPECT_TRUE(waitFor([&] { return ends.size() == 1; }));
}

class FlowControl : public testing::Test
{
protected:
    FlowControl()
    {
        // Stored before the application is built. The optional delays that step, since a plain
        // member would be constructed ahead of this body.
        setProductValue("Server/DownloadFlowServer", m_server.url());
        m_application.emplace();
    }

    LoopbackServer m_server;
    std::optional<TestApplication> m_application;
};

TEST_F(FlowControl, SendsChecksAndReportsAsUnescapedForms)
{
    platform::RegistrySettings("HKLM/Software/Fennick/Office/6.0/Common").setValue("Version", "11.1.0.7");
    KCommonSettings().setValue("DistSrc", "12.3");
    const QByteArray common = R"({"ver":"11.1.0.7", "dist":"12.3", "pname":"notes", "pver":"1.0.0.2", "phost":"all",
                                  "url":"http://a/b?c&d", "app":"qpx",)";
    // Takes the body as it came: without any unescaping, the text behind the prefix must parse as
    // JSON, with the raw & and ? of the URL in it.
    const auto lastField = [this](const QByteArray &prefix) {
        const LoopbackServer::Request request = m_server.requests("/flow").last();
        EXPECT_EQ(request.headers["content-type"], "application/x-www-form-urlencoded");
        EXPECT_EQ(request.body.left(prefix.size()), prefix);
        return json(request.body.mid(prefix.size()));
    };
    KDownloadFlowControl control;

    control.setPluginInfo("notes", "1.0.0.2", "all", 9);
    EXPECT_TRUE(isAllowed(control));
    EXPECT_EQ(lastField("query="), json('[' + common + R"("psize":9}])"));

    control.setPluginInfo("notes", "1.0.0.2", "all", 0);
    report(control);
    EXPECT_EQ(lastField("flow="), json(common + R"("size":"7", "status":"success"})"));
}

TEST_F(FlowControl, AnythingButAPlainYesIsANo)
{
    KDownloadFlowControl control;
    // One thing is off in each answer: a false count, the number 1 in place of true, no data, or
    // no JSON.
    for (const char *answer : {
             R"({"success":true, "data":[{"ctrl":{"flow":true, "count":false}}]})",
             R"({"success":true, "data":[{"ctrl":{"flow":1, "count":true}}]})",
             R"({"success":1, "data":[{"ctrl":{"flow":true, "count":true}}]})",
             R"({"success":true, "data":[]})",
             "<html>",
         }) {
        m_server.answer("/flow", answer);
        EXPECT_FALSE(isAllowed(control)) << answer;
    }
    // With the server gone, both calls must still emit their signals.
    m_server.stop();
    EXPECT_FALSE(isAllowed(control));
    report(control);
}

TEST_F(FlowControl, AnswersWhenTheTransferCannotStart)
{
    // Asserted, because with the file still in place the rest would not test a failing start.
    ASSERT_TRUE(QFile::remove(installationPath("netfetch.so")));
    KDownloadFlowControl control;
    EXPECT_FALSE(isAllowed(control));
    report(control);
}

} // namespace
} // namespace tavorin::test
