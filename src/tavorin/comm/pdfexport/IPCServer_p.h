#pragma once

#include <tavorin/platform/LocalSockets.h>
#include <tavorin/platform/Process.h>

#include <QLocalSocket>
#include <QObject>
#include <QPointer>

#include <optional>

class QSocketNotifier;

namespace tavorin::pdfexport {

/// The service's end of the pipe to its worker: a local server that talks to one connection at a time, and only to
/// a connection of the worker's process or of a process that the worker started.
class TAVORIN_AUTOTEST_EXPORT IPCServer : public QObject
{
    Q_OBJECT

public:
    IPCServer(const QString &name, QObject *parent);
    ~IPCServer() override;

    /// Takes the name; fails while another server has it.
    bool listen();
    /// Stops taking connections. The current one stays.
    void close();

    /// Until this is called, every connection is refused.
    void acceptOnly(platform::ProcessId worker);

    /// One message, whole; nothing without a connection.
    void send(const QString &message);

Q_SIGNALS:
    void recvMsg(const QString &message);
    void connected();
    void disconnected();

private:
    void onNewConnection();
    void onReadyRead();
    [[nodiscard]] bool isOurWorker(int descriptor) const;

    QString m_name;
    std::optional<platform::localsockets::Listener> m_listener;
    QSocketNotifier *m_notifier = nullptr;
    QPointer<QLocalSocket> m_socket;
    platform::ProcessId m_worker = 0;
};

} // namespace tavorin::pdfexport
