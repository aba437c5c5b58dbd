/*
 * Runs downloads and uploads against a local server that can redirect, fail, cut or stall on
 * request, and checks the signals, the saved files and the requests that arrived. A Fetch connects
 * its slots, starts the task and gathers what the task signals; the tests then wait for the end
 * through the event loop. Unfinished content lies in a ".part" file beside the target, which is
 * how the tests see how far a transfer has come. Server behaviour has to be set up before the
 * Fetch is built, since building it starts the transfer.
 */
#include <support/Test.h>
#include <support/TestApplication.h>
#include <support/plugins/LoopbackServer.h>

#include <tavorin/platform/Module.h>
#include <tavorin/plugin/download/KDownloadTask.h>

#include <QDateTime>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QPointer>
#include <QThread>

namespace tavorin::test {
namespace {

using Error = KDownloadErrorInfo;
using Params = KDownloadParams;

constexpr int kSize = 300'000;
// The ranges expected below, such as "bytes=100000-", are written out and have to change with this
// number.
constexpr int kPart = 100'000;

/// A running task, and all that it has signalled.
struct Fetch
{
    // The slots are connected before the start so that no signal is missed. They hold the address
    // of this object, so it has to stay where it is.
    explicit Fetch(const Params &params, int stallSeconds = 0)
    {
        QObject::connect(&task, &KDownloadTask::onSuccess, [this](TASKID, const QString &saved) {
            ++ends;
            path = saved;
        });
        QObject::connect(&task, &KDownloadTask::onError, [this](TASKID, const Error &cause) {
            ++ends;
            error = cause;
        });
        QObject::connect(&task, &KDownloadTask::onProgress, [this](TASKID, qint64 total, qint64 done) {
            // Progress after the end would be a stray signal, and one from another thread would
            // race with the fields here.
            EXPECT_EQ(ends, 0);
            EXPECT_EQ(QThread::currentThread(), task.thread());
            progress = {total, done};
        });
        task.setOption(KDownloadTask::StallTimeout, &stallSeconds);
        start(params);
    }

    // May be called again for the same task, which then gets a new id. The count of ends is not
    // reset.
    void start(const Params &params)
    {
        task.attach(KDownloadMgr::defaultInstance()->createTask(params));
        EXPECT_TRUE(task.run());
    }

    /// The error code, or 0 for success.
    int end()
    {
        EXPECT_TRUE(waitFor([this] { return ends > 0; }));
        // Success and error share the counter, so a task that reports both, or one of them twice,
        // is noticed here.
        EXPECT_EQ(ends, 1);
        return error ? error->code : 0;
    }

    KDownloadTask task;
    int ends = 0;
    QString path;
    std::optional<Error> error;
    std::pair<qint64, qint64> progress;
};

class Download : public testing::Test
{
protected:
    [[nodiscard]] Params toMemory() const { return Params().setUrl(m_url).setOperation(Params::DownloadToMemory); }
    [[nodiscard]] Params toFile() const { return Params().setUrl(m_url).setSavePath(m_savePath); }
    // Needs at least one request on the server. The result is empty if no range was asked for.
    [[nodiscard]] QString lastRange() const { return m_server.requests().last().headers.value("range"); }
    [[nodiscard]] static QStringList savedFiles() { return readTree(scratchPath()).keys(); }

    [[nodiscard]] bool waitForPart() const
    {
        // Holds exactly while the server has stopped after kPart bytes, so it is of use together
        // with a stall at that offset.
        return waitFor([this] { return QFileInfo(m_savePath + ".part").size() == kPart; });
    }

    // The order of these members counts: the address further down comes from the server and
    // publishes the content, so both have to exist by then.
    LoopbackServer m_server;
    TestApplication m_application;
    const QByteArray m_content = randomBytes(kSize);
    const QString m_url = m_server.put("/file", m_content);
    const QString m_savePath = scratchPath("new/file");
};

TEST_F(Download, SavesARedirectedFileWithItsDateIntoNewFolders)
{
    EXPECT_FALSE(platform::Module::isLoaded("netfetch.dll"));
    m_server.redirect("/moved", "/file");
    Fetch fetch(toFile().setUrl(m_server.url("/moved")));

    ASSERT_EQ(fetch.end(), 0);
    EXPECT_EQ(fetch.path, m_savePath);
    EXPECT_EQ(readTree(scratchPath()), (FileTree{{"new/file", m_content}}));
    // Dates in HTTP have whole seconds, so the milliseconds of the server's file are cut off
    // before the comparison.
    EXPECT_EQ(QFileInfo(m_savePath).lastModified().toMSecsSinceEpoch(),
              QFileInfo(m_server.filePath("/file")).lastModified().toSecsSinceEpoch() * 1000);
    EXPECT_EQ(fetch.progress, (std::pair<qint64, qint64>(kSize, kSize)));
    EXPECT_TRUE(fetch.task.getData().isEmpty());
    // A finished task does not run again until another id is attached.
    EXPECT_FALSE(fetch.task.run());
}

TEST_F(Download, EachOperationUsesItsMethodAndBody)
{
    const struct
    {
        Params params;
        QString method;
        QByteArray body;
    } cases[] = {
        {Params(), "GET", ""},
        {toFile().setOperation(Params::DownloadToMemory), "GET", ""},
        {Params().setOperation(Params::Post).setUploadData({"a\0b", 3}), "POST", {"a\0b", 3}},
        {Params().setOperation(Params::Post), "POST", ""},
        {Params().setOperation(Params::Upload).setUploadData("report"), "POST", "report"},
        {Params().setOperation(Params::Upload).setUploadFilePath(m_server.filePath("/file")), "PUT", m_content},
    };
    m_server.answer("/echo", "answer");
    m_server.redirect("/moved", "/echo");
    // Copies, because the setters change the object they are called on. Each request goes to the
    // redirect, and the one that arrives behind it is checked, so method, body and headers must
    // survive the move.
    for (auto [params, method, body] : cases) {
        SCOPED_TRACE(method);
        Fetch fetch(params.setUrl(m_server.url("/moved")).setHeader("X-One", "1").setHeader("X-Empty", ""));
        ASSERT_EQ(fetch.end(), 0);
        EXPECT_EQ(fetch.task.getData(), "answer");
        // The total belongs to the body that matters: 300,000 bytes for the file sent by PUT,
        // otherwise the 6 bytes of "answer".
        EXPECT_EQ(fetch.progress.first, method == "PUT" ? kSize : 6);
        const LoopbackServer::Request request = m_server.requests("/echo").last();
        EXPECT_EQ(request.method, method);
        EXPECT_EQ(request.body, body);
        EXPECT_EQ(request.headers.value("x-one"), "1");
        EXPECT_TRUE(request.headers.contains("x-empty"));
    }
    // The second case has a path to save to, which an operation in memory has to ignore.
    EXPECT_THAT(savedFiles(), testing::IsEmpty());
}

TEST_F(Download, AFailureTellsItsCauseAndKeepsTheOldFile)
{
    writeFile(m_savePath, "old");
    m_server.fail("/broken", 500);
    m_server.fail("/busy", 503);
    m_server.redirect("/local", "file://" + m_savePath);
    m_server.redirect("/loop", "/loop");
    const auto from = [this](const QString &path) { return toFile().setUrl(m_server.url(path)); };
    // The number of requests tells the policy. Status 503 is tried three times, or once with
    // retries off, and 500 just once. The loop ends after the first request and ten redirects.
    // Zero means that the task was refused before the server was asked. Saving below an existing
    // file is noticed that early, while a folder in the target's place shows after the answer.
    const struct
    {
        Params params;
        int code;
        int status;
        int requests;
    } cases[] = {
        {from("/absent?key=secret"), Error::HttpFailure, 404, 1},
        {from("/broken"), Error::HttpFailure, 500, 1},
        {from("/busy"), Error::HttpFailure, 503, 3},
        {from("/busy").setEnableRetry(false), Error::HttpFailure, 503, 1},
        {from("/local"), Error::BadRequest, 302, 1},
        {from("/loop"), Error::NetworkFailure, 302, 11},
        {toFile().setUrl({}), Error::BadRequest, 0, 0},
        {toFile().setUrl("file://" + m_savePath), Error::BadRequest, 0, 0},
        {toFile().setHeader("A", "b\r\nC: d"), Error::BadRequest, 0, 0},
        {toFile().setSavePath(m_savePath + "/below"), Error::CannotSave, 0, 0},
        {toFile().setSavePath(scratchPath("new")), Error::CannotSave, 200, 1},
        {toFile().setOperation(Params::Upload).setUploadFilePath("absent"), Error::CannotReadUpload, 0, 0},
    };
    for (const auto &[params, code, status, requests] : cases) {
        SCOPED_TRACE(params.url() + " to " + params.savePath());
        // The server counts on through all cases, so the difference is what belongs to this one.
        const int before = m_server.count();
        Fetch fetch(params);
        ASSERT_EQ(fetch.end(), code);
        EXPECT_EQ(fetch.error->httpStatus, status);
        // The query of an address may hold a key and must stay out of the error text.
        EXPECT_FALSE(fetch.error->detail.contains("secret"));
        EXPECT_EQ(m_server.count() - before, requests);
        EXPECT_EQ(readTree(scratchPath()), (FileTree{{"new/file", "old"}}));
    }
    m_server.stop();
    EXPECT_EQ(Fetch(toFile()).end(), Error::NetworkFailure);
}

TEST_F(Download, RefusesAnUnknownCertificateWhateverTheSslSwitchSays)
{
    // The certificate names the very address that is used below, which leaves its unknown issuer
    // as the reason for the refusal.
    ASSERT_EQ(run("openssl",
                  {"req", "-x509", "-newkey", "ed25519", "-nodes", "-subj", "/CN=127.0.0.1", "-addext",
                   "subjectAltName=IP:127.0.0.1", "-keyout", "key.pem", "-out", "cert.pem"})
                  .exitCode,
              0);
    ChildProcess tls("openssl",
                     {"s_server", "-www", "-no_dhe", "-accept", "127.0.0.1:0", "-key", "key.pem", "-cert", "cert.pem"});
    // Port 0 lets the system choose, and the last word of the first line tells the address with
    // the port it chose.
    const QString address = QString::fromLatin1(tls.nextLine()).section(' ', -1);

    Fetch fetch(toMemory().setUrl("HTTPS://" + address).setEnableSSL(false));
    ASSERT_EQ(fetch.end(), Error::TlsFailure);
    EXPECT_TRUE(fetch.error->message.contains("certificate")) << fetch.error->message;
}

TEST_F(Download, GoesOnAfterEachCutForAsLongAsItGetsFurther)
{
    // Each answer brings 60,000 bytes, so it takes five, starting at 0, 60,000 and so on up to
    // 240,000. That is more than the three attempts a busy server gets, so progress must keep the
    // task going.
    m_server.cut("/file", kSize / 5);
    Fetch file(toFile());
    ASSERT_EQ(file.end(), 0);
    EXPECT_EQ(readFile(m_savePath), m_content);
    EXPECT_EQ(m_server.count(), 5);
    EXPECT_EQ(lastRange(), "bytes=240000-");

    Fetch memory(toMemory());
    ASSERT_EQ(memory.end(), 0);
    EXPECT_EQ(memory.task.getData(), m_content);
}

TEST_F(Download, NeverRepeatsAPostThatMayHaveArrived)
{
    m_server.cut("/flow");
    EXPECT_EQ(Fetch(Params().setUrl(m_server.url("/flow")).setOperation(Params::Post)).end(), Error::NetworkFailure);
    // The server may have acted on the request though its answer was lost, and a repetition could
    // make it act twice.
    EXPECT_EQ(m_server.count(), 1);
}

TEST_F(Download, GivesUpOnASilentServer)
{
    // Silence from the start and silence after 100,000 bytes both have to run into the limit of
    // one second.
    for (const int offset : {LoopbackServer::kAtOnce, kPart}) {
        m_server.stall("/file", offset);
        EXPECT_EQ(Fetch(toFile().setEnableRetry(false), 1).end(), Error::TimedOut);
    }
    EXPECT_THAT(savedFiles(), testing::IsEmpty());
}

TEST_F(Download, TheForcedModeResumesOnlyTheSameContent)
{
    const Params forced = toFile().setEnableForceResumeMode(true);
    // Leaves 100,000 bytes behind. The cut applies to one request, so the next one is served in
    // full.
    const auto leavePart = [&] {
        m_server.cut("/file", kPart, 1);
        EXPECT_EQ(Fetch(Params(forced).setEnableRetry(false)).end(), Error::NetworkFailure);
    };
    const auto expectSaved = [](const Params &params, const QByteArray &content) {
        EXPECT_EQ(Fetch(params).end(), 0);
        EXPECT_EQ(readTree(scratchPath()), (FileTree{{"new/file", content}}));
    };

    leavePart();
    expectSaved(forced, m_content);
    EXPECT_EQ(lastRange(), "bytes=100000-");

    leavePart();
    const QByteArray changed = randomBytes(kSize, 1);
    // The remainder now belongs to older content, and joining the two would give a file that never
    // existed.
    m_server.put("/file", changed);
    expectSaved(forced, changed);

    leavePart();
    // Here the remainder is longer than the file on the server, so there is nothing left to ask
    // for and its content is wrong.
    writeFile(m_savePath + ".part", changed + "more than the server has");
    expectSaved(forced, changed);

    leavePart();
    // Another address, even if just by its query, makes the remainder useless: no range is asked
    // for.
    expectSaved(Params(forced).setUrl(m_url + "?other"), changed);
    EXPECT_EQ(lastRange(), "");
}

TAVORIN_TEST_ROLE(download)
{
    const TestApplication application;
    return Fetch(Params().setUrl(arguments[0]).setSavePath(arguments[1]).setEnableForceResumeMode(true)).end();
}

TEST_F(Download, WaitsForAnotherProcessAndTakesOverWhenItIsKilled)
{
    // The stall applies to one request, the child's. Later ones are answered.
    m_server.stall("/file", kPart, 1);
    ChildProcess other(ChildProcess::Role{"download"}, {m_url, m_savePath});
    ASSERT_TRUE(waitForPart());
    Fetch fetch(toFile().setEnableForceResumeMode(true));
    // A whole download runs to its end meanwhile. This gives the waiting task time to go wrong,
    // and shows that its waiting does not hold up others.
    ASSERT_EQ(Fetch(toMemory()).end(), 0);
    EXPECT_FALSE(QFileInfo::exists(m_savePath));

    other.killNow();
    ASSERT_EQ(fetch.end(), 0);
    EXPECT_EQ(readTree(scratchPath()), (FileTree{{"new/file", m_content}}));
    // The 100,000 bytes of the killed process are used and not fetched again.
    EXPECT_EQ(lastRange(), "bytes=100000-");
}

TEST_F(Download, EveryWayOfStoppingIsSilentAndLeavesNoFile)
{
    m_server.stall("/file", kPart);
    const std::function<void(KDownloadTask &)> ways[] = {&KDownloadTask::cancel, &KDownloadTask::detach,
                                                         [](KDownloadTask &) { TestApplication::runAndQuit(); }};
    for (const auto &stop : ways) {
        Fetch fetch(toFile());
        // Makes sure that there is a running transfer to stop.
        ASSERT_TRUE(waitForPart());
        stop(fetch.task);
        EXPECT_TRUE(waitFor([] { return !QFileInfo::exists(scratchPath("new/file.part")); }));
        // Delivers signals that may still be queued; without this, a late one would go unnoticed.
        QCoreApplication::processEvents();
        EXPECT_EQ(fetch.ends, 0);
        EXPECT_THAT(savedFiles(), testing::IsEmpty());
    }
}

TEST_F(Download, AReusedTaskDropsTheResultThatWasOnItsWay)
{
    Fetch fetch(toFile());
    // No events are processed meanwhile, so the result stays queued.
    const QDeadlineTimer patience(kPatience);
    // The file's presence shows that the first download is complete although its result has not
    // been delivered.
    while (!QFileInfo::exists(m_savePath) && !patience.hasExpired())
        QThread::msleep(1);
    fetch.start(toMemory().setUrl(m_server.put("/second", "second")));
    // The end must come from the second download; a result from the first would make the count 2
    // or leave the wrong data.
    ASSERT_EQ(fetch.end(), 0);
    EXPECT_EQ(fetch.task.getData(), "second");
}

TEST_F(Download, ASlotMayDeleteTheTask)
{
    const QPointer task = new KDownloadTask;
    // The task goes away in the middle of its own signal, so it must not be touched after the slot
    // returns. The QPointer turns null then, which is what the wait below looks for.
    QObject::connect(task, &KDownloadTask::onProgress, [task] { delete task; });
    task->attach(KDownloadMgr::defaultInstance()->createTask(toMemory()));
    ASSERT_TRUE(task->run());
    EXPECT_TRUE(waitFor([&] { return task.isNull(); }));
}

TEST_F(Download, NothingStartsWithoutTheModule)
{
    ASSERT_TRUE(QFile::remove(installationPath("netfetch.so")));
    const TASKID id = KDownloadMgr::defaultInstance()->createTask(toFile());
    // The missing module shows as early as the creation of the task, and running with the invalid
    // id has to fail quietly.
    EXPECT_EQ(id, kInvalidTaskId);
    KDownloadTask task;
    task.attach(id);
    EXPECT_FALSE(task.run());
}

} // namespace
} // namespace tavorin::test
