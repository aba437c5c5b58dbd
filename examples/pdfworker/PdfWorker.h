#pragma once

#include <QJsonObject>
#include <QObject>
#include <QPointer>

class QLocalSocket;
class QTimer;

/// The worker's end of an export: it connects to the service's pipe, writes the PDF of each export request, answers
/// with the result, and quits when the service lets the link go or closes the pipe.
class PdfWorker : public QObject
{
    Q_OBJECT

public:
    /// The result codes of an export.
    enum Result { Exported = 0, CannotWrite = 1, BadRequest = 2 };

    explicit PdfWorker(const QString &pipeName, QObject *parent = nullptr);

    /// Connects to the service, without waiting. False when it is not there.
    bool connectToService();

Q_SIGNALS:
    void finished();

private:
    void onReadyRead();
    void onRequest(const QJsonObject &message);
    void answer(const QString &action, Result result);
    void watchService();

    QString m_pipeName;
    QPointer<QLocalSocket> m_socket;
    QTimer *m_watch;
};

/// Writes a one-page PDF that names the document. Converting the document itself is its application's job.
[[nodiscard]] PdfWorker::Result writePdf(const QJsonObject &params);
