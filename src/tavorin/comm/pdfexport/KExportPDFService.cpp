#include "KExportPDFService.h"

#include "ExportPdfLog_p.h"
#include "IpcMessage_p.h"
#include "Master_p.h"
#include "PdfExportRules_p.h"

#include <tavorin/platform/KnownFolders.h>
#include <tavorin/platform/Module.h>
#include <tavorin/platform/Paths.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QTimer>
#include <QUuid>

#include <chrono>

namespace tavorin {

using namespace pdfexport;

class KExportPDFService::Private
{
public:
    QStringList queue;
    QString source;
    QString appName;
    QString pipeName;
    Master *link = nullptr;
    /// Empty until the document's PDF has a name, and for a document that is a PDF already.
    std::optional<ExportTarget> target;
    /// A live child, or null.
    QProcess *worker = nullptr;
    bool requestSent = false;
    bool cancelled = false;
    QTimer *watchdog = nullptr;

    [[nodiscard]] QString pdfPath() const { return target ? target->pdfPath() : QString(); }
};

KExportPDFService *KExportPDFService::instance()
{
    static const QPointer<KExportPDFService> service = new KExportPDFService(QCoreApplication::instance());
    return service;
}

KExportPDFService::KExportPDFService(QObject *parent)
    : QObject(parent)
    , d(std::make_unique<Private>())
{
    d->watchdog = new QTimer(this);
    d->watchdog->setSingleShot(true);
    connect(d->watchdog, &QTimer::timeout, this, &KExportPDFService::onTimeOut);
}

KExportPDFService::~KExportPDFService()
{
    d->watchdog->stop();
    killProcess();
    // Reaped here, since a QProcess that is deleted before its child has ended complains.
    for (QProcess *worker : findChildren<QProcess *>(QString(), Qt::FindDirectChildrenOnly))
        worker->waitForFinished();
}

void KExportPDFService::setExportPdfFileList(const QStringList &files)
{
    d->queue = files;
}

void KExportPDFService::startExportPdf()
{
    if (d->queue.isEmpty())
        return;
    // A document whose export is still going is given up, as by the user.
    if (d->link || d->worker)
        onCancel();
    d->requestSent = false;
    d->cancelled = false;
    d->target.reset();
    d->source = d->queue.first();
    d->appName = getAppNameByFileName(d->source);

    if (d->appName == u"pdf") {
        d->queue.removeFirst();
        Q_EMIT selectedPdfPath(d->source);
        return;
    }

    d->target = reserveExportTarget(d->source, pdfFolder());
    Q_EMIT onStartExportPdf(d->source, d->pdfPath());
    d->watchdog->start(std::chrono::seconds(kWorkerStartSeconds));
    exportPdf();
}

void KExportPDFService::exportPdf()
{
    if (d->cancelled)
        return;
    d->pipeName = QStringLiteral("pipe_") + QUuid::createUuid().toString(QUuid::WithBraces);
    Q_EMIT sendCollectInfo(kindCode(d->appName));
    // Without a worker, or without a place for its PDF, the watchdog ends the document. The receiver of the signal
    // may have cancelled it.
    if (!d->appName.isEmpty() && d->target && !d->cancelled) {
        startIPC();
        startAdvancedExportPdf();
    }
}

void KExportPDFService::startIPC()
{
    if (d->cancelled)
        return;
    releaseLink();
    d->link = new Master(d->pipeName, this);
    connect(d->link, &Master::connected, this, &KExportPDFService::sentFilePathToClient);
    connect(d->link, &Master::exportResult, this, &KExportPDFService::onExportResult);
    connect(d->link, &Master::cancelExportResult, this, &KExportPDFService::onCancelResult);
    connect(d->link, &Master::disconnected, this, &KExportPDFService::disconnected);
    if (!d->link->start())
        exportPdfLog(QStringLiteral("Message: Cannot listen on %1.").arg(d->pipeName));
}

void KExportPDFService::startAdvancedExportPdf()
{
    if (d->cancelled || !d->link)
        return;
    killProcess();
    const std::filesystem::path folder = platform::folders::executable();
    if (folder.empty())
        return;
    // The application beside the running program, and no other of that name.
    const QString program =
        platform::nativeBinaryPath(platform::fromPath(folder) + u'/' + d->appName + QStringLiteral(".exe"));

    d->worker = new QProcess(this);
    d->worker->setProgram(program);
    d->worker->setArguments(workerArguments(d->appName, d->pipeName));
    d->worker->setProcessChannelMode(QProcess::ForwardedChannels);
    d->worker->setStandardInputFile(QProcess::nullDevice());
    connect(d->worker, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), d->link, &Master::onQuit);
    d->worker->start();
    if (const qint64 id = d->worker->processId(); id > 0)
        d->link->acceptOnly(id);
}

void KExportPDFService::sentFilePathToClient()
{
    d->watchdog->stop();
    if (d->cancelled || !d->link || !d->target)
        return;
    d->requestSent = true;
    // The empty file stays until the worker writes over it, so that no other export takes its name meanwhile.
    d->link->send(buildIpcMessage(QUuid(), Schema::Request, Action::Export, d->target->params()));
}

void KExportPDFService::onExportResult(const QString &result)
{
    if (d->cancelled)
        return;
    d->requestSent = false;
    bool isNumber = false;
    int code = result.toInt(&isNumber);
    if (!isNumber)
        code = kUnreadableResult;
    if (code == 0 && !d->queue.isEmpty())
        d->queue.removeFirst();
    else if (code != 0)
        removeReservation();

    // Before the signal, since its receiver may start the next document at once.
    releaseLink();
    killProcess();
    Q_EMIT exportedPdfPath(code, d->pdfPath(), QString());
}

void KExportPDFService::onCancelResult(const QString &result)
{
    d->watchdog->stop();
    // Also an answer that is no number: the worker is ended rather than asked again and again.
    if (result.toInt() == 0) {
        killProcess();
        removeTempFile();
    } else {
        cancelExportProcess();
    }
}

void KExportPDFService::onTimeOut()
{
    d->watchdog->stop();
    if (d->requestSent || d->cancelled)
        return;
    removeTempFile();
    releaseLink();
    killProcess();
    Q_EMIT loadFailed(d->pdfPath());
}

void KExportPDFService::disconnected()
{
    if (!d->requestSent || d->cancelled)
        return;
    d->requestSent = false;
    removeTempFile();
    releaseLink();
    killProcess();
    Q_EMIT exportedPdfPath(kWorkerLost, d->pdfPath(), kindCode(d->appName));
}

void KExportPDFService::onCancel()
{
    d->cancelled = true;
    d->watchdog->stop();
    removeTempFile();
    releaseLink();
    killProcess();
}

bool KExportPDFService::killProcess()
{
    QProcess *worker = std::exchange(d->worker, nullptr);
    if (!worker)
        return false;
    worker->disconnect();
    if (worker->state() == QProcess::NotRunning) {
        delete worker;
        return false;
    }
    // QProcess reaps it when it has ended; should this service go first, its destructor waits for that.
    connect(worker, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), worker, &QObject::deleteLater);
    worker->kill();
    return true;
}

void KExportPDFService::cancelExportProcess()
{
    if (d->link)
        d->link->send(buildIpcMessage(QUuid(), Schema::Request, Action::Cancel, QString()));
}

void KExportPDFService::removeTempFile()
{
    if (const QString path = d->pdfPath(); !path.isEmpty() && QFile::exists(path))
        QFile::remove(path);
}

void KExportPDFService::removeReservation()
{
    // The worker has written nothing over it, so the name is free for the next try of this document.
    if (const QString path = d->pdfPath(); !path.isEmpty() && QFileInfo(path).size() == 0)
        QFile::remove(path);
}

void KExportPDFService::releaseLink()
{
    // It may be the sender of the signal that is being handled.
    if (Master *link = std::exchange(d->link, nullptr)) {
        link->closeServer();
        link->disconnect(this);
        link->deleteLater();
    }
}

} // namespace tavorin
