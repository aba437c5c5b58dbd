#include <support/Test.h>
#include <support/plugins/Publisher.h>

#include <QJsonDocument>

using namespace tavorin::test;

namespace {

class PluginServer : public testing::Test
{
protected:
    QStringList curlArguments(const QString &path, const QStringList &options = {}) const
    {
        return QStringList{"--silent", "--no-buffer", "--noproxy", "*", "--path-as-is", server.url(path)} + options;
    }

    /// The body, followed by a blank and the status.
    QByteArray fetch(const QString &path, const QStringList &options = {}) const
    {
        return run("curl", curlArguments(path, options + QStringList{"--write-out", " %{http_code}"})).output;
    }

    QVariant post(const QString &path, const QString &body) const
    {
        return QJsonDocument::fromJson(run("curl", curlArguments(path, {"--data", body})).output).toVariant();
    }

    LoopbackServer server;
};

TEST_F(PluginServer, ServesFilesAndRangesOfItsSiteOnly)
{
    server.put("/a/file", "0123456789");
    EXPECT_EQ(fetch("/a/file?query"), "0123456789 200");
    EXPECT_EQ(fetch("/a/file", {"--range", "4-"}), "456789 206");
    EXPECT_EQ(fetch("/a/file", {"--range", "10-"}), " 416");
    EXPECT_EQ(fetch("/a/file", {"-r", "1-2", "-H", "If-Range: Sun, 13 Sep 2020 12:26:40 GMT"}), "12 206");
    EXPECT_EQ(fetch("/a/file", {"-r", "1-2", "-H", "If-Range: \"other\""}), "0123456789 200");
    EXPECT_EQ(fetch("/a"), " 404");
    EXPECT_EQ(fetch("/%2e%2e/requests.log"), " 404");
    EXPECT_EQ(server.requests("file").value(1).headers["range"], "bytes=4-");
}

TEST_F(PluginServer, FaultsLastForTheirTimesOrUntilHealed)
{
    server.put("/file", "one\ntwo\n");
    server.corrupt("file", 1, 1);
    server.cut("file", 2, 1);
    server.fail("file", 500, 1);
    for (const char *expected : {" 500", "on 200",
                                 "o\x91"
                                 "e\ntwo\n 200",
                                 "one\ntwo\n 200"})
        EXPECT_EQ(fetch("/file"), QByteArray(expected));

    server.stall("file", 4);
    ChildProcess curl("curl", curlArguments("/file"));
    EXPECT_EQ(curl.nextLine(), "one");
    EXPECT_EQ(server.count("file"), 5);
    EXPECT_EQ(curl.bytesAvailable(), 0);
    server.heal();
    EXPECT_EQ(curl.finish().output, "two\n");
}

TEST_F(PluginServer, ItsServicesAnswerFromWhatIsPublished)
{
    const auto json = [](const QString &text) { return QJsonDocument::fromJson(text.toUtf8()).toVariant(); };
    const QString url = server.put(Publisher::differencePath("notes", "1.0.0.1", "1.0.0.3"), "12345");

    EXPECT_EQ(post("/v2/query", R"({"res_url": ")" + url + R"("})"),
              json(R"({"pass": true, "info": {"file_size": 5, "last_modify_time": 1600000000000, "url": ")" + url
                   + R"("}})"));
    EXPECT_EQ(post("/v1/getDiffUrl",
                   R"({"query": [{"name": "notes", "version": "1.0.0.3", "missed": ["1.0.0.1", "1.0.0.2"]}]})"),
              json(R"({"success": 1, "data": [{"name": "notes", "version": "1.0.0.3", "diffver": ["1.0.0.1"]}]})"));
    EXPECT_EQ(fetch("/v2/query", {"--data", "[]"}), " 400");
    EXPECT_EQ(server.requests().last().body, "[]");
}

} // namespace
