/*
 * Connects the application to the local cloud client over Thrift and keeps the login that the
 * client reports in the process-wide records. call() and callEx() return an id at once; the answer
 * reaches the receiver's slot later through finish(). Requests made while a client is starting
 * wait in m_waiting until the channel connects or the attempts are given up. Channel events, the
 * retry timer and the client process all feed the same few methods, which share m_clientFound,
 * m_retry and the state of the channel.
 */
#include "CloudSession.h"

#include <tavorin/app/KCoreApplication.h>
#include <tavorin/comm/ipc/KIPCClientChannel.h>
#include <tavorin/comm/ipc/KIpcProtocol.h>
#include <tavorin/comm/services/DravoTypes.h>
#include <tavorin/comm/services/KCloudSvrProxy.h>
#include <tavorin/platform/LocalSockets.h>
#include <tavorin/platform/Module.h>
#include <tavorin/runtime/Dirs.h>
#include <tavorin/runtime/config/Deployment.h>

#include <QProcess>

#include <cerrno>
#include <utility>

#include <thrift/async/TAsyncProtocolProcessor.h>

using apache::thrift::async::TAsyncProtocolProcessor;
using dravocloud::CloudClientCobClient;
using qpx::dravo::CallResult;

namespace {

/// While a client that we started gets ready to listen.
constexpr int kRetryMilliseconds = 100;
/// How long a client that we started may take to end when asked to.
constexpr int kClientEndMilliseconds = 3000;

const QString kPipeName = QString::fromUtf16(dravocloud::kPipeName);

/// Whether a client listens, which another process may have started; it may be too busy to take us now.
bool isClientListening()
{
    // errno is read only when connect() has failed, and directly after it, before another call can
    // overwrite it.
    return tavorin::platform::localsockets::connect(kPipeName) || errno == EAGAIN;
}

/// Tells the host of a notification: the event object's listeners, and the application's proxy, whose signals for
/// these ("logincancel", "disconnected") its users connect to.
void announce(const QString &event)
{
    // The event object's listeners hear of it before the proxy does. The application may be gone
    // already, hence the checks for null.
    Q_EMIT cloudRecords().events.signal_notify(event);
    KCoreApplication *const application = KCoreApplication::instance();
    if (KCloudSvrProxy *const cloud = application ? application->cloudService() : nullptr)
        cloud->notify(event, {});
}

/// The connection's news, for a session that may be gone.
class ChannelEvents : public KChannelNotifyHandler
{
public:
    // The channel shares ownership of this handler, so it can outlive the session; the QPointer
    // then turns the events into nothing.
    explicit ChannelEvents(CloudSession *session)
        : m_session(session)
    {
    }

    void onConnected() override
    {
        if (m_session)
            m_session->onConnected();
    }

    void onDisconnected() override
    {
        if (m_session)
            m_session->onDisconnected();
    }

    void onError(LocalSocketError error) override
    {
        // Only a missing server leads to another attempt or to the release of the waiting calls;
        // other errors are passed over here.
        if (m_session && error == ServerNotFoundError)
            m_session->onConnectFailed();
    }

private:
    const QPointer<CloudSession> m_session;
};

/// What the client broadcasts.
class EventHandler : public dravocloud::CloudEventsCobSvIf
{
public:
    explicit EventHandler(CloudSession *session)
        : m_session(session)
    {
    }

    void accountChanged(std::function<void()> cob, const dravocloud::Account &account) override
    {
        if (m_session)
            m_session->takeAccount(account);
        // Has to run even when the session is gone: it tells the Thrift processor that the call is
        // done.
        cob();
    }

    void loginCanceled(std::function<void()> cob) override
    {
        announce(QStringLiteral("logincancel"));
        cob();
    }

private:
    const QPointer<CloudSession> m_session;
};

// The answers of call() are strings, so an error code goes out as its decimal number.
QString failure(CallResult result)
{
    return QString::number(int(result));
}

std::string utf8(const QString &text)
{
    return text.toStdString();
}

/// The cloud's web site, if the deployment names its domain.
QString cloudUrl()
{
    const std::string domain = tavorin::deployment::value("Cloud/Domain");
    return domain.empty() ? QString() : "https://" + QString::fromStdString(domain) + '/';
}

} // namespace

// One set of records for the process, made on first use. It outlives a session, which is why the
// destructor clears the login in it.
CloudRecords &cloudRecords()
{
    static CloudRecords records;
    return records;
}

CloudSession::CloudSession(QObject *parent)
    : QObject(parent)
{
    auto events = std::make_shared<ChannelEvents>(this);
    m_channel = std::make_shared<KIPCClientChannel>(events);
    m_channelEvents = std::move(events);
    // Set before the first attempt to connect, so that a broadcast arriving right after the
    // connection finds its handler.
    m_channel->setServiceProcessor(std::make_shared<TAsyncProtocolProcessor>(
        std::make_shared<dravocloud::CloudEventsAsyncProcessor>(std::make_shared<EventHandler>(this)),
        tavorin::ipc::protocolFactory()));
    m_client = std::make_unique<CloudClientCobClient>(m_channel, tavorin::ipc::protocolFactory().get());

    // Fires once; onConnectFailed() arms it anew for each further attempt.
    m_retry.setSingleShot(true);
    m_retry.setInterval(kRetryMilliseconds);
    connect(&m_retry, &QTimer::timeout, this, &CloudSession::connectWhenListening);
    // Takes the login of a client that runs already. Without one there is nothing to connect to, and the attempt
    // would only log its failure.
    if (isClientListening())
        connectToClient();
}

CloudSession::~CloudSession()
{
    // Set first, because taking down the channel may report a disconnection, and onDisconnected()
    // would then announce it and try to connect again.
    m_ending = true;
    // The QPointers to this session are still valid at this point. With no entries left, finish()
    // does nothing for a callback that runs while the client and the channel go down.
    m_pending.clear();
    m_waiting.clear();
    m_client.reset();
    m_channel.reset();
    // Nobody who would hear of it is left: the last proxy is going, or the application.
    cloudRecords().login = {};
    cloudRecords().response = {};
    if (m_process && m_process->state() != QProcess::NotRunning) {
        // Without this, the end of the process would run the handler from startClient() on a
        // session that is half destroyed.
        m_process->disconnect(this);
        m_process->terminate();
        if (!m_process->waitForFinished(kClientEndMilliseconds))
            m_process->kill();
        // After a kill, waits until the process has really ended; returns at once if it has
        // already.
        m_process->waitForFinished();
    }
}

// Does not start a client. Even bad arguments and unknown methods are reported through the slot,
// never by the returned id. "Login" and "Logout" match in any case, the other names only exactly.
QString CloudSession::call(const QString &method, const QStringList &arguments, QObject *receiver, const QString &slot)
{
    const char *const type = "QString";
    const QString failed = failure(CallResult::FailedOnIpc);
    // The client answers 0 for success: 0 becomes (true, "0") and 5 becomes (false, "5").
    const auto answer = [](std::int32_t result) { return std::pair(result == 0, QString::number(result)); };
    if (method.compare(u"Logout", Qt::CaseInsensitive) == 0) {
        return start<QString>(
            receiver, slot, type, failed, [this](auto cob) { m_client->logout(cob); },
            [answer](CloudClientCobClient *client) { return answer(client->recv_logout()); });
    }
    if (method.compare(u"Login", Qt::CaseInsensitive) == 0) {
        if (arguments.size() != 2)
            return finishLater(newCall(receiver, slot), false, type, failure(CallResult::FailedOnInvalidParameters));
        return start<QString>(
            receiver, slot, type, failed,
            [this, arguments](auto cob) { m_client->login(cob, utf8(arguments[0]), utf8(arguments[1])); },
            [answer](CloudClientCobClient *client) { return answer(client->recv_login()); });
    }
    if (method == u"cmdNotify") {
        std::vector<std::string> command;
        for (const QString &argument : arguments)
            command.push_back(utf8(argument));
        return start<QString>(
            receiver, slot, type, failed, [this, command](auto cob) { m_client->cmdNotify(cob, command); },
            [](CloudClientCobClient *client) {
                // Returns no value but throws on failure, so reaching the next line means success.
                client->recv_cmdNotify();
                return std::pair(true, QString());
            });
    }
    if (method == u"openVipAutoLoginUrl") {
        if (arguments.size() != 1)
            return finishLater(newCall(receiver, slot), false, type, failure(CallResult::FailedOnInvalidParameters));
        return start<QString>(
            receiver, slot, type, failed,
            [this, url = utf8(arguments[0])](auto cob) { m_client->openAutoLoginUrl(cob, url); },
            [](CloudClientCobClient *client) {
                std::string opened;
                client->recv_openAutoLoginUrl(opened);
                // An empty address from the client counts as a failure.
                return std::pair(!opened.empty(), QString::fromStdString(opened));
            });
    }
    return finishLater(newCall(receiver, slot), false, type, failure(CallResult::FailedOnMethodNoFound));
}

// The argument only borrows the caller's value, so what a request needs is copied out before this
// returns.
QString CloudSession::callEx(const QString &method, const QGenericArgument &argument, QObject *receiver,
                             const QString &slot)
{
    using namespace qpx::dravo;
    const char *const name = argument.name() ? argument.name() : "";
    // The type name is compared before the cast below, since data() is an untyped pointer. A known
    // method with another argument type ends up as "method not found".
    if (method == u"changeContentSearchStatus" && qstrcmp(name, "ChangeContentSearchStatusArg") == 0) {
        const bool on = static_cast<const ChangeContentSearchStatusArg *>(argument.data())->status != 0;
        return start<bool>(
            receiver, slot, "bool", false, [this, on](auto cob) { m_client->setContentSearch(cob, on); },
            [on](CloudClientCobClient *client) { return std::pair(client->recv_setContentSearch() == 0, on); });
    }
    if (method == u"getContentSearchStatus" && qstrcmp(name, "GetContentSearchStatusArg") == 0) {
        return start<bool>(
            receiver, slot, "bool", false, [this](auto cob) { m_client->contentSearch(cob); },
            [](CloudClientCobClient *client) { return std::pair(true, client->recv_contentSearch()); });
    }
    // The local client keeps no files and belongs to no company.
    if (method == u"getCompanyInfoList" && qstrcmp(name, "GetCompanyInfoListArg") == 0) {
        // Answered from the records without asking the client; only the error field is set.
        const CallResult result =
            cloudRecords().login.isLogined ? CallResult::Succeeded : CallResult::FailedOnNotLogined;
        return finishLater(newCall(receiver, slot), result == CallResult::Succeeded, "GetCompanyInfoListResult",
                           GetCompanyInfoListResult{.error = result});
    }
    if (method == u"downloadFileFromCloud" && qstrcmp(name, "DownloadCloudFileArg") == 0) {
        return finishLater(newCall(receiver, slot), false, "DownloadCloudFileResult",
                           DownloadCloudFileResult{.error = CallResult::FailedOnInvalidParameters});
    }
    return finishLater(newCall(receiver, slot), false, "QString", failure(CallResult::FailedOnMethodNoFound));
}

// Only forgets the receiver. A request that was sent or is waiting still reaches the client, and
// its answer is dropped in finish(). False means that the id is unknown or already answered.
bool CloudSession::cancel(const QString &callId)
{
    return m_pending.remove(callId) > 0;
}

// More than a query: when a client listens that we are not connected to, this starts connecting. A
// process of ours that is still starting counts as running.
bool CloudSession::isClientRunning()
{
    if (m_channel->state() == ConnectedState || (m_process && m_process->state() != QProcess::NotRunning))
        return true;
    if (!isClientListening())
        return false;
    // An attempt that is under way may have begun before the client listened, and fail: calls wait for the next.
    m_clientFound = m_channel->state() == ConnectingState;
    // Comes after the state was read above, since it may change that state.
    connectToClient();
    return true;
}

void CloudSession::startClient(const QString &arguments)
{
    // What the running client would have got at its start.
    if (isClientRunning()) {
        // No receiver, so finish() drops the answer. The text is split at blanks, so one argument
        // cannot contain a blank.
        if (!arguments.isEmpty())
            call(QStringLiteral("cmdNotify"), arguments.split(u' ', Qt::SkipEmptyParts), nullptr, {});
        return;
    }
    // Created once and used again for later starts; connecting the signals each time would run the
    // handler several times for one end.
    if (!m_process) {
        m_process = new QProcess(this);
        m_process->setProcessChannelMode(QProcess::ForwardedChannels);
        m_process->setProgram(
            tavorin::platform::nativeBinaryPath(zrt::dirs::office() + '/' + dravocloud::kClientProgram));
        // Ours ends at once when another process started a client first: the calls that waited go to that one.
        // Without any client they fail now.
        const auto ended = [this] {
            if (m_channel->state() != ConnectedState)
                connectToClient();
            // Asked again because the attempt above may have connected, in which case the calls
            // are sent by onConnected(). A crash emits both signals, but sendWaitingCalls()
            // empties the list, so nothing is sent twice.
            if (m_channel->state() != ConnectedState)
                sendWaitingCalls();
        };
        connect(m_process, &QProcess::finished, this, ended);
        connect(m_process, &QProcess::errorOccurred, this, ended);
    }
    m_process->setArguments(arguments.split(u' ', Qt::SkipEmptyParts));
    m_process->start(QIODevice::NotOpen);
    // Has to follow start(): onConnectFailed() keeps trying only while the process is not in the
    // state NotRunning.
    connectWhenListening();
}

void CloudSession::takeAccount(const dravocloud::Account &account)
{
    CloudRecords &records = cloudRecords();
    // Stays empty for an account that is not logged in, which makes the same path serve as the
    // logout.
    KDravoIpcLoginCache login;
    if (account.loggedIn) {
        const QString sessionKey = QString::fromStdString(account.sessionKey);
        login = {
            .isLogined = true,
            .userID = QString::fromStdString(account.userId),
            .userName = QString::fromStdString(account.userName),
            .loginType = QStringLiteral("password"),
            .cookie = "qpx_sid=" + sessionKey,
            .email = QString::fromStdString(account.email),
            .qpxKey = sessionKey,
            .token = sessionKey,
            .dravoUrl = cloudUrl(),
        };
    }
    // Updated even when the login is unchanged, so it comes before the early return.
    records.response.values = {{"result", account.loggedIn ? "ok" : "notLogined"}, {"userID", login.userID}};
    // The answer to onConnected() and a broadcast can bring the same account; listeners hear of it
    // once.
    if (login == records.login)
        return;
    // Kept through a logout, when records.login becomes empty.
    if (login.isLogined)
        records.lastLogin = login;
    // Stored before the signal, so that listeners who read the records see the new login.
    records.login = std::move(login);
    Q_EMIT records.events.LoginStatusChange();
}

void CloudSession::onConnected()
{
    // A timer still running would start a second attempt on a channel that is connected.
    m_retry.stop();
    m_clientFound = false;
    sendWaitingCalls();
    const QPointer<CloudSession> self(this);
    // The answer may come after the session has gone, hence the QPointer instead of this. If the
    // request fails, the records stay as they are.
    m_client->account([self](CloudClientCobClient *client) {
        dravocloud::Account account;
        try {
            client->recv_account(account);
        } catch (const std::exception &) {
            return;
        }
        if (self)
            self->takeAccount(account);
    });
}

void CloudSession::onDisconnected()
{
    if (m_ending)
        return;
    // An empty account logs the user out, and LoginStatusChange goes out before "disconnected" if
    // there was a login.
    takeAccount({});
    announce(QStringLiteral("disconnected"));
    onConnectFailed();
}

void CloudSession::onConnectFailed()
{
    // Our client may still be on its way up, or have ended; one that we found gets one more attempt. Without either,
    // the calls that waited fail now.
    if (std::exchange(m_clientFound, false) || (m_process && m_process->state() != QProcess::NotRunning))
        m_retry.start();
    else
        sendWaitingCalls();
}

// Decides whether start() queues a request: a client is known or on its way, but the channel is
// not connected yet.
bool CloudSession::isClientStarting() const
{
    return m_channel->state() != ConnectedState
        && (m_clientFound || (m_process && m_process->state() != QProcess::NotRunning));
}

void CloudSession::sendWaitingCalls()
{
    // The list is emptied before the first call goes out, so a call that adds to m_waiting
    // meanwhile does not disturb this loop.
    for (const std::function<void()> &send : std::exchange(m_waiting, {}))
        send();
}

void CloudSession::connectToClient()
{
    m_channel->connectToServer(kPipeName.toStdWString());
}

// Together with onConnectFailed() and m_retry this forms the polling loop: a client that needs 250
// ms to listen is found at about the third tick of the timer.
void CloudSession::connectWhenListening()
{
    // A client on its way up does not listen yet: an attempt would only fail and log the failure.
    if (isClientListening())
        connectToClient();
    else
        onConnectFailed();
}

QString CloudSession::newCall(QObject *receiver, const QString &slot)
{
    const QString callId = QString::number(++m_lastCall);
    // Entered before the request is sent, so that even an immediate answer finds its receiver.
    m_pending.insert(callId, {receiver, slot});
    return callId;
}

// Delivers an answer at most once; an id that was cancelled or already answered is ignored. The
// type has to be the name of Value as the slot's signature spells it, because the slot is looked
// up by that name.
template<typename Value>
void CloudSession::finish(const QString &callId, bool succeeded, const char *type, const Value &value)
{
    const auto pending = m_pending.constFind(callId);
    if (pending == m_pending.cend())
        return;
    // Copied and erased before the slot runs, since the slot may make or cancel calls and so
    // change the map.
    const Pending call = *pending;
    m_pending.erase(pending);
    if (call.receiver && !call.slot.isEmpty()) {
        // Direct, because the arguments point to values that exist only during this call.
        QMetaObject::invokeMethod(call.receiver, call.slot.toUtf8().constData(), Qt::DirectConnection,
                                  Q_ARG(bool, succeeded), Q_ARG(QString, callId), QGenericArgument(type, &value));
    }
}

template<typename Value>
QString CloudSession::finishLater(const QString &callId, bool succeeded, const char *type, Value value)
{
    // Waits for the event loop, so the caller has the id before the slot hears of it. The values
    // are captured by copy, but type stays a pointer and has to be a string literal. A session
    // destroyed meanwhile cancels the timer.
    QTimer::singleShot(0, this, [=, this] { finish(callId, succeeded, type, value); });
    return callId;
}

// The common path of the requests: start sends one through the client, receive reads the answer
// and may throw. What receive returns goes to finish(); after an exception, the failed value goes
// there with false.
template<typename Value, typename Start, typename Receive>
QString CloudSession::start(QObject *receiver, const QString &slot, const char *type, Value failed, Start start,
                            Receive receive)
{
    const QString callId = newCall(receiver, slot);
    const QPointer<CloudSession> self(this);
    auto send = [start, cob = [self, callId, type, failed, receive](CloudClientCobClient *client) {
        std::pair<bool, Value> result(false, failed);
        try {
            result = receive(client);
        } catch (const std::exception &) {
        }
        // The client may run the callback after the session is gone; the answer then has nowhere
        // to go.
        if (self)
            self->finish(callId, result.first, type, result.second);
    }] { start(cob); };
    // Waiting requests are sent by onConnected(), or by onConnectFailed() once there is no client
    // left to wait for.
    if (isClientStarting())
        m_waiting.push_back(std::move(send));
    else
        send();
    return callId;
}

#include "moc_CloudSession.cpp"
