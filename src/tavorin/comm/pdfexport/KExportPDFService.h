#pragma once

#include <tavorin/Export.h>

#include <QObject>
#include <QStringList>

#include <memory>

namespace tavorin {

/// Turns the suite's documents into PDF files, one at a time, each by a worker process: the application that opens
/// the document ("qpx", "vcs" or "pzx" beside the running program), started in its export mode. The service and the
/// worker talk over a pipe that only the worker and the processes it starts may connect to.
///
/// A host gives the list, calls startExportPdf() and, after each result, again for the next document: the list loses
/// its head only when that was exported, or when it is a PDF already. The PDF waits for the host in a folder that
/// only the user can enter. Everything runs on the thread of the application object.
class TAVORIN_EXPORT KExportPDFService : public QObject
{
    Q_OBJECT

public:
    /// How long a worker has to connect. When no worker has connected by then, also because the document's kind has
    /// none or the worker could not be started, loadFailed() ends the document.
    static constexpr int kWorkerStartSeconds = 60;
    /// The code of exportedPdfPath() when the worker went away without an answer.
    static constexpr int kWorkerLost = 10;
    /// The code of exportedPdfPath() when the worker's answer is no number.
    static constexpr int kUnreadableResult = -1;

    /// The one instance, a child of the application object; null once that has deleted it.
    [[nodiscard]] static KExportPDFService *instance();

    /// Starts nothing before the first request.
    explicit KExportPDFService(QObject *parent = nullptr);
    /// Ends a worker that still runs.
    ~KExportPDFService() override;

    /// Full paths, the next document first.
    void setExportPdfFileList(const QStringList &files);
    /// Exports the head of the list; nothing when it is empty. The export of another document that is still going
    /// is cancelled first.
    void startExportPdf();
    /// Ends the current document's export. It reports nothing more, and its file is removed.
    void onCancel();

Q_SIGNALS:
    /// The export has ended: `code` 0 with the PDF at `pdfPath`, another number that the worker gave, kWorkerLost with
    /// the document's kind code ("1", "2" or "3") in `kind`, or kUnreadableResult.
    void exportedPdfPath(int code, const QString &pdfPath, const QString &kind = QString());
    /// For usage reports, once per document when its worker is about to start: the kind code.
    void sendCollectInfo(const QString &kind);
    /// The export of `source` begins; its PDF is to be `pdfPath`, empty when no name could be reserved for it.
    void onStartExportPdf(const QString &source, const QString &pdfPath);
    /// The worker did not connect within kWorkerStartSeconds.
    void loadFailed(const QString &pdfPath);
    /// The head of the list is a PDF already, and has left the list.
    void selectedPdfPath(const QString &source);

private Q_SLOTS:
    void sentFilePathToClient();
    void onExportResult(const QString &result);
    void onCancelResult(const QString &result);
    void onTimeOut();
    void disconnected();

private:
    class Private;

    void exportPdf();
    void startIPC();
    void startAdvancedExportPdf();
    bool killProcess();
    void cancelExportProcess();
    void removeTempFile();
    void removeReservation();
    void releaseLink();

    std::unique_ptr<Private> d;
};

} // namespace tavorin
