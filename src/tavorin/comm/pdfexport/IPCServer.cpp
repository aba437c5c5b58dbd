#include "IPCServer_p.h"

#include "ExportPdfLog_p.h"

#include <QDataStream>
#include <QSocketNotifier>
#include <QtEndian>

#include <cerrno>

namespace tavorin::pdfexport {
namespace {

// Versions 7 and 12, those of the workers that the suite has. Both write a string the same way.
constexpr int kWriterVersion = QDataStream::Qt_4_0;
constexpr int kReaderVersion = QDataStream::Qt_4_8;
/// The byte count in front of a string, and the one that stands for a null string.
constexpr int kCountSize = sizeof(quint32);
constexpr quint32 kNullString = 0xffffffff;
/// Far more than a message with four paths needs. A transaction keeps every byte until its frame is whole, so a
/// larger claim would have the service hold up to 4 GiB for one frame.
constexpr quint32 kLongestText = 1024 * 1024;

/// Whether the frame that starts the unread bytes claims more than a message may hold.
bool claimsTooMuch(QIODevice &socket)
{
    const QByteArray count = socket.peek(kCountSize);
    if (count.size() < kCountSize)
        return false;
    const quint32 bytes = qFromBigEndian<quint32>(count.constData());
    return bytes != kNullString && bytes > kLongestText;
}

} // namespace

IPCServer::IPCServer(const QString &name, QObject *parent)
    : QObject(parent)
    , m_name(name)
{
}

IPCServer::~IPCServer()
{
    // The socket is a child, and must not report its end to a link that is going.
    if (m_socket)
        m_socket->disconnect(this);
}

bool IPCServer::listen()
{
    close();
    m_listener = platform::localsockets::Listener::listen(m_name);
    if (!m_listener)
        return false;
    m_notifier = new QSocketNotifier(m_listener->descriptor(), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &IPCServer::onNewConnection);
    return true;
}

void IPCServer::close()
{
    // A receiver of connected() may close the server while the notifier is reporting.
    if (QSocketNotifier *notifier = std::exchange(m_notifier, nullptr)) {
        notifier->setEnabled(false);
        notifier->deleteLater();
    }
    m_listener.reset();
}

void IPCServer::acceptOnly(platform::ProcessId worker)
{
    m_worker = worker;
}

void IPCServer::send(const QString &message)
{
    if (!m_socket)
        return;
    QByteArray frame;
    QDataStream stream(&frame, QIODevice::WriteOnly);
    stream.setVersion(kWriterVersion);
    stream << message;
    m_socket->write(frame);
    m_socket->flush();
}

bool IPCServer::isOurWorker(int descriptor) const
{
    const auto peer = platform::localsockets::peerCredentials(descriptor);
    return peer && m_worker > 0 && platform::isSameOrDescendant(peer->pid, m_worker);
}

void IPCServer::onNewConnection()
{
    while (m_listener) {
        std::optional<platform::File> connection = m_listener->accept();
        if (!connection) {
            // A peer of another user has been refused; the next one may be ours.
            if (errno == EPERM || errno == ECONNABORTED || errno == EINTR)
                continue;
            return;
        }
        if (!isOurWorker(connection->descriptor())) {
            exportPdfLog(QStringLiteral("Message: Refused a connection that is not the worker's."));
            continue;
        }

        if (m_socket) {
            m_socket->disconnect(this);
            m_socket->deleteLater();
        }
        m_socket = new QLocalSocket(this);
        if (!m_socket->setSocketDescriptor(connection->release())) {
            delete m_socket;
            continue;
        }
        connect(m_socket, &QLocalSocket::readyRead, this, &IPCServer::onReadyRead);
        connect(m_socket, &QLocalSocket::disconnected, this, &IPCServer::disconnected);
        Q_EMIT connected();
    }
}

void IPCServer::onReadyRead()
{
    const QPointer<QLocalSocket> socket = m_socket;
    if (!socket)
        return;
    QStringList messages;
    QDataStream stream(socket);
    stream.setVersion(kReaderVersion);
    bool isCorrupt = false;
    for (;;) {
        if (claimsTooMuch(*socket)) {
            isCorrupt = true;
            break;
        }
        // A frame that has not arrived whole is read again from its start next time.
        stream.startTransaction();
        QString message;
        stream >> message;
        if (!stream.commitTransaction())
            break;
        if (!message.isEmpty())
            messages.append(message);
    }
    isCorrupt = isCorrupt || stream.status() == QDataStream::ReadCorruptData;

    for (const QString &message : std::as_const(messages)) {
        if (socket != m_socket)
            return;
        Q_EMIT recvMsg(message);
    }
    // An odd or oversized byte count is no frame of the worker's, and nothing after it can be found again.
    if (isCorrupt && socket == m_socket)
        socket->abort();
}

} // namespace tavorin::pdfexport
