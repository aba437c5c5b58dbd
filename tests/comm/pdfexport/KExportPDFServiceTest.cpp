#include <support/LogCapture.h>
#include <support/Test.h>
#include <support/TestApplication.h>

#include <tavorin/comm/pdfexport/KExportPDFService.h>
#include <tavorin/comm/pdfexport/PdfExportRules_p.h>
#include <tavorin/platform/LocalSockets.h>
#include <tavorin/platform/Process.h>
#include <tavorin/platform/registry/RegistrySettings.h>

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTimer>

#include <sys/socket.h>

using tavorin::KExportPDFService;
using namespace tavorin::test;
namespace pdfexport = tavorin::pdfexport;
namespace platform = tavorin::platform;

namespace {

/// A document, and how the worker in Python answers for it (see pdf_worker.py).
struct Document
{
    const char *name;
    const char *behaviour = "answer:0";
};

QStringList exportLog(const LogCapture &log)
{
    QStringList lines;
    for (const LogCapture::Record &record : log.records()) {
        if (record.tag == u"advancedexportpdf")
            lines.append(record.level + u' ' + record.message);
    }
    return lines;
}

QJsonObject workerLog()
{
    const QString path = scratchPath("worker.json");
    return QFileInfo::exists(path) ? QJsonDocument::fromJson(readFile(path)).object() : QJsonObject();
}

class KExportPDFServiceTest : public testing::Test
{
protected:
    KExportPDFServiceTest() { qputenv("TAVORIN_TEST_PDF_WORKER_LOG", QFile::encodeName(scratchPath("worker.json"))); }

    /// Gives the service the documents, made in the scratch folder, and answers their paths.
    QStringList setDocuments(std::initializer_list<Document> documents)
    {
        QStringList paths;
        for (const Document &document : documents)
            paths.append(writeFile(scratchPath(QString::fromUtf8(document.name)), "content"));
        service.setExportPdfFileList(paths);
        return paths;
    }

    static void setWorkerBehaviour(const char *behaviour) { qputenv("TAVORIN_TEST_PDF_WORKER", behaviour); }

    [[nodiscard]] QTimer *watchdog() { return service.findChild<QTimer *>(QString(), Qt::FindDirectChildrenOnly); }

    [[nodiscard]] bool waitForEnd()
    {
        return waitFor([&] { return !results.isEmpty() || !loadFailures.isEmpty(); });
    }

    TestApplication application;
    KExportPDFService service;
    QSignalSpy results{&service, &KExportPDFService::exportedPdfPath};
    QSignalSpy starts{&service, &KExportPDFService::onStartExportPdf};
    QSignalSpy loadFailures{&service, &KExportPDFService::loadFailed};
    QSignalSpy selections{&service, &KExportPDFService::selectedPdfPath};
    QSignalSpy collects{&service, &KExportPDFService::sendCollectInfo};
};

} // namespace

TEST_F(KExportPDFServiceTest, ExportsOneDocumentAfterAnotherThroughAnIndependentWorker)
{
    const std::initializer_list<Document> documents = {
        {"plan.docx"},
        {R"(a "quoted" \ name %2 %1.doc)"},
        {"scan.PDF"},
        {"ü 中文 'x'.b.dotx", "split"},
        {"by a helper.docm", "child"},
    };
    const QStringList sources = setDocuments(documents);

    // A host goes on from each result, inside the signal.
    QList<QJsonObject> logs;
    QStringList behaviours;
    for (const Document &document : documents)
        behaviours.append(QString::fromUtf8(document.behaviour));
    const auto next = [&] {
        if (!behaviours.isEmpty())
            setWorkerBehaviour(qPrintable(behaviours.takeFirst()));
        service.startExportPdf();
    };
    QObject::connect(&service, &KExportPDFService::exportedPdfPath, [&](int code) {
        logs.append(workerLog());
        if (code == 0)
            next();
    });
    QObject::connect(&service, &KExportPDFService::selectedPdfPath, next);
    next();
    ASSERT_TRUE(waitFor([&] { return results.size() == 4 || !loadFailures.isEmpty(); }));
    EXPECT_TRUE(loadFailures.isEmpty());
    EXPECT_EQ(selections, QList<QVariantList>({{sources[2]}}));
    EXPECT_EQ(collects, QList<QVariantList>({{"1"}, {"1"}, {"1"}, {"1"}}));

    const QStringList destNames = {"plan.pdf", R"(a "quoted" \ name %2 %1.pdf)", "ü 中文 'x'.b.pdf", "by a helper.pdf"};
    const QStringList exported = {sources[0], sources[1], sources[3], sources[4]};
    for (int index = 0; index < results.size(); ++index) {
        SCOPED_TRACE(exported[index]);
        const QString pdf = pdfexport::pdfFolder() + u'/' + destNames[index];
        EXPECT_EQ(results[index], QVariantList({0, pdf, QString()}));
        EXPECT_EQ(starts[index], QVariantList({exported[index], pdf}));
        EXPECT_EQ(readFile(pdf), "%PDF-1.4\n%%EOF\n");

        const QJsonObject request = QJsonDocument::fromJson(logs[index].value("request").toString().toUtf8()).object();
        EXPECT_EQ(request.value("params").toObject(),
                  QJsonObject({{"filepath", scratchPath()},
                               {"filename", QFileInfo(exported[index]).fileName()},
                               {"outputpath", pdfexport::pdfFolder()},
                               {"destname", destNames[index]}}));
        EXPECT_EQ(request.value("schema"), "request");
        EXPECT_EQ(request.value("action"), "export");
        EXPECT_EQ(request.value("uuid"), "{00000000-0000-0000-0000-000000000000}");

        const QStringList arguments = logs[index].value("argv").toVariant().toStringList();
        ASSERT_EQ(arguments.size(), 7);
        EXPECT_TRUE(logs[index].value("lockHeld").toBool());
        EXPECT_EQ(arguments, pdfexport::workerArguments("qpx", arguments[5].mid(QStringLiteral("/pipename=").size())));
        EXPECT_TRUE(arguments[5].startsWith(u"/pipename=pipe_{"));
    }

    // The list is empty now.
    service.startExportPdf();
    EXPECT_EQ(starts.size(), 4);
}

TEST_F(KExportPDFServiceTest, ReportsAFailingOrLostWorkerAndKeepsTheDocument)
{
    struct Case
    {
        const char *behaviour;
        int code;
        const char *kind;
    };
    const Case cases[] = {
        {"answer:3", 3, ""},
        {"answer:ok", KExportPDFService::kUnreadableResult, ""},
        {"crash", KExportPDFService::kWorkerLost, "1"},
    };
    const QString source = setDocuments({{"letter.doc"}}).first();
    for (const Case &each : cases) {
        SCOPED_TRACE(each.behaviour);
        setWorkerBehaviour(each.behaviour);
        results.clear();
        starts.clear();
        service.startExportPdf();
        ASSERT_TRUE(waitForEnd());
        ASSERT_EQ(results.size(), 1);
        // The document stays at the head of the list.
        EXPECT_EQ(starts.first().first(), source);
        // Each try has the same name, since a failed one leaves no file.
        const QString pdf = pdfexport::pdfFolder() + QStringLiteral("/letter.pdf");
        EXPECT_EQ(results.first(), QVariantList({each.code, pdf, QString::fromUtf8(each.kind)}));
        EXPECT_FALSE(QFileInfo::exists(pdf));
        const qint64 worker = workerLog().value("pid").toVariant().toLongLong();
        EXPECT_TRUE(waitFor([&] { return !platform::isProcessRunning(worker); }));
    }
}

TEST_F(KExportPDFServiceTest, CancelsWithoutAWorkerAndEndsOneThatRuns)
{
    service.onCancel();

    setDocuments({{"notes.docx"}});
    setWorkerBehaviour("idle");
    service.startExportPdf();
    ASSERT_TRUE(waitFor([&] { return workerLog().contains("pid"); }));
    const qint64 worker = workerLog().value("pid").toVariant().toLongLong();
    const QString pdf = starts.first()[1].toString();
    EXPECT_TRUE(QFileInfo::exists(pdf));

    service.onCancel();
    service.onCancel();
    EXPECT_TRUE(waitFor([&] { return !platform::isProcessRunning(worker); }));
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_FALSE(watchdog()->isActive());
    EXPECT_TRUE(results.isEmpty());
    EXPECT_TRUE(loadFailures.isEmpty());
}

TEST_F(KExportPDFServiceTest, GivesUpTheDocumentThatIsExportingWhenStartedAgain)
{
    setDocuments({{"notes.docx"}});
    setWorkerBehaviour("idle");
    service.startExportPdf();
    ASSERT_TRUE(waitFor([&] { return workerLog().contains("pid"); }));
    const qint64 worker = workerLog().value("pid").toVariant().toLongLong();
    const QString pdf = starts.first()[1].toString();

    const QStringList next = setDocuments({{"scan.pdf"}});
    service.startExportPdf();
    EXPECT_EQ(selections, QList<QVariantList>({{next.first()}}));
    EXPECT_TRUE(waitFor([&] { return !platform::isProcessRunning(worker); }));
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_FALSE(watchdog()->isActive());
    EXPECT_TRUE(results.isEmpty());
}

TEST_F(KExportPDFServiceTest, RefusesAConnectionFromAnyOtherProcessThanTheWorker)
{
    setDocuments({{"notes.docx"}});
    setWorkerBehaviour("idle");
    service.startExportPdf();
    ASSERT_TRUE(waitFor([&] { return workerLog().contains("pid"); }));
    const QString pipe = workerLog().value("argv").toArray().at(5).toString().section(u'=', 1);

    auto stranger = platform::localsockets::connect(pipe);
    ASSERT_TRUE(stranger);
    char byte = 0;
    ASSERT_TRUE(waitFor([&] { return ::recv(stranger->descriptor(), &byte, 1, MSG_DONTWAIT) == 0; }));
    EXPECT_TRUE(watchdog()->isActive());
    service.onCancel();
}

TEST_F(KExportPDFServiceTest, EndsDocumentsThatNoWorkerTakesWhenTheWatchdogFires)
{
    // No application opens the first, and the second's is not beside the program.
    for (const char *name : {"notes.txt", "slides.pptx"}) {
        SCOPED_TRACE(name);
        loadFailures.clear();
        starts.clear();
        setDocuments({{name}});
        service.startExportPdf();
        ASSERT_TRUE(watchdog()->isActive());
        EXPECT_EQ(watchdog()->interval(), KExportPDFService::kWorkerStartSeconds * 1000);

        QMetaObject::invokeMethod(&service, "onTimeOut");
        const QString pdf = starts.first()[1].toString();
        EXPECT_EQ(loadFailures, QList<QVariantList>({{pdf}}));
        EXPECT_FALSE(QFileInfo::exists(pdf));
    }
    EXPECT_TRUE(results.isEmpty());
}

#ifdef TAVORIN_HAS_SAMPLE_PDF_WORKER
TEST_F(KExportPDFServiceTest, TheSampleWorkerWritesARealPdf)
{
    setDocuments({{"budget.xlsx"}});
    service.startExportPdf();
    ASSERT_TRUE(waitForEnd());
    ASSERT_EQ(results.size(), 1);
    EXPECT_EQ(results.first().first(), 0);

    // The document's name is the page's title, and its folder stands below.
    const ProcessResult text = run("pdftotext", {"-raw", results.first()[1].toString(), "-"});
    ASSERT_EQ(text.exitCode, 0);
    EXPECT_EQ(text.output.simplified(), QString("budget.xlsx " + scratchPath()).toUtf8());
}
#endif

TEST_F(KExportPDFServiceTest, LogsOnlyWhenTheUserAsksForIt)
{
    const LogCapture log;
    setDocuments({{"notes.txt"}});
    service.startExportPdf();
    service.onCancel();
    setDocuments({{"notes.docx"}});
    setWorkerBehaviour("idle");
    service.startExportPdf();
    service.onCancel();
    EXPECT_EQ(exportLog(log), QStringList());
}

TEST_F(KExportPDFServiceTest, LogsWhatTheLinkDoes)
{
    platform::RegistrySettings(R"(HKEY_CURRENT_USER\Software\Fennick\Office\6.0\plugins\advancedexportpdf)")
        .setValue("writelog", "1");
    const LogCapture log;
    setDocuments({{"notes.docx"}});
    setWorkerBehaviour("idle");
    service.startExportPdf();
    service.onCancel();
    EXPECT_EQ(exportLog(log).mid(0, 2), QStringList({"Info Function: Master::start", "Info Message: Client Start."}));
}
