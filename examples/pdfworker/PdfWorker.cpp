/*
 * Takes export requests from a service over a local socket, writes a small PDF for each and
 * answers with a result code. Requests and answers are JSON texts, each sent as one serialized
 * QString. After connectToService succeeds, incoming data drives onReadyRead, onRequest, writePdf
 * and answer in turn. The end is told by the finished signal, which a disconnect, a released lock,
 * corrupt data, "cancel" and "quit" each raise, so a listener must bear hearing it more than once.
 */
#include "PdfWorker.h"

#include <tavorin/platform/LocalSockets.h>
#include <tavorin/platform/NamedLock.h>
#include <tavorin/platform/Paths.h>

#include <QDataStream>
#include <QFont>
#include <QJsonDocument>
#include <QLocalSocket>
#include <QPainter>
#include <QPdfWriter>
#include <QTimer>
#include <QUuid>

#include <chrono>

using namespace std::chrono_literals;
namespace platform = tavorin::platform;

namespace {

// A released lock is noticed at the next tick, so up to about half a second late.
constexpr auto kWatchInterval = 500ms;
// The service reads what a stream of Qt 4.8 writes, and a string is written alike since Qt 4.0.
constexpr int kStreamVersion = QDataStream::Qt_4_8;
constexpr int kResolution = 300;
constexpr int kTitlePoints = 18;
constexpr int kTextPoints = 10;
constexpr qreal kMarginMillimetres = 20;

QString pipeLockName(const QString &pipeName)
{
    // The service holds this for as long as it wants the export.
    return QStringLiteral("mutex_") + pipeName;
}

} // namespace

PdfWorker::PdfWorker(const QString &pipeName, QObject *parent)
    : QObject(parent)
    , m_pipeName(pipeName)
    , m_watch(new QTimer(this))
{
    m_watch->setInterval(kWatchInterval);
    connect(m_watch, &QTimer::timeout, this, &PdfWorker::watchService);
}

bool PdfWorker::connectToService()
{
    std::optional<platform::File> connection = platform::localsockets::connect(m_pipeName);
    if (!connection)
        return false;
    m_socket = new QLocalSocket(this);
    // release() gives the descriptor up to the socket, so that the File does not close it at the
    // end of this function.
    if (!m_socket->setSocketDescriptor(connection->release()))
        return false;
    connect(m_socket, &QLocalSocket::readyRead, this, &PdfWorker::onReadyRead);
    connect(m_socket, &QLocalSocket::disconnected, this, &PdfWorker::finished);
    m_watch->start();
    return true;
}

// Catches a service that has let go of its lock while the socket still looks connected.
void PdfWorker::watchService()
{
    if (!platform::NamedLock::isHeld(pipeLockName(m_pipeName)))
        Q_EMIT finished();
}

void PdfWorker::onReadyRead()
{
    QDataStream stream(m_socket);
    stream.setVersion(kStreamVersion);
    // One signal may bring several messages or part of one. "quit" takes 4 bytes of length and 8
    // of UTF-16; if only 7 of the 12 are there, the transaction puts them back and the next signal
    // reads from the start.
    for (;;) {
        stream.startTransaction();
        QString text;
        stream >> text;
        if (!stream.commitTransaction())
            break;
        const QJsonDocument message = QJsonDocument::fromJson(text.toUtf8());
        if (message.isObject() && message.object().value("schema").toString() == u"request")
            onRequest(message.object());
    }
    // A failed commit means either too little data or corrupt data. Only the second ends the work,
    // as no later byte could mend it.
    if (stream.status() == QDataStream::ReadCorruptData)
        Q_EMIT finished();
}

void PdfWorker::onRequest(const QJsonObject &message)
{
    // Actions other than these three are passed over without an answer, and "quit" gets none
    // either.
    const QString action = message.value("action").toString();
    if (action == u"export") {
        answer(action, writePdf(message.value("params").toObject()));
    } else if (action == u"cancel") {
        // Each document is written in one step, so there is never anything left to cancel.
        answer(action, Exported);
        Q_EMIT finished();
    } else if (action == u"quit") {
        Q_EMIT finished();
    }
}

void PdfWorker::answer(const QString &action, Result result)
{
    const QJsonObject message{
        {"uuid", QUuid::createUuid().toString(QUuid::WithBraces)},
        {"schema", "response"},
        {"action", action},
        {"params", QJsonObject{{"result", QString::number(result)}}},
    };
    QByteArray frame;
    QDataStream stream(&frame, QIODevice::WriteOnly);
    stream.setVersion(kStreamVersion);
    stream << QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact));
    m_socket->write(frame);
    // write() may only buffer the answer; waiting pushes it out before onRequest raises finished
    // for a "cancel".
    m_socket->waitForBytesWritten();
}

PdfWorker::Result writePdf(const QJsonObject &params)
{
    const QString fileName = params.value("filename").toString();
    const QString folder = params.value("outputpath").toString();
    const QString destName = params.value("destname").toString();
    // Checked before the writer exists, so a bad request creates no file. The name must be plain
    // because it is joined to the folder as it stands.
    if (folder.isEmpty() || !platform::isPlainFileName(destName))
        return PdfWorker::BadRequest;

    QPdfWriter writer(folder + u'/' + destName);
    writer.setTitle(fileName);
    writer.setCreator(QStringLiteral("pdfworker"));
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(kResolution);
    writer.setPageMargins(QMarginsF(kMarginMillimetres, kMarginMillimetres, kMarginMillimetres, kMarginMillimetres),
                          QPageLayout::Millimeter);
    QPainter painter;
    if (!painter.begin(&writer))
        return PdfWorker::CannotWrite;

    // The area inside the margins, in pixels at 300 dpi: 210 - 2 x 20 = 170 mm of width, about
    // 2008 pixels.
    const QRect page = painter.viewport();
    QFont font = painter.font();
    font.setPointSize(kTitlePoints);
    painter.setFont(font);
    const QRect title = painter.boundingRect(page, Qt::AlignTop | Qt::TextWordWrap, fileName);
    painter.drawText(page, Qt::AlignTop | Qt::TextWordWrap, fileName);

    font.setPointSize(kTextPoints);
    painter.setFont(font);
    // The path starts two title heights down, so a title that wraps pushes it further: 200 pixels
    // of title put it at 400.
    painter.drawText(page.adjusted(0, title.height() * 2, 0, 0), Qt::AlignTop | Qt::TextWordWrap,
                     params.value("filepath").toString());
    // end() completes the document, so success is reported only after it.
    return painter.end() ? PdfWorker::Exported : PdfWorker::CannotWrite;
}
