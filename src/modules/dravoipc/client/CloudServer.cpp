#include "CloudServer.h"

#include <CloudClient.h>
#include <CloudInterface.h>

#include <tavorin/comm/ipc/KIPCServerConnection.h>
#include <tavorin/comm/ipc/KIpcProtocol.h>
#include <tavorin/platform/Paths.h>
#include <tavorin/platform/Process.h>
#include <tavorin/platform/registry/RegistrySettings.h>
#include <tavorin/runtime/Dirs.h>

#include <QDir>
#include <QMutexLocker>
#include <QUrl>

#include <thrift/async/TAsyncProtocolProcessor.h>

using apache::thrift::async::TAsyncProtocolProcessor;
using qpx::dravo::CallResult;

namespace {

constexpr char kUserInfoKey[] = R"(HKEY_CURRENT_USER\Software\Fennick\qpxcloud\userinfo)";
constexpr char kUserCenterKey[] = R"(HKEY_CURRENT_USER\Software\Fennick\qpxcloud\usercenter\)";
/// Where the client keeps each user's cloud documents, below the suite's data folder.
constexpr char kDocumentsFolder[] = "clouddocs";

/// The service of one connection, on its thread.
class Handler : public dravocloud::CloudClientCobSvIf
{
public:
    explicit Handler(CloudServer *server)
        : m_server(server)
    {
    }

    void account(std::function<void(const dravocloud::Account &)> cob) override { cob(m_server->account()); }

    void cmdNotify(std::function<void()> cob, const std::vector<std::string> &arguments) override
    {
        QStringList command;
        for (const std::string &argument : arguments)
            command << dravocloud::toQString(argument);
        m_server->takeCommand(command);
        cob();
    }

    void login(std::function<void(const int32_t &)> cob, const std::string &userName,
               const std::string &password) override
    {
        cob(int32_t(m_server->logIn(dravocloud::toQString(userName), dravocloud::toQString(password))));
    }

    void logout(std::function<void(const int32_t &)> cob) override { cob(int32_t(m_server->logOut())); }

    void openAutoLoginUrl(std::function<void(const std::string &)> cob, const std::string &url) override
    {
        cob(m_server->openAutoLoginUrl(dravocloud::toQString(url)).toStdString());
    }

    void setContentSearch(std::function<void(const int32_t &)> cob, const bool on) override
    {
        m_server->setContentSearch(on);
        cob(int32_t(CallResult::Succeeded));
    }

    void contentSearch(std::function<void(const bool &)> cob) override { cob(m_server->contentSearch()); }

private:
    CloudServer *const m_server;
};

} // namespace

CloudServer::CloudServer(Accounts accounts, Settings settings, QObject *parent)
    : KLocalServer(QString::fromUtf16(dravocloud::kPipeName), parent)
    , m_accounts(std::move(accounts))
    , m_settings(std::move(settings))
    , m_everybody(std::make_unique<dravocloud::CloudEventsCobClient>(channel(), tavorin::ipc::protocolFactory().get()))
{
    connect(this, &CloudServer::accountChanged, this, &CloudServer::broadcastAccount, Qt::QueuedConnection);
}

CloudServer::~CloudServer() = default;

dravocloud::Account CloudServer::account() const
{
    const QMutexLocker lock(&m_mutex);
    return m_account;
}

CallResult CloudServer::logIn(const QString &userName, const QString &password)
{
    std::optional<dravocloud::Account> account = m_accounts.logIn(userName, password);
    if (!account)
        return CallResult::FailedOnInvalidParameters;
    setAccount(std::move(*account));
    return CallResult::Succeeded;
}

CallResult CloudServer::logOut()
{
    if (!account().loggedIn)
        return CallResult::FailedOnNotLogined;
    setAccount({});
    return CallResult::Succeeded;
}

QString CloudServer::openAutoLoginUrl(const QString &url)
{
    // Only a web address: the browser program also opens files and runs what a desktop file names, and takes a
    // text that begins with "-" for an option.
    const QUrl address = QUrl(url, QUrl::StrictMode);
    if (!address.isValid() || !isWebAddress(address))
        return {};
    const QString opened = withSession(address, m_settings.domain, dravocloud::toQString(account().sessionKey))
                               .toString(QUrl::FullyEncoded);
    QMetaObject::invokeMethod(this, [this, opened] { tavorin::platform::spawn(m_settings.browser, {opened}); });
    return opened;
}

void CloudServer::setContentSearch(bool on)
{
    const QMutexLocker lock(&m_mutex);
    m_contentSearch = on;
}

bool CloudServer::contentSearch() const
{
    const QMutexLocker lock(&m_mutex);
    return m_contentSearch;
}

void CloudServer::takeCommand(const QStringList &arguments)
{
    // Queued when it comes from a connection's thread.
    Q_EMIT commandArrived(arguments);
}

void CloudServer::announceLoginCanceled()
{
    m_everybody->loginCanceled([](dravocloud::CloudEventsCobClient *) {});
}

std::shared_ptr<KIPCServerConnection> CloudServer::createConnection(quintptr socketDescriptor)
{
    auto processor = std::make_shared<TAsyncProtocolProcessor>(
        std::make_shared<dravocloud::CloudClientAsyncProcessor>(std::make_shared<Handler>(this)),
        tavorin::ipc::protocolFactory());
    return std::make_shared<KIPCServerConnection>(processor, qintptr(socketDescriptor));
}

void CloudServer::setAccount(dravocloud::Account account)
{
    {
        const QMutexLocker lock(&m_mutex);
        m_account = std::move(account);
        // Before the call is answered and the processes are told: whoever hears of the login finds the user in the
        // registry. Under the lock, so that a login and a logout at once leave the registry as the account.
        recordUser(m_account);
    }
    Q_EMIT accountChanged();
}

void CloudServer::broadcastAccount()
{
    m_everybody->accountChanged([](dravocloud::CloudEventsCobClient *) {}, account());
}

void CloudServer::recordUser(const dravocloud::Account &current)
{
    // An id that is no plain name would lead out of the documents' folder, and into another key.
    const QString id = dravocloud::toQString(current.userId);
    const QString user = current.loggedIn && tavorin::platform::isPlainFileName(id) ? id : QString();
    tavorin::platform::RegistrySettings(QString::fromLatin1(kUserInfoKey)).setValue(QStringLiteral("userid"), user);
    if (user.isEmpty())
        return;
    const QString folder = QDir(zrt::dirs::officeData(false)).filePath(QLatin1String(kDocumentsFolder) + u'/' + user);
    QDir().mkpath(folder);
    tavorin::platform::RegistrySettings(QLatin1String(kUserCenterKey) + user)
        .setValue(QStringLiteral("syncFileRoot"), folder);
}
