/*
 * Drives the account methods from a page's script and compares the JSON that comes back. Cloud
 * keeps the login state in memory and raises loginStatusChanged, which reaches the page as login
 * and logout events; CloudApplication hands it out as the cloud service. The tests vary the page's
 * security level and whether there is a service at all.
 */
#include "CallingPage.h"

#include <support/TestApplication.h>

#include <tavorin/comm/services/KCloudSvrProxy.h>

#include <QImage>

using namespace tavorin::test;

namespace {

struct Cloud : KCloudSvrProxy
{
    void login(AdType adType, const QString &extra, const QString &source) override
    {
        // Kept in the order type, extra, source, so that a test can compare the whole request as
        // one text.
        request = QStringList{QString::number(adType), extra, source}.join(u' ');
        account.isLogined = true;
        account.userID = "7";
        account.userName = "Ada";
        account.qpxKey = "secret";
        account.role = QStringList{"admin"};
        // The fields are filled in first, because a slot run by this signal may read them straight
        // away.
        Q_EMIT loginStatusChanged();
    }

    void logout() override
    {
        account = {};
        Q_EMIT loginStatusChanged();
    }

    bool isLogined() override { return account.isLogined; }
    void getUserLoginInfo(KDravoIpcLoginCache *info) override { *info = account; }

    KDravoIpcLoginCache account;
    QString request;
};

struct CloudApplication : TestApplication
{
    KCloudSvrProxy *cloudService() override { return &cloud; }

    Cloud cloud;
};

const QString kListen = "listen('event.account.', ['login', 'logout']);";

TEST(AccountHandler, APageLogsInAndOut)
{
    CloudApplication application;
    CallingPage page;
    ASSERT_TRUE(page.open(kListen));
    EXPECT_EQ(page.answersTo("call('account.checkLoginState')"), R"([{"callstatus":"ok","isLogined":false}])");

    // login itself gives no answer. Its extraParams arrive sorted by name, so {b: 2, a: '%2'}
    // becomes "a:%2|b:2"; the '%2' would be lost if it were taken for a QString::arg place marker.
    EXPECT_EQ(page.answersTo("call('account.login', {adType: 2, source: 'x', extraParams: {b: 2, a: '%2'}});"
                             "call('account.checkLoginState')"),
              R"([{"callstatus":"ok","isLogined":true,"qpxsid":"secret","userId":"7","userName":"Ada"}])");
    EXPECT_EQ(application.cloud.request, "2 a:%2|b:2 x");

    QImage avatar(2, 2, QImage::Format_RGB32);
    avatar.fill(Qt::red);
    application.cloud.account.thumbnail = scratchPath("avatar.bmp");
    ASSERT_TRUE(avatar.save(application.cloud.account.thumbnail));
    const QString info = page.answersTo("call('account.getUserInfo')");
    for (const char *part :
         {R"("avatar":"iVBOR)", R"("isLogined":"true")", R"("role":"admin")", R"("qpxsid":"secret")"})
        EXPECT_THAT(info.toStdString(), testing::HasSubstr(part));

    page.answersTo("call('account.logout')");
    // The page sees this notice as a second logout, which makes three events with the login.
    application.cloud.notify("disconnected", {});
    ASSERT_TRUE(page.waitFor("events.length == 3"));
    EXPECT_EQ(page.evaluate("JSON.stringify(events)"),
              R"([{"name":"login","data":{"callstatus":"ok","qpxsid":"secret","userId":"7","userName":"Ada"}},)"
              R"({"name":"logout","data":{"callstatus":"ok"}},{"name":"logout","data":{"callstatus":"ok"}}])");
}

TEST(AccountHandler, ALessTrustedPageNeverSeesTheSessionKey)
{
    CloudApplication application;
    CallingPage page;
    // At level 1 the same calls work, but neither the answers nor the login event hold qpxsid.
    page.root->setSecurityLevel(KxWebViewSecurityLevel{1});
    ASSERT_TRUE(page.open(kListen));
    EXPECT_EQ(page.answersTo("call('account.login'); call('account.checkLoginState'); call('account.getUserInfo')"),
              R"([{"callstatus":"ok","isLogined":true,"userId":"7","userName":"Ada"},)"
              R"({"avatar":"","callstatus":"ok","isCompanyAccount":false,"userId":"7","userName":"Ada"}])");
    EXPECT_EQ(page.evaluate("JSON.stringify(events)"),
              R"([{"name":"login","data":{"callstatus":"ok","userId":"7","userName":"Ada"}}])");
}

TEST(AccountHandler, IsSilentWithoutACloudService)
{
    TestApplication application;
    CallingPage page;
    ASSERT_TRUE(page.open({}));
    // answersTo waits until a later call is answered, so an empty list means that all four were
    // served without an answer.
    EXPECT_EQ(page.answersTo("['login', 'logout', 'checkLoginState', 'getUserInfo']"
                             ".forEach(function (method) { call('account.' + method); })"),
              "[]");
}

} // namespace
