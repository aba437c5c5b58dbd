#include "PluginFetch_p.h"

#include <tavorin/plugin/PluginLog_p.h>
#include <tavorin/plugin/load/DiffStatistics_p.h>
#include <tavorin/plugin/load/FlowQuery_p.h>
#include <tavorin/plugin/load/KxPluginUpdate_p.h>
#include <tavorin/plugin/load/PluginData_p.h>
#include <tavorin/plugin/load/PluginTraits_p.h>
#include <tavorin/plugin/load/PreDownload_p.h>
#include <tavorin/pluginpkg/KPluginStorage_p.h>

namespace tavorin {
namespace {

constexpr int kConnectTimeoutSeconds = 5;

void report(KPluginReport::InfoType type, int code, const Attribute &record, const QStringList &details = {})
{
    KPluginReport::writeInfoCollect(type, code, QStringList{record.name, record.version} + details);
}

bool isListedUrl(const QString &url, const Attribute &record)
{
    return url.isEmpty() || url.compare(record.url, Qt::CaseInsensitive) == 0;
}

} // namespace

PluginFetch::PluginFetch(PluginData &plugin, PoolSteps &steps)
    : m_plugin(plugin)
    , m_steps(steps)
    , m_choice(plugin, steps)
{
    m_task.setOption(KDownloadTask::ConnectTimeout, &kConnectTimeoutSeconds);
    connect(&m_choice, &DiffChoice::chosen, this, &PluginFetch::startDownload);
    connect(&m_task, &KDownloadTask::onSuccess, this, &PluginFetch::onDownloadSuccess);
    connect(&m_task, &KDownloadTask::onError, this,
            [this](TASKID, const KDownloadErrorInfo &error) { onDownloadError(error); });
    connect(&m_task, &KDownloadTask::onProgress, this, [this](TASKID, qint64 totalBytes, qint64 receivedBytes) {
        m_receivedBytes = receivedBytes;
        Q_EMIT progress(totalBytes, receivedBytes);
    });
}

void PluginFetch::fetch()
{
    const Attribute &record = m_plugin.attribute;
    const bool mayBeWaiting = plugintraits::hasPreDownload(record) || plugintraits::hasPeerPreDownload(record);
    if (!mayBeWaiting || m_plugin.hasOption(KPlugin::DownloadFirst) || m_plugin.terminating) {
        download();
        return;
    }
    m_steps.run([record] { return doPreDownload(record); },
                [this](std::optional<KPluginReport::SuccessCode> source) {
                    if (!source) {
                        download();
                        return;
                    }
                    report(KPluginReport::SuccessInfo, *source, m_plugin.attribute);
                    startUpdate(/*alreadyVerified=*/true);
                });
}

void PluginFetch::download()
{
    if (!m_plugin.mayDownload())
        finishedDownload(false, "KPluginPrivate::tryDownload do not download remote %1");
    else
        m_choice.start();
}

void PluginFetch::startDownload()
{
    const bool isDynamic = plugintraits::hasDynamicUrl(m_plugin.attribute);
    if (!isDynamic && !plugintraits::hasFlowControl(m_plugin.attribute)) {
        doDownload({});
        return;
    }
    doQueryNetFlow(m_plugin, this, [this, isDynamic](const FlowAnswer &answer) {
        if (answer.allowDownload)
            doDownload(isDynamic ? answer.url : QString());
        else
            finishedDownload(false, "KPluginPrivate::onQueryFlowFinished loadFailed %1 not allow to download");
    });
}

void PluginFetch::refresh(const QString &lastUrl)
{
    doQueryNetFlow(m_plugin, this, [this, lastUrl](const FlowAnswer &answer) {
        const QString name = m_plugin.attribute.name;
        if (!answer.passed) {
            pluginlog::warning("KPluginPrivate::onQueryFlowFinished plugin use local because reqeust failed. %1", name);
            finishedDownload(true, "KPluginPrivate::onQueryFlowFinished loadSuccess %1 use curr storage");
            return;
        }
        const QString package = PluginStaging(m_plugin.attribute).installedPackagePath();
        m_steps.run(
            [name, package, answer] { return doCheckCurrStorage(name, package, answer); },
            [this, answer, lastUrl](bool isCurrent) { onCheckCurrStorageFinished(isCurrent, answer, lastUrl); });
    });
}

void PluginFetch::onCheckCurrStorageFinished(bool isCurrent, const FlowAnswer &answer, const QString &lastUrl)
{
    const Attribute &record = m_plugin.attribute;
    if (isCurrent) {
        finishedDownload(
            true, "KPluginPrivate::onCheckCurrStorageFinished plugin %1 use local because curr storage is newest.");
    } else if (!answer.url.isEmpty()) {
        pluginlog::info("KPluginPrivate::onCheckCurrStorageFinished plugin %1 update download url: %2", record.name,
                        answer.url);
        doDownload(answer.url);
    } else if (isListedUrl(lastUrl, record)) {
        finishedDownload(true,
                         "KPluginPrivate::onCheckCurrStorageFinished loadSuccess %1 last download is from default url");
    } else {
        pluginlog::info("KPluginPrivate::onCheckCurrStorageFinished plugin will download from default url. %1",
                        record.name);
        doDownload({});
    }
}

void PluginFetch::doDownload(const QString &url)
{
    m_receivedBytes = 0;
    m_downloadUrl = url.isEmpty() ? m_plugin.currentUrl : url;
    pluginlog::info("KPluginPrivate::doDownload plugin %1 download url: %2", m_plugin.attribute.name, m_downloadUrl);

    const QString savePath = m_plugin.isOnline() ? QString() : PluginStaging(m_plugin.attribute).packagePath();
    m_task.attach(KDownloadMgr::defaultInstance()->createTask(
        KDownloadParams().setUrl(m_downloadUrl).setSavePath(savePath).setTag("plugin_download")));
    if (!m_task.run())
        onDownloadError({.message = "the transfer cannot start", .detail = {}});
}

void PluginFetch::onDownloadSuccess()
{
    reportDownload(m_plugin, m_downloadUrl, true, m_receivedBytes);
    m_plugin.data = m_task.getData();
    startUpdate(/*alreadyVerified=*/false);
}

void PluginFetch::onDownloadError(const KDownloadErrorInfo &error)
{
    pluginlog::warning("KPluginPrivate::onDownloadError %1 code:%2 http:%3 %4", m_plugin.attribute.name, error.code,
                       error.httpStatus, error.message);
    reportDownload(m_plugin, m_downloadUrl, false, m_receivedBytes);
    if (!m_plugin.isOnline())
        PluginStaging(m_plugin.attribute).remove();

    const QString code = QString::number(error.code);
    if (!m_plugin.diffVersion.isEmpty()) {
        dropDiffPackage(diffAttempt(DiffOutcome::DownloadFailed, {code, QString::number(error.httpStatus)}));
        return;
    }
    report(KPluginReport::PluginInfo, KPluginReport::PLUGIN_DOWNLOAD_FAILED, m_plugin.attribute, {code});
    finishedDownload(false, "KPluginPrivate::onDownloadError loadFailed %1");
}

void PluginFetch::startUpdate(bool alreadyVerified)
{
    UpdateJob job = {
        .record = m_plugin.attribute,
        .diffVersion = m_plugin.diffVersion,
        .online = m_plugin.isOnline(),
        .data = m_plugin.data,
        .alreadyVerified = alreadyVerified,
        .isCancelled = m_steps.cancelToken(),
    };
    if (!isListedUrl(m_downloadUrl, job.record))
        job.record.last_url = m_downloadUrl;
    m_steps.run([job] { return KxPluginUpdate::run(job); },
                [this](const UpdateOutcome &outcome) { onUpdateFinished(outcome); });
}

void PluginFetch::onUpdateFinished(const UpdateOutcome &outcome)
{
    using enum UpdateOutcome::Result;
    const QString &diffVersion = m_plugin.diffVersion;
    if (outcome.result != Installed) {
        if (!diffVersion.isEmpty())
            dropDiffPackage(outcome.diffAttempt);
        else if (outcome.result == VerifyFailed)
            finishedDownload(false, "KPluginPrivate::doUpdate verify Failed %1");
        else
            finishedDownload(false, "KPluginPrivate::doUpdate doUncompress Failed %1");
        return;
    }

    m_plugin.onlineData = outcome.onlineData;
    m_plugin.storage->resetCheck();
    report(KPluginReport::SuccessInfo, KPluginReport::SUCCESS_PLUGIN_UPDATE, m_plugin.attribute);
    if (!diffVersion.isEmpty()) {
        report(KPluginReport::SuccessInfo, KPluginReport::SUCCESS_DIFF_UPDATE, m_plugin.attribute, {diffVersion});
        m_plugin.diffs.attempts.insert(diffVersion, diffAttempt(DiffOutcome::Succeeded));
        writeDiffUpdateStats(m_plugin, true, {});
    }
    finishedDownload(true, "KPluginPrivate::doUpdate loadSuccess %1");
}

void PluginFetch::dropDiffPackage(const QStringList &attempt)
{
    if (!attempt.isEmpty())
        m_plugin.diffs.attempts.insert(m_plugin.diffVersion, attempt);
    m_choice.tryNextDiffCandidate();
}

void PluginFetch::finishedDownload(bool ok, const char *message)
{
    pluginlog::warning(message, m_plugin.attribute.name);
    Q_EMIT finished(ok);
}

} // namespace tavorin

#include "moc_PluginFetch_p.cpp"
