#include "FlowQuery_p.h"

#include <tavorin/diag/usage/KDcInfoCDetail.h>
#include <tavorin/plugin/PluginLog_p.h>
#include <tavorin/plugin/load/PluginData_p.h>
#include <tavorin/plugin/load/PluginTraits_p.h>
#include <tavorin/plugin/requests/KPluginNetFlowController_p.h>

#include <QDateTime>
#include <QFileInfo>

namespace tavorin {
namespace {

KPluginFlowInfo flowInfoOf(const PluginData &plugin)
{
    KPluginFlowInfo info;
    info.oldRes = plugin.hasOldPlugin;
    info.resSize = plugin.currentUrlSize;
    info.resUrl = plugin.currentUrl;
    info.resName = plugin.attribute.name;
    info.resVer = plugin.attribute.version;
    info.resDiffVer = plugin.diffVersion;
    info.resHost = plugin.attribute.host;
    info.resMode = plugin.attribute.mode;
    info.flowType = plugin.touchByManual ? QStringLiteral("manual") : QStringLiteral("auto");
    info.customDistSrc = plugin.q->getProp("customDistSrc").toString();
    return info;
}

FlowAnswer answerOf(const KPluginQueryFlowRequest &request, const Attribute &record)
{
    const FlowAnswer answer = {
        .passed = request.isPassed(),
        .allowDownload = request.isPassed() ? request.isAllowDownload() : plugintraits::continuesOnFlowFailure(record),
        .url = request.url(),
        .fileSize = qint64(request.fileSize()),
        .lastModifyTime = qint64(request.lastModifyTime()),
    };
    pluginlog::info("KPluginPrivate::onQueryFlowFinishedplugin:%1 ok:%2 down:%3 size:%4 time:%5 url:%6", record.name,
                    answer.passed, answer.allowDownload, answer.fileSize, answer.lastModifyTime, answer.url);
    return answer;
}

} // namespace

void doQueryNetFlow(const PluginData &plugin, QObject *context, std::function<void(const FlowAnswer &)> then)
{
    pluginlog::info("KPluginPrivate::doQueryNetFlow: %1,%2", plugin.attribute.name, plugin.attribute.version);
    KPluginNetFlowController *const controller = KPluginNetFlowController::instance();
    KPluginFlowInfo info = flowInfoOf(plugin);
    info.clientSid = KDcInfoCDetail::getHdid2();
    info.userTypes = controller->userTypes();

    KPluginQueryFlowRequest *const request = controller->queryFlow(info);
    QObject::connect(request, &KPluginHttpRequest::completed, request, &QObject::deleteLater);
    QObject::connect(
        request, &KPluginHttpRequest::completed, context,
        [request, record = plugin.attribute, then = std::move(then)] { then(answerOf(*request, record)); });
}

void reportDownload(const PluginData &plugin, const QString &url, bool success, qint64 receivedBytes)
{
    KPluginNetFlowController::instance()->reportDownloadedInfo(flowInfoOf(plugin), url, success, receivedBytes);
}

bool doCheckCurrStorage(const QString &name, const QString &package, const FlowAnswer &answer)
{
    if (answer.fileSize == 0 || answer.lastModifyTime == 0)
        return false;
    const QFileInfo file(package);
    const qint64 modified = file.exists() ? file.lastModified().toMSecsSinceEpoch() : 0;
    pluginlog::info("KPluginPrivate::doCheckCurrStorageplugin:%1 s1:%2 t1:%3 s2:%4 t2:%5", name, answer.fileSize,
                    answer.lastModifyTime, file.size(), modified);
    return file.size() == answer.fileSize && modified == answer.lastModifyTime;
}

} // namespace tavorin
