#include "KCloudSvrProxy.h"

#include <tavorin/app/KCoreApplication.h>
#include <tavorin/comm/services/DravoIpcModule_p.h>
#include <tavorin/comm/services/DravoTypes.h>
#include <tavorin/plugin/KPlugin.h>
#include <tavorin/plugin/KPluginManager.h>
#include <tavorin/plugin/PluginResolver.h>
#include <tavorin/runtime/config/Product.h>
#include <tavorin/runtime/perf/PerfScope.h>

#include <QUrl>

using namespace qpx::dravo;
using tavorin::DravoIpcModule;

namespace {

constexpr char kClientPlugin[] = "dravo";

template<typename Record>
void copyRecord(const Record *from, Record *to)
{
    if (from && to)
        *to = *from;
}

/// Keeps a text from ending its argument of a command line, and so from adding others.
QString withinOneArgument(const QString &text)
{
    QString encoded;
    for (const QChar c : text) {
        if (c.isSpace() || c == u'"' || c == u'\'')
            encoded += QString::fromLatin1(QUrl::toPercentEncoding(c));
        else
            encoded += c;
    }
    return encoded;
}

QString loginUrl(const QString &extra, const QString &source)
{
    const QString application = QCoreApplication::applicationName();
    return QStringLiteral("tavdravo://type=openWebsite&jsStr=logintype:select%1|loginSrc:%2_____%3|appName:%2")
        .arg(extra.isEmpty() ? QString() : '|' + withinOneArgument(extra), application,
             source.isEmpty() ? application : withinOneArgument(source));
}

} // namespace

KCloudSvrProxy::KCloudSvrProxy(QObject *parent)
    : QObject(parent)
{
}

KCloudSvrProxy::~KCloudSvrProxy()
{
    if (m_ipc)
        m_ipc->free();
}

QString KCloudSvrProxy::asyncCall(const QString &method, const QStringList &args, QObject *receiver,
                                  const QString &slot)
{
    return initDravoIpc() ? m_ipc->asynCall(method, args, receiver, slot) : QString();
}

QString KCloudSvrProxy::asynCallEx(const QString &method, const QGenericArgument &arg, QObject *receiver,
                                   const QString &slot)
{
    return initDravoIpc() ? m_ipc->asynCallEx(method, arg, receiver, slot) : QString();
}

bool KCloudSvrProxy::cancelCall(const QString &callId)
{
    return initDravoIpc() && m_ipc->cancelCall(callId);
}

QVariantMap KCloudSvrProxy::getLoginInfoMap()
{
    return m_login.buildLoginInfoMap();
}

QVariant KCloudSvrProxy::queryLoginInfo(const QString &key)
{
    return getLoginInfoMap().value(key);
}

void KCloudSvrProxy::getUserLoginInfo(KDravoIpcLoginCache *info)
{
    copyRecord(&m_login, info);
}

void KCloudSvrProxy::getLastUserLoginInfo(KDravoIpcLoginCache *info)
{
    copyRecord(&m_lastLogin, info);
}

void KCloudSvrProxy::getUserCompanyInfo(KCompanyInfoCache *info)
{
    copyRecord(&m_company, info);
}

void KCloudSvrProxy::getLoginInfoIpcRes(KRpcResponse *response)
{
    if (const DravoIpcModule *ipc = response ? DravoIpcModule::load() : nullptr)
        copyRecord(ipc->responseLoginInfo(), response);
}

QString KCloudSvrProxy::getCurrentSettingRootPath()
{
    return m_login.settingRootPath;
}

void KCloudSvrProxy::login(AdType adType, const QString &extra, const QString &source)
{
    if (zrt::product::isSupported(QStringLiteral("QPXLiteVersion")) && !isCloudClientAvailable()) {
        startDravoProcess({});
        KCoreApplication::showFullPackageNotice();
        if (!checkDravoRunning())
            return;
    }
    cmdNotify(loginUrl(extra, source) + " adType=" + getAdTypeString(adType));
}

void KCloudSvrProxy::loginEx(const QString &extra)
{
    login(Default, extra, {});
}

void KCloudSvrProxy::logout()
{
    asyncCall(QStringLiteral("Logout"), {}, nullptr, {});
}

bool KCloudSvrProxy::isLogined()
{
    return m_login.isLogined;
}

void KCloudSvrProxy::openAutoLoginUrl(const QString &url)
{
    asyncCall(QStringLiteral("openVipAutoLoginUrl"), {url}, nullptr, {});
}

void KCloudSvrProxy::cmdNotify(const QString &command)
{
    if (checkDravoRunning())
        asyncCall(QStringLiteral("cmdNotify"), command.split(u' '), nullptr, {});
    else
        startDravoProcess(command);
}

void KCloudSvrProxy::showPayWindow(const QString &, const QString &, bool, QWidget *) { }

void KCloudSvrProxy::notify(const QString &name, const QVariant &value)
{
    if (name == u"initFinished")
        Q_EMIT initFinished();
    else if (name == u"userInfoChange" && value.isValid())
        Q_EMIT userInfoChange(value.toInt());
    else if (name == u"logincancel")
        Q_EMIT logincancel();
    else if (name == u"disconnected")
        Q_EMIT disconnected();
    else if (name == u"vipInfoChanged")
        Q_EMIT sigVipInfoChanged(value.toMap());
    else if (name == u"broadcast")
        Q_EMIT sigBroadCast(value.toString());
}

QObject *KCloudSvrProxy::dravoEventObject()
{
    return initDravoIpc() ? m_ipc->eventObject() : nullptr;
}

bool KCloudSvrProxy::checkDravoAutoLogin()
{
    TAVORIN_PERF_SCOPE("KCloudSvrProxy::checkDravoAutoLogin");
    return initDravoIpc() && m_ipc->checkAutoLogin();
}

bool KCloudSvrProxy::isAllowAutoLogin()
{
    return initDravoIpc() && m_ipc->isNeedAutoLogin();
}

bool KCloudSvrProxy::checkDravoLogined()
{
    return initDravoIpc() && m_ipc->checkDravoLogined();
}

bool KCloudSvrProxy::checkDravoRunning()
{
    return initDravoIpc() && m_ipc->checkDravoRunning();
}

void KCloudSvrProxy::startDravoProcess(const QString &args)
{
    if (initDravoIpc())
        m_ipc->startDravoProcess(args);
}

QString KCloudSvrProxy::changeContentSearchStatus(bool on, QObject *receiver, const QString &slot)
{
    const ChangeContentSearchStatusArg arg{.status = on ? 1 : 0};
    return asynCallEx(QStringLiteral("changeContentSearchStatus"), Q_ARG(ChangeContentSearchStatusArg, arg), receiver,
                      slot);
}

QString KCloudSvrProxy::getContentSearchStatus(QObject *receiver, const QString &slot)
{
    const GetContentSearchStatusArg arg{};
    return asynCallEx(QStringLiteral("getContentSearchStatus"), Q_ARG(GetContentSearchStatusArg, arg), receiver, slot);
}

QString KCloudSvrProxy::getAdTypeString(AdType adType)
{
    switch (adType) {
    case Member:
        return QStringLiteral("member");
    case Drive:
        return QStringLiteral("drive");
    case Templet:
        return QStringLiteral("templet");
    case Normal:
        return QStringLiteral("normal");
    case Team:
        return QStringLiteral("team");
    case Default:
        break;
    }
    return QStringLiteral("default");
}

void KCloudSvrProxy::onDravoLoginStatusChanged()
{
    if (!initDravoIpc())
        return;
    KDravoIpcLoginCache login;
    copyRecord(m_ipc->loginCache(), &login);
    copyRecord(m_ipc->companyCache(), &m_company);
    if (login == m_login)
        return;

    const bool staysLoggedIn = m_login.isLogined && login.isLogined;
    m_login = std::move(login);
    if (staysLoggedIn)
        Q_EMIT userInfoChanged();
    else
        Q_EMIT loginStatusChanged();
    notify(QStringLiteral("userInfoChange"), 1);
}

bool KCloudSvrProxy::initDravoIpc()
{
    if (m_ipc)
        return true;
    const DravoIpcModule *const ipc = DravoIpcModule::load();
    // Loading a plug-in emits signals, and a receiver of theirs may have started the module meanwhile.
    if (!ipc || m_ipc)
        return m_ipc != nullptr;

    m_ipc = ipc;
    m_ipc->init();
    copyRecord(m_ipc->lastLoginCache(), &m_lastLogin);
    if (const QObject *events = m_ipc->eventObject()) {
        // By name, since the object's class is the module's own.
        connect(events, SIGNAL(LoginStatusChange()), this, SLOT(onDravoLoginStatusChanged()));
        connect(events, SIGNAL(signal_notify(QString)), this, SIGNAL(eventNotify(QString)));
    }
    Q_EMIT dravoInited();
    onDravoLoginStatusChanged();
    return true;
}

bool KCloudSvrProxy::isCloudClientAvailable()
{
    if (checkDravoRunning())
        return true;
    const KPluginManager *manager = KPluginManager::getInstance();
    KPlugin *plugin = manager && manager->isLoadFinished() ? manager->getPlugin(kClientPlugin) : nullptr;
    QString folder;
    return (plugin && plugin->load(KPlugin::LocalOnly) == KPlugin::Loaded) || zrt::hasPlugin(kClientPlugin, folder);
}

#include "moc_KCloudSvrProxy.cpp"
