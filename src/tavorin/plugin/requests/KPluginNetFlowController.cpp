#include "KPluginNetFlowController_p.h"

#include <tavorin/comm/services/KCloudSvrProxy.h>
#include <tavorin/plugin/PluginLog_p.h>
#include <tavorin/runtime/HostCloudService_p.h>
#include <tavorin/runtime/config/Product.h>
#include <tavorin/runtime/settings/KCommonSettings.h>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

using namespace tavorin;

namespace {

constexpr int kMostInFlight = 5;
constexpr char kSerialNoProperty[] = "serialNo";

QStringList storedUserTypes()
{
    const platform::RegistrySettings account(R"(HKEY_CURRENT_USER\SOFTWARE\Fennick\QPXCloud)");
    QStringList types;
    if (const QString type = account.value("usertype").toString(); !type.isEmpty())
        types << type;
    if (const QString more = account.value("multi_usertype").toString(); !more.isEmpty())
        types << more.split(',');
    types.removeDuplicates();
    return types;
}

} // namespace

KPluginNetFlowController *KPluginNetFlowController::instance()
{
    static auto *const controller = new KPluginNetFlowController;
    return controller;
}

KPluginNetFlowController::KPluginNetFlowController()
{
    if (const auto *application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, &KPluginNetFlowController::dropNetwork);
    // A host that never enters the event loop gets no aboutToQuit().
    qAddPostRoutine([] { instance()->dropNetwork(); });
    if (const KCloudSvrProxy *cloud = hostCloudService())
        connect(cloud, &KCloudSvrProxy::loginStatusChanged, this, &KPluginNetFlowController::onLoginStatusChanged);
}

KPluginNetFlowController::~KPluginNetFlowController() = default;

KPluginQueryFlowRequest *KPluginNetFlowController::queryFlow(const KPluginFlowInfo &info)
{
    auto *request = new KPluginQueryFlowRequest(++m_lastSerialNo, baseUrl() + "/v2/query", info);
    enqueue(request);
    return request;
}

void KPluginNetFlowController::reportDownloadedInfo(KPluginFlowInfo info, const QString &url, bool success, qint64 size)
{
    if (baseUrl().isEmpty())
        return;
    info.resUrl = url;
    info.resSize.clear();
    info.clientSid = m_userSid;
    info.userTypes = m_userTypes;
    enqueue(new KPluginReportDownloadedInfoRequest(++m_lastSerialNo, baseUrl() + "/v2/report", info, success, size));
}

void KPluginNetFlowController::stop()
{
    qDeleteAll(std::exchange(m_pending, {}));
    qDeleteAll(std::exchange(m_inFlight, {}));
}

QString KPluginNetFlowController::baseUrl()
{
    if (m_baseUrl.isEmpty())
        m_baseUrl = KCommonSettings().value("PluginMgr/Flow", zrt::product::serverUrl("PluginFlowServer")).toString();
    return m_baseUrl;
}

QNetworkAccessManager *KPluginNetFlowController::network()
{
    if (!m_network && !baseUrl().isEmpty()) {
        m_network = std::make_unique<QNetworkAccessManager>();
        connect(m_network.get(), &QNetworkAccessManager::finished, this, &KPluginNetFlowController::onRequestFinished);
    }
    return m_network.get();
}

void KPluginNetFlowController::dropNetwork()
{
    // Open replies announce their end while they are deleted.
    if (m_network)
        m_network->disconnect(this);
    m_network.reset();
}

void KPluginNetFlowController::enqueue(KPluginHttpRequest *request)
{
    m_pending.append(request);
    onExecRequest();
}

void KPluginNetFlowController::onExecRequest()
{
    m_pending.removeAll(nullptr);
    if (m_pending.isEmpty())
        return;
    if (m_inFlight.size() >= kMostInFlight) {
        pluginlog::info("KPluginNetFlowController::onExecRequest busy. pending request count: %1", m_pending.size());
        return;
    }

    KPluginHttpRequest *request = m_pending.takeFirst();
    const int serialNo = request->serialNo();
    m_inFlight.insert(serialNo, request);
    if (QNetworkReply *reply = request->doExec(network())) {
        reply->setProperty(kSerialNoProperty, serialNo);
        pluginlog::info("KPluginNetFlowController::onExecRequest request sent. name: %1 serialNo: %2", request->name(),
                        serialNo);
        return;
    }
    pluginlog::warning("KPluginNetFlowController::onExecRequest request sent error. name: %1 serialNo: %2",
                       request->name(), serialNo);
    request->onSendFailed();
    // The caller of queryFlow() has yet to connect to the request.
    QTimer::singleShot(0, this, [this, serialNo] { complete(serialNo); });
}

void KPluginNetFlowController::onRequestFinished(QNetworkReply *reply)
{
    reply->deleteLater();
    const int serialNo = reply->property(kSerialNoProperty).toInt();
    if (serialNo <= 0) {
        pluginlog::warning("KPluginNetFlowController::onRequestFinished empty serialNo");
        return;
    }
    pluginlog::info("KPluginNetFlowController::onRequestFinished request finished: %1", serialNo);
    if (KPluginHttpRequest *request = m_inFlight.value(serialNo))
        request->handleReply(reply);
    else
        pluginlog::warning("KPluginNetFlowController::onRequestFinished request not found %1", serialNo);
    complete(serialNo);
}

void KPluginNetFlowController::complete(int serialNo)
{
    QTimer::singleShot(0, this, &KPluginNetFlowController::onExecRequest);
    if (KPluginHttpRequest *request = m_inFlight.take(serialNo))
        Q_EMIT request->completed();
}

void KPluginNetFlowController::onLoginStatusChanged()
{
    KCloudSvrProxy *cloud = hostCloudService();
    if (!cloud)
        return;
    KDravoIpcLoginCache login;
    cloud->getUserLoginInfo(&login);
    m_userSid = login.isLogined ? login.encryptQpxSid : QString();
    m_userTypes = login.isLogined ? storedUserTypes() : QStringList();
}

#include "moc_KPluginNetFlowController_p.cpp"
