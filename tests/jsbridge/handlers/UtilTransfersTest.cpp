/*
 * Makes download and upload calls from a page's script and follows each transfer to the bytes that
 * arrive, with local servers at the far end. The page records the transfer events in an array of
 * its own, and the tests compare a call's immediate answer, the events that follow it and the
 * resulting file or stored object. Draining that array empties it, so events returned once do not
 * come back, and a test that polls must add them up itself. Two plain tests cover the helpers that
 * write addresses, progress and JSON text.
 */
#include "CallingPage.h"

#include <support/TestApplication.h>
#include <support/plugins/LoopbackServer.h>
#include <support/storage/StorageServer.h>

#include <tavorin/jsbridge/handlers/UtilTransfers_p.h>
#include <tavorin/plugin/download/KDownloadErrorInfo.h>

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <memory>

using namespace tavorin::test;
using namespace tavorin::jsbridge;

namespace {

constexpr int kFileSize = 1 << 20;

// The page keeps each event's text as it came, since that of "event.download.start" is no JSON.
const QString kRecorder = R"(
    function record(names) {
        names.forEach(function (name) {
            window['on_' + name.replace(/\./g, '_')] = function (text) { events.push({name: name, text: text}); };
            call('event.addEventListener', {eventName: name, callbackName: 'on_' + name.replace(/\./g, '_')});
        });
    }
    record(['event.download.start', 'event.download.progress', 'event.download.end', 'event.download.error',
            'event.upload.start', 'event.upload.progress', 'event.upload.end', 'event.upload.error']);)";

QByteArray sha256(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// A file that cannot be opened gives a text that no hex digest equals, so a missing file fails the
// comparison instead of passing for an empty one.
QByteArray fileHash(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? sha256(file.readAll()) : QByteArray("<unreadable>");
}

struct Event
{
    QString name;
    QString text;
    // Text that is not a JSON object gives an empty object, whose members then read as empty
    // strings or zero.
    [[nodiscard]] QJsonObject data() const { return QJsonDocument::fromJson(text.toUtf8()).object(); }
};

TEST(UtilTransferTexts, UrlsKeepWhatPagesWriteAsIs)
{
    // "é" becomes its two UTF-8 bytes, C3 and A9, while the spaces stay.
    EXPECT_EQ(percentEncodedDownloadUrl("http://h/caf\u00e9 au lait"), "http://h/caf%C3%A9 au lait");
    EXPECT_EQ(percentEncodedDownloadUrl(R"(a"'#$(),;@!)"), "a%22%27%23%24%28%29%2C%3B%40%21");
    // The per cent sign is among the characters kept, so an escape that the page already wrote is
    // not escaped a second time.
    const QString kept = R"(:-_.~= &%/+{}[]|<>*`^\?azAZ09)";
    EXPECT_EQ(percentEncodedDownloadUrl(kept), kept);
    // Control characters get two hex digits even below 16.
    EXPECT_EQ(percentEncodedDownloadUrl("\n\u0001"), "%0A%01");
}

TEST(UtilTransferTexts, ProgressAndJsonText)
{
    EXPECT_EQ(progressText(512, 2048), "0.25");
    EXPECT_EQ(progressText(1, 3), "0.333333");
    // A total of zero, as when the size is not known, must give "0" and not the result of a
    // division by zero.
    EXPECT_EQ(progressText(5, 0), "0");
    EXPECT_EQ(progressText(0, 0), "0");
    EXPECT_EQ(progressText(1), "1");
    // The quote, the backslash and the line break are escaped, without quotes around the whole;
    // "%2" and "é" pass unchanged.
    EXPECT_EQ(jsonStringContent("a\"b\\c\nd%2\u00e9"), "a\\\"b\\\\c\\nd%2\u00e9");
}

class UtilTransfers : public testing::Test
{
protected:
    // The order counts: the proxy variables go and the storage settings are in place before the
    // application starts, and the page comes last because it needs both. A proxy from the
    // environment could otherwise catch the requests meant for the local servers.
    UtilTransfers()
    {
        for (const char *name : {"http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"})
            qunsetenv(name);
        setProductValue("Server/FeedbackServer", storage.url());
        setProductValue("Server/BrisaStorageDomain", storage.domain());
        application.emplace();
        openPage();
    }

    // A new page starts with no listeners, so the recorder is run again for each one.
    void openPage()
    {
        page = std::make_unique<CallingPage>();
        EXPECT_TRUE(page->open(kRecorder));
    }

    /// Waits for an event `name`, and answers all events so far.
    QVector<Event> eventsUntil(const QString &name)
    {
        EXPECT_TRUE(page->waitFor("events.some(function (e) { return e.name == " + scriptLiteral(name) + "; })"))
            << name;
        return takeEvents();
    }

    // The splice reads and empties the array within one script evaluation, so no event can slip in
    // between and be lost or seen twice.
    QVector<Event> takeEvents()
    {
        QVector<Event> events;
        const QJsonArray all =
            QJsonDocument::fromJson(page->evaluate("JSON.stringify(events.splice(0))").toString().toUtf8()).array();
        for (const QJsonValue &event : all)
            events.append({event.toObject()["name"].toString(), event.toObject()["text"].toString()});
        return events;
    }

    // Members are destroyed from the last to the first: the page goes while the application still
    // runs, and the servers outlast both.
    LoopbackServer web;
    StorageServer storage;
    std::optional<TestApplication> application;
    std::unique_ptr<CallingPage> page;
};

TEST_F(UtilTransfers, ADownloadReportsItsStartProgressAndEnd)
{
    const QByteArray content = randomBytes(kFileSize);
    const QString first = web.put("/caf\u00e9 au lait.bin", content);
    const QString second = web.put("/two", "second");
    // Both calls are made in one script, so the answers come as one array in the order of the
    // calls. Only the first address, with its "é" and spaces, asks for encoding.
    const QString answers = page->answersTo(
        "call('util.download', {url: " + scriptLiteral(first) + ", path: " + scriptLiteral(scratchPath("one.bin"))
        + ", needencodeurl: true});"
          "call('util.download', {url: "
        + scriptLiteral(second) + ", path: " + scriptLiteral(scratchPath("two")) + "})");
    const QJsonArray ids = QJsonDocument::fromJson(answers.toUtf8()).array();
    ASSERT_EQ(ids.size(), 2) << answers;
    const QString one = ids[0].toObject()["id"].toString();
    const QString two = ids[1].toObject()["id"].toString();
    EXPECT_NE(one, two);
    EXPECT_THAT(one.toStdString(), testing::MatchesRegex("[0-9]+"));

    QVector<Event> events;
    ASSERT_TRUE(waitFor([&] {
        // Each poll drains the page, so the events are gathered here. A download that fails sends
        // no end event, and the wait then runs out.
        events += takeEvents();
        return std::count_if(events.begin(), events.end(), [](const Event &e) { return e.name.endsWith("end"); }) == 2;
    }));
    EXPECT_EQ(fileHash(scratchPath("one.bin")), sha256(content));
    EXPECT_THAT(web.requests("caf").value(0).path.toStdString(), testing::HasSubstr("caf%C3%A9"));
    EXPECT_EQ(fileHash(scratchPath("two")), sha256("second"));

    // Each event names its own download; the start event comes before the call's answer, in its own form.
    ASSERT_GE(events.size(), 4);
    EXPECT_EQ(events[0].name, "event.download.start");
    EXPECT_EQ(events[0].text, "{'id': '" + one + "' }");
    EXPECT_EQ(events[1].text, "{'id': '" + two + "' }");
    // Progress may repeat but not fall. Starting from 0, the final check for 1 also proves that at
    // least one progress event came for the first download.
    double lastProgress = 0;
    for (const Event &event : events.mid(2)) {
        const QString id = event.data()["id"].toString();
        EXPECT_TRUE(id == one || id == two) << event.text;
        if (event.name == "event.download.progress" && id == one) {
            const double progress = event.data()["progress"].toDouble();
            EXPECT_GE(progress, lastProgress);
            lastProgress = progress;
        } else if (event.name != "event.download.progress") {
            EXPECT_EQ(event.name, "event.download.end");
            EXPECT_EQ(event.text, R"({"id": ")" + id + R"(" })");
        }
    }
    EXPECT_EQ(lastProgress, 1);
}

TEST_F(UtilTransfers, ADownloadRefusesAddressesOtherThanHttp)
{
    writeFile(scratchPath("secret"), "secret");
    // An empty address is answered as a success with an empty id, unlike the refused addresses
    // below.
    EXPECT_EQ(page->answersTo("call('util.download', {url: '', path: 'x'})"), R"([{"callstatus":"ok","id":""}])");
    // The second address is HTTP, but its line break would end the request line early and begin a
    // header of the page's choosing.
    for (const QString &url : {"file://" + scratchPath("secret"), web.url("/a\r\nX-Evil: 1"), QString("ftp://h/x")}) {
        SCOPED_TRACE(url);
        EXPECT_EQ(page->answersTo("call('util.download', {url: " + scriptLiteral(url)
                                  + ", path: " + scriptLiteral(scratchPath("copy")) + "})"),
                  R"([{"callstatus":"error","errormsg":"NETWORK_ERROR","id":""}])");
    }
    const QVector<Event> events = takeEvents();
    // One start event for the empty address and one for each of the three refused ones, all with
    // an empty id.
    ASSERT_EQ(events.size(), 4);
    for (const Event &event : events)
        EXPECT_EQ(event.text, "{'id': '' }");
    EXPECT_FALSE(QFile::exists(scratchPath("copy")));
    EXPECT_EQ(web.count(), 0);
}

TEST_F(UtilTransfers, AFailedDownloadReportsTheLibrarysError)
{
    web.fail("/missing", 404);
    const QString answer = page->answersTo("call('util.download', {url: " + scriptLiteral(web.url("/missing"))
                                           + ", path: " + scriptLiteral(scratchPath("m")) + "})");
    const QString id = QJsonDocument::fromJson(answer.toUtf8()).array()[0].toObject()["id"].toString();
    const QVector<Event> events = eventsUntil("event.download.error");
    const QJsonObject error = events.last().data();
    EXPECT_EQ(error["id"].toString(), id);
    EXPECT_EQ(error["errorCode"].toInt(), KDownloadErrorInfo::HttpFailure);
    // The wording is left to the library; only its presence is checked.
    EXPECT_FALSE(error["errorMsg"].toString().isEmpty()) << events.last().text;
}

TEST_F(UtilTransfers, ClosingTheViewCancelsItsDownloads)
{
    web.put("/slow", randomBytes(kFileSize));
    // The server stops after 524288 of 1048576 bytes, so the download is still under way when the
    // page is closed.
    web.stall("/slow", kFileSize / 2);
    page->answersTo("call('util.download', {url: " + scriptLiteral(web.url("/slow"))
                    + ", path: " + scriptLiteral(scratchPath("slow")) + "})");
    // Without this wait the page could go before the request was made, and the test would prove
    // nothing about cancelling.
    ASSERT_TRUE(waitFor([this] { return web.count("/slow") == 1; }));
    page.reset();
    web.heal();

    // A later download, begun after the cancelled one, ends after it would have.
    openPage();
    page->answersTo("call('util.download', {url: " + scriptLiteral(web.put("/quick", "q"))
                    + ", path: " + scriptLiteral(scratchPath("quick")) + "})");
    eventsUntil("event.download.end");
    EXPECT_FALSE(QFile::exists(scratchPath("slow")));
}

TEST_F(UtilTransfers, AnUploadReportsTheStoredFilesAddress)
{
    const QByteArray content = randomBytes(kFileSize);
    const QString path = writeFile(scratchPath("report.txt"), content);
    const QString answer =
        page->answersTo("call('util.uploadToBrisa', {path: " + scriptLiteral(path) + ", bucketName: 'b'})");
    const QString id = QJsonDocument::fromJson(answer.toUtf8()).array()[0].toObject()["taskID"].toString();
    EXPECT_THAT(id.toStdString(), testing::MatchesRegex("[0-9a-f]{32}"));

    const QVector<Event> events = eventsUntil("event.upload.end");
    ASSERT_GE(events.size(), 2);
    EXPECT_EQ(events.first().name, "event.upload.start");
    EXPECT_EQ(events.first().data(), QJsonObject({{"id", id}}));
    // The bucket becomes the first part of the host name, and the object is named by the task's id
    // with the file's own ending: "report.txt" is stored as the id and ".txt".
    EXPECT_EQ(events.last().data(),
              QJsonObject({{"id", id}, {"url", "http://b." + storage.domain() + "/" + id + ".txt"}}));
    // Everything between the first and the last event; with just two events this is empty.
    for (const Event &event : events.mid(1, events.size() - 2)) {
        EXPECT_EQ(event.name, "event.upload.progress");
        EXPECT_EQ(event.data()["id"], id);
    }
    EXPECT_EQ(sha256(storage.object("b", id + ".txt")), sha256(content));
}

TEST_F(UtilTransfers, AnUploadOfAMissingFileIsRefusedAndABadOneFailsLater)
{
    EXPECT_EQ(page->answersTo("call('util.uploadToBrisa', {path: " + scriptLiteral(scratchPath("absent"))
                              + ", bucketName: 'b'})"),
              R"([{"callstatus":"error","errormsg":"file does not exists"}])");
    // A missing file is refused in the answer itself and leaves no event, whereas the bad bucket
    // below is reported by an error event.
    EXPECT_TRUE(takeEvents().isEmpty());

    const QString path = writeFile(scratchPath("file.txt"), "x");
    page->answersTo("call('util.uploadToBrisa', {path: " + scriptLiteral(path) + ", bucketName: 'not a \"host\"'})");
    const QVector<Event> events = eventsUntil("event.upload.error");
    EXPECT_EQ(events.last().data()["errorMsg"], "invalid bucket");
    EXPECT_EQ(events.last().data()["errorCode"], -1);
}

} // namespace
