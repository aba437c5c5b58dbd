/*
 * Uploads files through KxBrisaUploader to a StorageServer on this machine and checks both what
 * the server received and what the uploader signalled. An upload first asks for a token with a
 * GET, then sends the file in a PUT that carries the token. Recorder collects the signals of one
 * uploader, and the tests run the event loop until it has seen an end. Several recorders may
 * listen to the same uploader, so each case in a loop can have a fresh one while the fixture's own
 * keeps collecting. A recorder must exist before upload() is called, since taskStart is signalled
 * during that call.
 */
#include <support/Test.h>
#include <support/TestApplication.h>
#include <support/storage/StorageServer.h>

#include <tavorin/comm/net/KxBrisaTask_p.h>
#include <tavorin/comm/net/KxBrisaUploadTask_p.h>
#include <tavorin/comm/net/KxBrisaUploader_p.h>

#include <QLocale>
#include <QUrl>

namespace tavorin::test {
namespace {

// 3 MiB, enough for many progress reports, of which steps of at least 0.001 allow no more than 1 /
// 0.001 = 1000.
constexpr int kFileSize = 3 << 20;
constexpr double kSmallestStep = 0.001;
constexpr int kMostProgressReports = 1000;

/// All that an uploader signals.
struct Recorder
{
    // `context` is the receiver of every connection, so a recorder that goes out of scope stops
    // listening although the uploader lives on.
    explicit Recorder(KxBrisaUploader &uploader)
    {
        QObject::connect(&uploader, &KxBrisaUploader::taskStart, &context, [this](const QString &id) { starts << id; });
        QObject::connect(&uploader, &KxBrisaUploader::taskSuccess, &context,
                         [this](const QString &id, const QString &url) {
                             successes.append({id, url});
                         });
        QObject::connect(&uploader, &KxBrisaUploader::taskFailed, &context,
                         [this](const QString &id, const KDownloadErrorInfo &error) {
                             failures.append({id, error});
                         });
        QObject::connect(&uploader, &KxBrisaUploader::taskProgress, &context, [this](const QString &id, double ratio) {
            // Progress of an upload that has already succeeded or failed is an error, in whichever
            // test it happens.
            EXPECT_FALSE(hasEnded(id));
            progress.append({id, ratio});
        });
    }

    [[nodiscard]] int ends() const { return int(successes.size() + failures.size()); }

    [[nodiscard]] bool hasEnded(const QString &id) const
    {
        const auto isOf = [&id](const auto &end) { return end.first == id; };
        return std::any_of(successes.begin(), successes.end(), isOf)
            || std::any_of(failures.begin(), failures.end(), isOf);
    }

    /// The error of the one failure that ended the only upload.
    [[nodiscard]] KDownloadErrorInfo failure() const
    {
        // Waits for either kind of end, so an unexpected success is reported by the checks below
        // at once instead of after a timeout.
        EXPECT_TRUE(waitFor([this] { return ends() > 0; }));
        EXPECT_EQ(starts.size(), 1);
        EXPECT_TRUE(successes.isEmpty());
        EXPECT_EQ(failures.size(), 1);
        // value(0) gives a default error when there is none, where an index would run past the end
        // after a failed expectation.
        return failures.value(0).second;
    }

    /// Ends the connections with the recorder.
    QObject context;
    QStringList starts;
    QVector<QPair<QString, QString>> successes;
    QVector<QPair<QString, KDownloadErrorInfo>> failures;
    QVector<QPair<QString, double>> progress;
};

// Malformed text gives an empty string. Without the option, stray characters would be skipped and
// a wrongly encoded value could still compare equal.
QString fromBase64(const QString &text)
{
    return QString::fromUtf8(QByteArray::fromBase64(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors));
}

class Upload : public testing::Test
{
protected:
    Upload()
    {
        // The storage's host names are this machine's, whatever a proxy would make of them.
        for (const char *name : {"http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"})
            qunsetenv(name);
        setProductValue("Server/FeedbackServer", m_server.url());
        setProductValue("Server/BrisaStorageDomain", m_server.domain());
        // Built here, not with the other members, so that the environment and the product values
        // are already in place when the application starts.
        m_application.emplace();
    }

    // The server keeps every request of the test in order, so last() of the result is the PUT of
    // the latest upload.
    [[nodiscard]] QVector<StorageServer::Request> puts() const
    {
        QVector<StorageServer::Request> found = m_server.requests();
        found.erase(
            std::remove_if(found.begin(), found.end(), [](const auto &request) { return request.method != "PUT"; }),
            found.end());
        return found;
    }

    StorageServer m_server;
    std::optional<TestApplication> m_application;
    // Declared before the recorder that connects to it and after the application, so it is
    // destroyed between the two.
    KxBrisaUploader m_uploader{nullptr};
    Recorder m_recorder{m_uploader};
};

TEST_F(Upload, PutsTheFileWithTheSignedHeadersAndReportsItsAddress)
{
    // The service signs the date: names of days and months in the user's language would not match.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QByteArray content = randomBytes(kFileSize);
    const QString path = scratchPath("Bericht.docx");
    writeFile(path, content);

    const QString id = m_uploader.upload(path, "Bucket-1");
    EXPECT_THAT(id.toStdString(), testing::MatchesRegex("[0-9a-f]{32}"));
    // Holds without running the event loop: the start is signalled before upload() returns.
    EXPECT_EQ(m_recorder.starts, QStringList{id});
    ASSERT_TRUE(waitFor([this] { return m_recorder.ends() > 0; }));
    // The message is only evaluated when the check fails, and then there is a failure to index.
    ASSERT_EQ(m_recorder.failures.size(), 0) << m_recorder.failures[0].second.message;

    // The bucket becomes the first label of the host name, with its capital letter kept, and is
    // not part of the URL's path.
    const QString host = "Bucket-1." + m_server.domain();
    const QString url = "http://" + host + "/" + id + ".docx";
    EXPECT_EQ(m_recorder.successes, (QVector<QPair<QString, QString>>{{id, url}}));
    EXPECT_EQ(m_server.object("Bucket-1", id + ".docx"), content);

    const QVector<StorageServer::Request> requests = m_server.requests();
    // One request for the token and one for the file, in that order, with nothing repeated.
    ASSERT_EQ(requests.size(), 2);
    const StorageServer::Request &token = requests[0];
    const StorageServer::Request &put = requests[1];
    const QString type = "application/vnd.openxmlformats-officedocument.wordprocessingml.document;charset=UTF-8";
    EXPECT_EQ(token.method, "GET");
    EXPECT_EQ(token.query.value("method"), "PUT");
    EXPECT_EQ(fromBase64(token.query.value("resource")), "/Bucket-1/" + id + ".docx");
    EXPECT_EQ(fromBase64(token.query.value("uri")), url);
    EXPECT_EQ(token.query.value("type"), type);
    EXPECT_EQ(token.headers.value("x-brs-acl"), "public-read-write");

    // Taken from the token request and expected again in the PUT below, because the signature
    // holds only for the same date.
    const QString date = token.query.value("date");
    EXPECT_THAT(date.toStdString(),
                testing::MatchesRegex("[A-Z][a-z]{2}, [0-9]{2} [A-Z][a-z]{2} [0-9]{4} [0-9:]{8} GMT"));
    // The pattern checks only the shape. Parsing in the C locale also rejects a day or month that
    // is not an English name, which the German default set above would produce.
    EXPECT_TRUE(QLocale::c().toDateTime(date, "ddd, dd MMM yyyy HH:mm:ss 'GMT'").isValid()) << date;
    EXPECT_TRUE(put.headers.value("authorization").startsWith("BRS "));
    const QMap<QString, QString> headers{
        {"content-length", QString::number(kFileSize)},
        {"content-type", type},
        {"date", date},
        {"host", host},
        {"resource", "/Bucket-1/" + id + ".docx"},
        {"x-brs-acl", "public-read-write"},
    };
    for (auto it = headers.begin(); it != headers.end(); ++it)
        EXPECT_EQ(put.headers.value(it.key()), it.value()) << it.key();
    EXPECT_EQ(put.path, "/" + id + ".docx");

    ASSERT_FALSE(m_recorder.progress.isEmpty());
    EXPECT_LE(m_recorder.progress.size(), kMostProgressReports);
    EXPECT_EQ(m_recorder.progress.last(), qMakePair(id, 1.0));
    for (int i = 1; i < m_recorder.progress.size(); ++i)
        EXPECT_GE(m_recorder.progress[i].second - m_recorder.progress[i - 1].second, kSmallestStep);
    // The finished task is a child of the uploader and goes away through the event loop, not
    // necessarily before the success is signalled.
    EXPECT_TRUE(waitFor([this] { return m_uploader.findChildren<KxBrisaTask *>().isEmpty(); }));
}

TEST_F(Upload, NamesTheObjectAfterTheEncodedSuffix)
{
    // The suffix is what follows the last dot, encoded as UTF-8 percent escapes. A percent sign
    // already in the name is escaped too: "t x%2F?#" becomes "t%20x%252F%3F%23", so that decoding
    // once gives the name back. Without a suffix the object's name still ends in the dot.
    const struct
    {
        QString fileName;
        QString encodedSuffix;
        QString type;
    } cases[] = {
        {"notes", "", "application/unknown"},
        {"chart.svg", "svg", "image/svg+xml"},
        {"odd.t x%2F?#", "t%20x%252F%3F%23", "application/unknown"},
        {"scan.\u00e9t\u00e9", "%C3%A9t%C3%A9", "application/unknown"},
    };
    for (const auto &[fileName, encodedSuffix, type] : cases) {
        SCOPED_TRACE(fileName);
        const QString path = scratchPath(fileName);
        // Each file contains its own name, so an object stored from the wrong file would be
        // noticed.
        writeFile(path, fileName.toUtf8());
        Recorder recorder(m_uploader);
        const QString id = m_uploader.upload(path, "b");
        ASSERT_TRUE(waitFor([&] { return recorder.ends() > 0; }));
        ASSERT_EQ(recorder.failures.size(), 0) << recorder.failures[0].second.message;

        const QString name = id + "." + encodedSuffix;
        EXPECT_EQ(recorder.successes.value(0).second, "http://b." + m_server.domain() + "/" + name);
        // The server files the object under the decoded name, while the path of the request must
        // still be in its encoded form.
        EXPECT_EQ(m_server.object("b", QUrl::fromPercentEncoding(name.toUtf8())), fileName.toUtf8());
        EXPECT_EQ(puts().last().path, "/" + name);
        EXPECT_EQ(puts().last().headers.value("content-type"), type + ";charset=UTF-8");
    }
}

TEST_F(Upload, RefusesBadInputWithoutSendingAnything)
{
    const QString file = scratchPath("file.txt");
    writeFile(file, "text");
    // The path must name an existing file, so scratchPath() alone, a directory, is refused. A
    // bucket has to be a single host label: ASCII letters, digits and inner hyphens, at most 63
    // characters, which 64 times "a" exceeds by one. A dot, a slash or a line break would change
    // the host or the request itself.
    const struct
    {
        QString path;
        QString bucket;
        QString reason;
    } cases[] = {
        {"", "bucket", "invalid file"},
        {scratchPath("absent.txt"), "bucket", "invalid file"},
        {scratchPath(), "bucket", "invalid file"},
        {file, "", "invalid bucket"},
        {file, "evil.example/x?", "invalid bucket"},
        {file, "a.b", "invalid bucket"},
        {file, "-a", "invalid bucket"},
        {file, "a-", "invalid bucket"},
        {file, "a_b", "invalid bucket"},
        {file, "b\r\nHost: evil.example", "invalid bucket"},
        {file, "\u00e9", "invalid bucket"},
        {file, QString(64, 'a'), "invalid bucket"},
    };
    for (const auto &[path, bucket, reason] : cases) {
        SCOPED_TRACE(path + " into " + bucket);
        Recorder recorder(m_uploader);
        const QString id = m_uploader.upload(path, bucket);
        // The caller learns the id from the return value, so a failure signalled during the call
        // would name an upload that it does not know yet.
        EXPECT_EQ(recorder.ends(), 0) << "The failure comes from the event loop";
        const KDownloadErrorInfo error = recorder.failure();
        EXPECT_EQ(recorder.failures.value(0).first, id);
        EXPECT_EQ(error.code, -1);
        EXPECT_EQ(error.httpStatus, -1);
        EXPECT_EQ(error.message, reason);
        EXPECT_TRUE(error.detail.isEmpty());
    }
    // Checked once after the loop, so it covers every case: not even a token was asked for.
    EXPECT_THAT(m_server.requests(), testing::IsEmpty());
}

TEST_F(Upload, FailsWithoutAUsableTokenAndPutsNothing)
{
    const QString file = scratchPath("file.txt");
    writeFile(file, "text");
    // The uploader's own refusals have the code -1. The last answer is valid JSON whose escapes
    // become a real line break inside the token. It gets as far as building the request and fails
    // there as a malformed header.
    const struct
    {
        QByteArray answer;
        int code;
        QString reason;
    } cases[] = {
        {"not json", -1, "invalid json"},
        {"{}", -1, "invalid json"},
        {"[\"object\"]", -1, "invalid json"},
        {R"({"object": ""})", -1, "empty token"},
        {R"({"object": 5})", -1, "empty token"},
        {R"({"object": "BRS a:b\r\nX-Evil: 1"})", KDownloadErrorInfo::BadRequest, "A header is malformed"},
    };
    for (const auto &[answer, code, reason] : cases) {
        SCOPED_TRACE(answer.toStdString());
        m_server.answerTokens(answer);
        Recorder recorder(m_uploader);
        m_uploader.upload(file, "bucket");
        const KDownloadErrorInfo error = recorder.failure();
        EXPECT_EQ(error.code, code);
        EXPECT_EQ(error.message, reason);
    }
    // Six cases make six token requests: none is repeated after a bad answer, and none is followed
    // by a PUT.
    EXPECT_EQ(m_server.requests().size(), int(std::size(cases)));
    EXPECT_THAT(puts(), testing::IsEmpty());
}

// Does without the Upload fixture, whose constructor would set the address of a storage service.
TEST(UploadUnconfigured, FailsWithoutTheStorageService)
{
    TestApplication application;
    const QString file = scratchPath("file.txt");
    writeFile(file, "text");
    KxBrisaUploader uploader(nullptr);
    Recorder recorder(uploader);
    uploader.upload(file, "bucket");
    EXPECT_EQ(recorder.failure().message, "no storage service");
}

TEST(BrisaContentType, IsThatOfTheLastExtensionOnly)
{
    // Case does not matter, "backup.tar.gz" counts as "gz", and the dot in the directory "pics.d"
    // is not taken for that of an extension. Whatever is missing, empty or not known gets the
    // fallback type.
    const struct
    {
        QString path;
        QString type;
    } cases[] = {
        {"/home/u/chart.svg", "image/svg+xml"},
        {"/home/u/SCAN.PDF", "application/pdf"},
        {"/home/u/backup.tar.gz", "application/gzip"},
        {"/home/u/Makefile", "application/unknown"},
        {"/home/u/pics.d/core", "application/unknown"},
        {"/home/u/notes.", "application/unknown"},
        {"/home/u/notes.unknownextension", "application/unknown"},
    };
    for (const auto &[path, type] : cases)
        EXPECT_EQ(brisaContentType(path), type + ";charset=UTF-8") << path.toStdString();
}

TEST(BrisaUploadTask, ReportsProgressInStepsOfAThousandthUpToTheWhole)
{
    TestApplication application;
    // The task is never started and its file need not exist, as only its progress slot is called.
    KxBrisaUploadTask task(nullptr, "id", scratchPath("file"), "bucket");
    QVector<double> reports;
    QObject::connect(&task, &KxBrisaTask::taskProgress, [&](const QString &id, double ratio) {
        EXPECT_EQ(id, "id");
        reports << ratio;
    });
    // Totals of 0 and -1 give no ratio, and 0 of 1000 is no step yet. 1 of 1000 is reported once,
    // not again when repeated. 15 of 10000 is 0.0015, only 0.0005 further, and -3 would go
    // backwards. 5000 of 1000 and 1000 of 1000 together yield the single 1.0.
    const struct
    {
        long long total;
        long long done;
    } calls[] = {
        {0, 5}, {-1, 0}, {1000, 0}, {1000, 1}, {1000, 1}, {10000, 15}, {1000, -3}, {1000, 5000}, {1000, 1000},
    };
    for (const auto &[total, done] : calls) {
        // Called by name, so the argument types must be spelled as in the slot's declaration. A
        // mismatch makes invokeMethod() return false and ends the test here.
        ASSERT_TRUE(QMetaObject::invokeMethod(&task, "onUploadProgress", Q_ARG(TASKID, 1), Q_ARG(long long, total),
                                              Q_ARG(long long, done)));
    }
    EXPECT_EQ(reports, (QVector<double>{1.0 / 1000, 1.0}));
}

TEST(BrisaTaskId, IsTheMd5OfSomethingNewEachTime)
{
    // A set drops duplicates, so 100 entries remain only if all 100 ids differ.
    QSet<QString> ids;
    for (int i = 0; i < 100; ++i)
        ids.insert(brisaTaskId());
    EXPECT_EQ(ids.size(), 100);
}

TEST(HttpMethodName, NamesTheFiveMethods)
{
    // The list is shifted by one to hold the value below the range: -1 is names[0], 0 is "GET" at
    // names[1] and 4 is "HEAD" at names[5]. Both -1 and 5 lie outside and give an empty name.
    const QStringList names{"", "GET", "PUT", "DELETE", "POST", "HEAD", ""};
    for (int method = -1; method <= 5; ++method)
        EXPECT_EQ(httpMethodName(method), names[method + 1]) << method;
}

} // namespace
} // namespace tavorin::test
