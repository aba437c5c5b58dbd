#pragma once

#include <tavorin/comm/pdfexport/IpcMessage_p.h>
#include <tavorin/platform/NamedLock.h>
#include <tavorin/platform/Process.h>

#include <QObject>
#include <QUuid>

#include <optional>

class QTimer;

namespace tavorin::pdfexport {

class IPCServer;
class MutexWaiter;

/// The service's link to one worker: a local server named by the pipe name, and the lock "mutex_" + pipe name, which
/// the link holds for as long as it lives so that the worker can watch it to learn when it is no longer wanted.
class TAVORIN_AUTOTEST_EXPORT Master : public QObject
{
    Q_OBJECT

public:
    /// This many seconds without a message make the link try to quit, and each further second again.
    static constexpr int kSilentTicksToQuit = 601;

    Master(const QString &name, QObject *parent);
    ~Master() override;

    /// Listens on the pipe name, and answers whether it could.
    bool start();
    /// Stops listening; the worker's connection stays.
    void closeServer();
    /// Connections from other processes than the worker and its descendants are refused, also before this call.
    void acceptOnly(platform::ProcessId worker);

    void send(const IpcMessage &message);

    [[nodiscard]] MutexWaiter *mutexWaiter() const { return m_waiter; }
    [[nodiscard]] QUuid lastResponseUuid() const { return m_uuid; }

    /// Counts one reason to quit down; at none left, stops the waiter thread and waits for it. True then.
    bool tryToQuit();

Q_SIGNALS:
    void connected();
    void disconnected();
    void exportResult(const QString &result);
    void cancelExportResult(const QString &result);

public Q_SLOTS:
    void onRecvMessage(const QString &text);
    /// Tells the peer how far an export has come, in the form of a worker's progress report, with the uuid of the
    /// last response.
    void onProgress(int progress);
    /// One second has passed.
    void onTimeout();
    void onConnected();
    /// The worker has ended.
    void onQuit();

private:
    QUuid m_uuid;
    QString m_name;
    IPCServer *m_server;
    std::optional<platform::NamedLock> m_clientLock;
    QTimer *m_ticker;
    int m_silentTicks = 0;
    int m_pending = 1;
    MutexWaiter *m_waiter;
};

} // namespace tavorin::pdfexport
