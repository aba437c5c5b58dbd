#include <support/Test.h>
#include <support/TestApplication.h>
#include <support/plugins/LoopbackServer.h>
#include <support/web/TlsServer.h>

#include <tavorin/comm/net/KCheckNetworkHelper.h>
#include <tavorin/comm/net/KCommonHttpAccess.h>
#include <tavorin/comm/net/KxJSHttpAccess_p.h>

#include <QNetworkAccessManager>
#include <QNetworkProxy>

namespace tavorin::test {
namespace {

/// Short enough to end a test soon, and only ever waited for by a request that the server holds back.
constexpr int kShortTimeoutMs = 100;
constexpr int kLongTimeoutMs = 1000 * int(kPatience.count());

class HttpAccess : public testing::Test
{
protected:
    HttpAccess() { m_manager.setProxy(QNetworkProxy::NoProxy); }

    [[nodiscard]] QNetworkReply *get(const QString &url) { return m_manager.get(QNetworkRequest(QUrl(url))); }

    TestApplication m_application;
    QNetworkAccessManager m_manager;
    LoopbackServer m_server;
    TlsServer m_tlsServer;
};

TEST_F(HttpAccess, EachWrapperSignalsTheFirstOutcomeOnce)
{
    const QByteArray page("page\0after", 10);
    m_server.put("/page", page);
    m_server.fail("/missing", 404);
    m_server.stall("/slow");
    const struct
    {
        const char *name;
        QString url;
        bool isTimeout;
        bool isNetworkError;
        QByteArray body;
        int statusCode;
        QNetworkReply::NetworkError networkError;
    } cases[] = {
        {"200", m_server.url("/page"), false, false, page, 200, QNetworkReply::NoError},
        {"404", m_server.url("/missing"), false, true, "", 404, QNetworkReply::ContentNotFoundError},
        {"time-out", m_server.url("/slow"), true, false, "", 200, QNetworkReply::NoError},
        {"bad certificate", m_tlsServer.put("/page", "text/plain", page), false, true, "", 0,
         QNetworkReply::SslHandshakeFailedError},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        const int timeoutMs = row.isTimeout ? kShortTimeoutMs : kLongTimeoutMs;
        QPointer<QNetworkReply> replies[] = {get(row.url), get(row.url), get(row.url)};

        KCommonHttpAccess common(replies[0], "callback", "json", timeoutMs);
        int commonDone = 0;
        QObject::connect(&common, &KCommonHttpAccess::done, [&](KCommonHttpAccess *access) {
            EXPECT_EQ(access, &common);
            ++commonDone;
        });
        common.go();

        KxJSHttpAccess js(replies[1], "jsCallback", timeoutMs, true, false);
        int jsDone = 0;
        QObject::connect(&js, &KxJSHttpAccess::done, [&](KxJSHttpAccess *access) {
            EXPECT_EQ(access, &js);
            ++jsDone;
        });

        KCheckNetworkHelper check(nullptr);
        std::vector<bool> checks;
        QObject::connect(&check, &KCheckNetworkHelper::checkResult,
                         [&](KCheckNetworkHelper *self, bool ok, const QString &tag) {
                             EXPECT_EQ(self, &check);
                             EXPECT_EQ(tag, "tag");
                             checks.push_back(ok);
                         });
        // Without a time-out, only the reply decides.
        check.start(replies[2], "tag", row.isTimeout ? kShortTimeoutMs : 0);

        ASSERT_TRUE(waitFor([&] { return commonDone > 0 && jsDone > 0 && !checks.empty(); }));
        // A held-back reply ends once the server lets it go: that is ignored too.
        m_server.heal();
        ASSERT_TRUE(waitFor([&] {
            return std::all_of(std::begin(replies), std::end(replies), [](auto &reply) { return reply->isFinished(); });
        }));
        QCoreApplication::processEvents();

        EXPECT_EQ(commonDone, 1);
        EXPECT_EQ(common.isTimeout(), row.isTimeout);
        EXPECT_EQ(common.isNetworkError(), row.isNetworkError);
        EXPECT_EQ(common.rawResult(), row.body);
        EXPECT_EQ(common.result(), QString::fromUtf8(row.body.constData()));
        EXPECT_EQ(common.callback(), "callback");
        EXPECT_EQ(common.type(), "json");

        EXPECT_EQ(jsDone, 1);
        EXPECT_EQ(js.isTimeout(), row.isTimeout);
        EXPECT_EQ(js.isNetworkError(), row.isNetworkError);
        EXPECT_EQ(js.result(), QString::fromUtf8(row.body.constData()));
        EXPECT_EQ(js.statusCode(), row.statusCode);
        EXPECT_EQ(js.networkError(), row.networkError);
        EXPECT_TRUE(js.isToJson());
        EXPECT_FALSE(js.isResultBase64());

        EXPECT_EQ(checks, std::vector<bool>{!row.isTimeout && !row.isNetworkError});
        m_server.stall("/slow");
    }
}

TEST_F(HttpAccess, ATimeOutOfNothingEndsAtTheNextTurnOfTheEventLoop)
{
    m_server.stall("/slow");
    KCommonHttpAccess access(get(m_server.url("/slow")));
    int done = 0;
    QObject::connect(&access, &KCommonHttpAccess::done, [&] { ++done; });
    QCoreApplication::processEvents();
    EXPECT_EQ(done, 0) << "The time-out runs only after go()";

    access.go();
    ASSERT_TRUE(waitFor([&] { return done > 0; }));
    EXPECT_TRUE(access.isTimeout());
}

TEST_F(HttpAccess, ANegativeTimeOutSetsNoLimit)
{
    m_server.put("/page", "page");
    m_server.stall("/page");
    KCommonHttpAccess common(get(m_server.url("/page")), {}, {}, -1);
    KxJSHttpAccess js(get(m_server.url("/page")), {}, -1, false, false);
    int done = 0;
    QObject::connect(&common, &KCommonHttpAccess::done, [&] { ++done; });
    QObject::connect(&js, &KxJSHttpAccess::done, [&] { ++done; });
    common.go();

    // Both requests reach the server only after many turns of the event loop, each of which a time-out would end.
    ASSERT_TRUE(waitFor([&] { return m_server.count("/page") == 2; }));
    EXPECT_EQ(done, 0);
    m_server.heal();
    ASSERT_TRUE(waitFor([&] { return done == 2; }));
    EXPECT_FALSE(common.isTimeout());
    EXPECT_EQ(common.result(), "page");
    EXPECT_FALSE(js.isTimeout());
    EXPECT_EQ(js.result(), "page");
}

template<typename Access>
class Destruction : public HttpAccess
{
protected:
    [[nodiscard]] static std::unique_ptr<Access> make(QNetworkReply *reply)
    {
        if constexpr (std::is_same_v<Access, KCommonHttpAccess>) {
            auto access = std::make_unique<Access>(reply, "callback", "json", kLongTimeoutMs);
            access->go();
            return access;
        } else {
            return std::make_unique<Access>(reply, "callback", kLongTimeoutMs, false, false);
        }
    }
};

using Accesses = testing::Types<KCommonHttpAccess, KxJSHttpAccess>;
TYPED_TEST_SUITE(Destruction, Accesses);

TYPED_TEST(Destruction, AbortsARunningReplyWithoutASignal)
{
    this->m_server.stall("/slow");
    QPointer<QNetworkReply> reply = this->get(this->m_server.url("/slow"));
    bool wasAborted = false;
    QObject::connect(reply, &QNetworkReply::errorOccurred, [&](QNetworkReply::NetworkError code) {
        wasAborted = code == QNetworkReply::OperationCanceledError;
    });
    auto access = this->make(reply);
    int done = 0;
    QObject::connect(access.get(), &TypeParam::done, [&] { ++done; });
    ASSERT_TRUE(waitFor([&] { return this->m_server.count("/slow") > 0; }));

    access.reset();
    EXPECT_TRUE(wasAborted);
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(waitFor([&] { return reply.isNull(); }));
}

TYPED_TEST(Destruction, MayHappenInTheSlotOfDone)
{
    this->m_server.put("/page", "page");
    this->m_server.fail("/missing", 404);
    for (const QString &url : {this->m_server.url("/page"), this->m_server.url("/missing"),
                               this->m_tlsServer.put("/page", "text/plain", "page")}) {
        SCOPED_TRACE(url.toStdString());
        QPointer<QNetworkReply> reply = this->get(url);
        std::unique_ptr<TypeParam> access = this->make(reply);
        QObject::connect(access.get(), &TypeParam::done, [&] { access.reset(); });
        ASSERT_TRUE(waitFor([&] { return !access; }));
        EXPECT_TRUE(waitFor([&] { return reply.isNull(); }));
    }
}

TYPED_TEST(Destruction, LeavesAReplyAloneThatIsDeletedElsewhere)
{
    this->m_server.stall("/slow");
    QNetworkReply *reply = this->get(this->m_server.url("/slow"));
    auto access = this->make(reply);
    int done = 0;
    QObject::connect(access.get(), &TypeParam::done, [&] { ++done; });
    delete reply;
    QCoreApplication::processEvents();
    access.reset();
    EXPECT_EQ(done, 0);
}

} // namespace
} // namespace tavorin::test
