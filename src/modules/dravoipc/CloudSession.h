#pragma once

#include <CloudInterface.h>

#include <tavorin/comm/services/KDravoIpcLoginCache.h>

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <vector>

class KIPCClientChannel;
class QProcess;

/// The object that DravoIpcEventObject() hands out.
class CloudEventObject : public QObject
{
    Q_OBJECT

Q_SIGNALS:
    void LoginStatusChange();
    /// "logincancel" and "disconnected".
    void signal_notify(const QString &event);
};

/// What the module shares with its host: the records stay valid, and empty, outside a session too.
struct CloudRecords
{
    KDravoIpcLoginCache login;
    KDravoIpcLoginCache lastLogin;
    KCompanyInfoCache company;
    KRpcResponse response;
    CloudEventObject events;
};
[[nodiscard]] CloudRecords &cloudRecords();

/// The module between DravoIpcInit() and DravoIpcFree(): the connection to the cloud client and the calls in flight.
/// For the GUI thread.
///
/// It connects whenever a client runs, keeps the records as the client announces its account, and forgets the login
/// when the client goes away. A client that it has started ends with the session.
class CloudSession : public QObject
{
    Q_OBJECT

public:
    explicit CloudSession(QObject *parent);
    ~CloudSession() override;

    /// The result reaches the receiver's slot as (bool succeeded, const QString &callId, value): the value is a
    /// QString for these calls, the answer of the method, or the number of the failure.
    QString call(const QString &method, const QStringList &arguments, QObject *receiver, const QString &slot);
    /// As call(); the value is a bool for the content search, else the result type of the argument's method.
    QString callEx(const QString &method, const QGenericArgument &argument, QObject *receiver, const QString &slot);
    /// Whether the call was still waiting. Its result is dropped.
    bool cancel(const QString &callId);

    bool isClientRunning();
    /// Starts the client with these arguments, split at blanks, or hands them to the one that runs.
    void startClient(const QString &arguments);

    void takeAccount(const dravocloud::Account &account);
    void onConnected();
    void onDisconnected();
    void onConnectFailed();

private:
    struct Pending
    {
        QPointer<QObject> receiver;
        QString slot;
    };

    void connectToClient();
    /// Connects once a client listens, and meanwhile retries while one is on its way up.
    void connectWhenListening();
    /// Whether a client that we started is on its way up, or one that we found before an attempt to connect ended:
    /// calls then wait for the connection.
    [[nodiscard]] bool isClientStarting() const;
    void sendWaitingCalls();
    QString newCall(QObject *receiver, const QString &slot);
    /// Delivers the result of a call that has not been cancelled.
    template<typename Value>
    void finish(const QString &callId, bool succeeded, const char *type, const Value &value);
    /// finish() on the next turn of the event loop, so that the caller has the id first.
    template<typename Value>
    QString finishLater(const QString &callId, bool succeeded, const char *type, Value value);
    /// Starts a call of the client; `receive` answers whether it succeeded, and its value. `failed` is the value
    /// when the call gets no answer.
    template<typename Value, typename Start, typename Receive>
    QString start(QObject *receiver, const QString &slot, const char *type, Value failed, Start start, Receive receive);

    std::shared_ptr<KIPCClientChannel> m_channel;
    std::unique_ptr<dravocloud::CloudClientCobClient> m_client;
    std::shared_ptr<void> m_channelEvents;
    QHash<QString, Pending> m_pending;
    std::vector<std::function<void()>> m_waiting;
    quint64 m_lastCall = 0;
    QProcess *m_process = nullptr;
    QTimer m_retry;
    /// Set when a client was found while an attempt to connect was under way, until the attempt ends.
    bool m_clientFound = false;
    /// Set while the session ends: the connection that goes with it is no news for anybody.
    bool m_ending = false;
};
