// A "dravoipc" without a client. Properties of the application script it: "cloudUser" is logged in, "cloudSettings" is
// the settings folder and "cloudRuns" tells whether the client runs. Its calls are noted in "cloudCalls".

#include <tavorin/comm/services/DravoIpcApi.h>
#include <tavorin/comm/services/DravoTypes.h>

#include <QCoreApplication>

#include <sstream>

class CloudEvents : public QObject
{
    Q_OBJECT

Q_SIGNALS:
    void LoginStatusChange();
    void signal_notify(const QString &event);
};

namespace {

QString note(const QString &call)
{
    qApp->setProperty("cloudCalls", qApp->property("cloudCalls").toStringList() << call);
    return "id";
}

} // namespace

void DravoIpcInit()
{
    note("init");
}

void DravoIpcFree()
{
    note("free");
}

QObject *DravoIpcEventObject()
{
    static CloudEvents events;
    return &events;
}

const KDravoIpcLoginCache *DravoIpcLoginCache()
{
    static KDravoIpcLoginCache login;
    login.userName = qApp->property("cloudUser").toString();
    login.settingRootPath = qApp->property("cloudSettings").toString();
    login.isLogined = !login.userName.isEmpty();
    return &login;
}

const KDravoIpcLoginCache *DravoIpcLastLoginCache()
{
    return DravoIpcLoginCache();
}

const KCompanyInfoCache *DravoIpcCompanyCache()
{
    return nullptr;
}

const KRpcResponse *DravoIpcResponseLoginInfo()
{
    static const KRpcResponse response{{{"result", "ok"}}};
    return &response;
}

QString DravoIpcAsynCall(const QString &method, const QStringList &args, QObject *, const QString &)
{
    return note(method + '[' + args.join(u',') + ']');
}

QString DravoIpcAsynCallEx(const QString &method, const QGenericArgument &arg, QObject *, const QString &)
{
    std::ostringstream text;
    if (qstrcmp(arg.name(), "ChangeContentSearchStatusArg") == 0)
        static_cast<const qpx::dravo::ChangeContentSearchStatusArg *>(arg.data())->printTo(text);
    return note(method + ' ' + QString::fromStdString(text.str()));
}

bool DravoIpcCancelCall(const QString &callId)
{
    return callId == "id";
}

bool DravoIpcCheckDravoRunning()
{
    return qApp->property("cloudRuns").toBool();
}

void DravoIpcStartDravoProcess(const QString &args)
{
    note("start " + args);
}

bool DravoIpcCheckAutoLogin()
{
    return true;
}

bool DravoIpcIsNeedAutoLogin()
{
    return false;
}

bool DravoIpcCheckDravoLogined()
{
    return DravoIpcLoginCache()->isLogined;
}

#include "ScriptedCloud.moc"
