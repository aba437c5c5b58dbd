#include "KxJSApiPluginHandler.h"

#include <tavorin/app/KAppContext.h>
#include <tavorin/app/KAppMgr.h>
#include <tavorin/app/KAppObj.h>
#include <tavorin/platform/Module.h>
#include <tavorin/plugin/KPlugin.h>
#include <tavorin/plugin/KPluginManager.h>
#include <tavorin/plugin/PluginResolver.h>
#include <tavorin/runtime/json/JsonHelper.h>
#include <tavorin/webview/KxWebViewContainer.h>

#include <QFileInfo>
#include <QJsonObject>
#include <QPointer>

#include <algorithm>

namespace {

using Handler = KxJSApiPluginHandler;

constexpr char kStartEvent[] = "event.plugin.install.start";
constexpr char kProgressEvent[] = "event.plugin.install.progress";
constexpr char kEndEvent[] = "event.plugin.install.end";
constexpr char kErrorEvent[] = "event.plugin.install.error";

// Pages know which method gives which of these texts, although they do not follow a rule.
constexpr char kNoPluginName[] = "pluginName is empty";
constexpr char kNoAppName[] = "appName is empty";
constexpr char kUnknownAppObject[] = "appObject not found";
constexpr char kUnknownApp[] = "app not found";

std::nullptr_t refuse(KxWebViewJSContext &context, const char *message)
{
    context.result["result"] = "failed";
    context.result["errormsg"] = message;
    return nullptr;
}

KPlugin *findPlugin(KxWebViewJSContext &context, const QString &name, const char *ifEmpty)
{
    if (name.isEmpty())
        return refuse(context, ifEmpty);
    const KPluginManager *manager = KPluginManager::getInstance();
    if (!manager)
        return nullptr;
    KPlugin *plugin = manager->getPlugin(name);
    return plugin ? plugin : refuse(context, "plugin not found");
}

KAppObj *findApp(KxWebViewJSContext &context, const QString &id, const char *ifUnknown)
{
    if (id.isEmpty())
        return refuse(context, kNoAppName);
    KAppMgr *manager = KAppMgr::getInstance();
    if (!manager)
        return nullptr;
    KAppObj *app = manager->getApp(id);
    return app ? app : refuse(context, ifUnknown);
}

bool isInstalled(const KPlugin &plugin, const QString &name)
{
    if (plugin.state() == KPlugin::Loaded)
        return true;
    const QString module = name.endsWith(u".dll") ? name : name + ".dll";
    QString folder;
    return zrt::hasPlugin(name, folder)
        && QFileInfo::exists(tavorin::platform::nativeBinaryPath(folder + '/' + module));
}

/// `Item` is KPlugin or KAppObj.
template<typename Item>
void describe(KxWebViewJSContext &context, const QString &name, const Item &item, const QVariant &description,
              bool exists)
{
    context.result["pluginName"] = name.toStdString();
    context.result["version"] = item.getProp("version").toString().toStdString();
    context.result["name"] = item.getProp("name").toString().toStdString();
    context.result["description"] = description.toString().toStdString();
    context.result["pluginExist"] = exists;
}

template<typename Item>
QString nameOf(const QObject *sender)
{
    const auto *item = qobject_cast<const Item *>(sender);
    return item ? item->getProp("name").toString() : QString();
}

} // namespace

KxJSApiPluginHandler::KxJSApiPluginHandler(QObject *parent, KxWebViewAsynJSObject *root)
    : KxWebViewJSApiHandler(parent, root)
{
}

void KxJSApiPluginHandler::installPlugin(KxWebViewJSContext &context)
{
    const QString name = nameArgument(context);
    KPlugin *plugin = findPlugin(context, name, kNoPluginName);
    if (!plugin)
        return;
    if (isInstalled(*plugin, name)) {
        refuse(context, "plugin has installed already");
        return;
    }

    // A load may end within the call, and the page that hears of it may close.
    const QPointer<Handler> self(this);
    const KPlugin::State state = plugin->load();
    if (!self)
        return;
    if (state == KPlugin::Loading) {
        connect(plugin, &KPlugin::loadSuccess, this, &Handler::onPluginLoadSuccess, Qt::UniqueConnection);
        connect(plugin, &KPlugin::loadFailed, this, &Handler::onPluginLoadFailed, Qt::UniqueConnection);
        connect(plugin, &KPlugin::loadProgress, this, &Handler::onPluginLoadProgress, Qt::UniqueConnection);
    }
    raiseInstallEvent(kStartEvent, name);
}

void KxJSApiPluginHandler::install(KxWebViewJSContext &context)
{
    const QString id = nameArgument(context);
    KAppObj *app = findApp(context, id, kUnknownAppObject);
    if (!app)
        return;

    // Even a look at the disk is a load of the plug-in, and a page that hears of its end may close.
    const QPointer<Handler> self(this);
    if (app->checkIsCanLoadInLocal()) {
        refuse(context, "app has installed already");
        return;
    }
    if (!self)
        return;
    connect(app, &KAppObj::loadSuccess, this, &Handler::onAppLoadSuccess, Qt::UniqueConnection);
    connect(app, &KAppObj::loadFailed, this, &Handler::onAppLoadFailed, Qt::UniqueConnection);
    connect(app, &KAppObj::loadProgress, this, &Handler::onAppLoadProgress, Qt::UniqueConnection);
    app->load(KAppObj::Manual, /*localOnly=*/false);
    if (self)
        raiseInstallEvent(kStartEvent, id);
}

void KxJSApiPluginHandler::runPlugin(KxWebViewJSContext &context)
{
    const QString name = nameArgument(context);
    const KPlugin *plugin = findPlugin(context, name, kNoAppName);
    if (!plugin || plugin->state() != KPlugin::Loaded)
        return;
    if (QObject *runner = KPluginManager::getPluginInstanceObject(QStringLiteral("pluginrunhost"))) {
        QMetaObject::invokeMethod(runner, "run", Qt::QueuedConnection, Q_ARG(QString, name), Q_ARG(QString, {}),
                                  Q_ARG(QString, {}), Q_ARG(QString, plugin->getProp("type").toString()));
    }
}

void KxJSApiPluginHandler::run(KxWebViewJSContext &context)
{
    KAppContext launch;
    launch.launchSource = QStringLiteral("public_jsApi");
    launch.intParam = 0;
    if (const KxWebViewContainer *web = container())
        launch.parentWidget = web->getWebView();

    KAppObj *app = findApp(context, nameArgument(context), kUnknownAppObject);
    if (app && app->checkIsCanLoadInLocal())
        app->run(launch);
}

void KxJSApiPluginHandler::getPluginInfo(KxWebViewJSContext &context)
{
    const QString name = nameArgument(context);
    if (const KPlugin *plugin = findPlugin(context, name, kNoPluginName))
        describe(context, name, *plugin, plugin->getProp("desc"), isInstalled(*plugin, name));
}

void KxJSApiPluginHandler::getAppInfo(KxWebViewJSContext &context)
{
    const QString id = nameArgument(context);
    KAppObj *app = findApp(context, id, kUnknownApp);
    if (!app)
        return;
    // "desc" can only come from the app's "extendInfo".
    const QString desc = app->getStringProp("desc");
    describe(context, id, *app, desc.isEmpty() ? app->getProp("description") : desc, app->checkIsCanLoadInLocal());
}

void KxJSApiPluginHandler::getExistsPluginsList(KxWebViewJSContext &) { }

void KxJSApiPluginHandler::onPluginLoadSuccess()
{
    raiseInstallEvent(kEndEvent, nameOf<KPlugin>(sender()));
}

void KxJSApiPluginHandler::onPluginLoadFailed()
{
    raiseInstallEvent(kErrorEvent, nameOf<KPlugin>(sender()));
}

void KxJSApiPluginHandler::onPluginLoadProgress(qint64 totalBytes, qint64 receivedBytes)
{
    const double fraction = totalBytes > 0 ? std::clamp(double(receivedBytes) / double(totalBytes), 0.0, 1.0) : 0.0;
    raiseInstallEvent(kProgressEvent, nameOf<KPlugin>(sender()), fraction);
}

void KxJSApiPluginHandler::onAppLoadSuccess()
{
    raiseInstallEvent(kEndEvent, nameOf<KAppObj>(sender()));
}

void KxJSApiPluginHandler::onAppLoadFailed()
{
    raiseInstallEvent(kErrorEvent, nameOf<KAppObj>(sender()));
}

void KxJSApiPluginHandler::onAppLoadProgress(double fraction)
{
    raiseInstallEvent(kProgressEvent, nameOf<KAppObj>(sender()), fraction);
}

QString KxJSApiPluginHandler::nameArgument(const KxWebViewJSContext &context)
{
    return parseContextArgs(context).value(QStringLiteral("pluginName")).toString();
}

void KxJSApiPluginHandler::raiseInstallEvent(const char *event, const QString &name, std::optional<double> progress)
{
    if (name.isEmpty())
        return;
    QJsonObject result{{"name", name}};
    if (progress)
        result.insert("progress", *progress);
    raisePageEvent(QString::fromLatin1(event),
                   JsonHelper::convertQJsonToString(QJsonObject{{"callstatus", "ok"}, {"result", result}}));
}

#include "moc_KxJSApiPluginHandler.cpp"
