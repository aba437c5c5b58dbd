#include "ListUpdate_p.h"

#include <tavorin/app/KCoreApplication.h>
#include <tavorin/platform/Files.h>
#include <tavorin/plugin/AddonsPaths.h>
#include <tavorin/plugin/KPluginReport_p.h>
#include <tavorin/plugin/ManagerSettings_p.h>
#include <tavorin/plugin/PluginList_p.h>
#include <tavorin/plugin/PluginLog_p.h>
#include <tavorin/plugin/PluginNames_p.h>
#include <tavorin/pluginpkg/KPlgxUnpacker_p.h>
#include <tavorin/pluginpkg/KxPluginDirFixer_p.h>
#include <tavorin/runtime/perf/PerfScope.h>
#include <tavorin/runtime/tasks/KAsyncScheduler.h>

#include <QCryptographicHash>
#include <QFile>
#include <QThreadPool>

namespace tavorin {
namespace {

using enum KPluginReport::ManagerCode;

constexpr char kLockName[] = "__KPLUGINMANAGER_LOADCONFIGFILE__";
constexpr int kHttpNotFound = 404;

void report(KPluginReport::ManagerCode code, const QStringList &extra = {})
{
    KPluginReport::writeInfoCollect(KPluginReport::ManagerInfo, code, extra);
}

QString packagePath()
{
    return zrt::addonsRootPath(zrt::AddonsSuiteLists, /*create=*/false) + QLatin1String("/plgpack.plgx");
}

/// Whether the package on disk is the one that the index names. Another one is reported and deleted.
bool checkKeptPackage(const KPluginIndexParser &index)
{
    const QString path = packagePath();
    const std::optional<QByteArray> package = platform::readFile(path);
    if (!package)
        return false;
    if (QLatin1String(QCryptographicHash::hash(*package, QCryptographicHash::Md5).toHex()) == index.packageMd5())
        return true;
    pluginlog::warning("KPluginManagerPrivate::onConfigFileLocked check plgx failed: %1", path);
    report(PLUGINMGR_CONFIG_LOCAL_MD5_NOTMATCH);
    QFile::remove(path);
    return false;
}

} // namespace

std::optional<QByteArray> checkConfigFile()
{
    TAVORIN_PERF_SCOPE("KPluginManagerPrivate::checkConfigFile");
    const QString path = PluginList::path();
    if (!QFile::exists(path))
        return std::nullopt;
    std::optional<QByteArray> cipherText = PluginList::readVerified(path);
    if (!cipherText) {
        pluginlog::warning("KPluginManagerPrivate::checkConfigFile: verify failed: %1", path);
        report(PLUGINMGR_CONFIG_VERIFY_FAILED);
        QFile::remove(path);
    }
    return cipherText;
}

ListUpdate::ListUpdate(QThreadPool *pool)
    : m_pool(pool)
{
    connect(&m_timer, &QTimer::timeout, this, &ListUpdate::start);
    connect(&m_task, &KDownloadTask::onSuccess, this, &ListUpdate::onDownloadSuccess);
    connect(&m_task, &KDownloadTask::onError, this, &ListUpdate::onDownloadFailed);
    connect(&m_lock, &KPluginLoadLock::locked, this, &ListUpdate::onConfigFileLocked);
}

void ListUpdate::repeatEvery(std::chrono::milliseconds interval)
{
    m_timer.start(interval);
}

void ListUpdate::start()
{
    if (m_stage == Stage::Stopped)
        return;
    // An unpacker cannot be called back, and the lists that it writes have to be read.
    m_startAfterUnpack = m_stage == Stage::UnpackingKept || m_stage == Stage::UnpackingNew;
    if (m_startAfterUnpack)
        return;
    pluginlog::info("KPluginManagerPrivate::onUpdateIndexFile");
    release();
    m_servers = managersettings::listServers();
    downloadIndexFile();
}

void ListUpdate::stop()
{
    m_timer.stop();
    release();
    m_stage = Stage::Stopped;
}

void ListUpdate::downloadIndexFile()
{
    m_stage = Stage::FetchingIndex;
    const QString path = zrt::addonsPath(zrt::AddonsSuiteLists) + QLatin1String("/_plgpack/index.ini");
    if (m_servers.isEmpty() || !startDownload(m_servers.takeFirst() + path, {}))
        finish();
}

void ListUpdate::onDownloadSuccess()
{
    if (m_stage == Stage::FetchingPackage) {
        pluginlog::info("KPluginManagerPrivate::onDownloadConfigFileSuccess");
        unpack(Stage::UnpackingNew);
    } else if (const QByteArray text = m_task.getData(); text.isEmpty()) {
        finish();
    } else {
        m_index = KPluginIndexParser(QString::fromLatin1(text));
        m_stage = Stage::Locking;
        if (m_lock.lock(kLockName))
            onConfigFileLocked();
    }
}

void ListUpdate::onDownloadFailed(TASKID, const KDownloadErrorInfo &error)
{
    const QStringList code{QString::number(error.code)};
    if (m_stage == Stage::FetchingPackage) {
        report(PLUGINMGR_CONFIG_DOWNLOAD_FAILED, code);
        if (error.code == KDownloadErrorInfo::CannotSave)
            m_pool->start(new KxPluginDirFixer([this] { return m_stage == Stage::Stopped; }));
        finish();
    } else if (error.httpStatus == kHttpNotFound) {
        // The server works, and says that no list is published for this suite version.
        finish();
    } else {
        report(PLUGINMGR_INDEX_DOWNLOAD_FAILED, code);
        downloadIndexFile();
    }
}

void ListUpdate::onConfigFileLocked()
{
    TAVORIN_PERF_SCOPE("KPluginManagerPrivate::onConfigFileLocked");
    pluginlog::info("KPluginManagerPrivate::onConfigFileLocked");
    const KPluginIndexParser mirrored = KPluginIndexParser::mirrored();
    if (mirrored.version() < m_index.version() || !checkKeptPackage(m_index))
        downloadPackage();
    // The process that fetched it ended before it was done with it; or the mirror has another number for the same
    // package, which the lists in it decide.
    else if (mirrored.packageMd5() != m_index.packageMd5() || mirrored.version() != m_index.version())
        unpack(Stage::UnpackingNew);
    else if (checkConfigFile())
        finish();
    else
        unpack(Stage::UnpackingKept);
}

void ListUpdate::downloadPackage()
{
    m_stage = Stage::FetchingPackage;
    const QString url = m_index.packageUrl();
    if (!isHttpUrl(url))
        pluginlog::warning("KPluginManagerPrivate::onConfigFileLocked no http address in the index: %1", url);
    if (!isHttpUrl(url) || !startDownload(url, packagePath()))
        finish();
}

void ListUpdate::unpack(Stage stage)
{
    m_stage = stage;
    // A kept package is unpacked only under an index that says what the mirror says.
    auto *unpacker = new KPlgxUnpacker(packagePath(), m_index.packageMd5(), m_index.version());

    // This runs on the unpacker's thread, so the lock is kept and the mirror written also when the application quits
    // meanwhile. No application can use its new list without the mirror, whether or not this one has got a list.
    const auto index = stage == Stage::UnpackingNew ? std::optional(m_index) : std::nullopt;
    connect(unpacker, &KPlgxUnpacker::unpackFinished, [index, lock = m_lock.share()](bool ok) mutable {
        if (ok && index)
            index->mirror();
        lock.reset();
    });
    connect(unpacker, &KPlgxUnpacker::unpackFinished, this, &ListUpdate::onUnpackFinished, Qt::QueuedConnection);

    // A list that has gone missing is restored without waiting behind the work of plug-ins.
    KCoreApplication *application = KCoreApplication::instance();
    if (stage == Stage::UnpackingKept && application && application->asyncScheduler()->addTask(unpacker))
        return;
    unpacker->setParent(this);
    connect(unpacker, &KAsyncTask::signalRunComplete, unpacker, &QObject::deleteLater);
    m_pool->start(unpacker);
}

void ListUpdate::onUnpackFinished(bool ok)
{
    if (m_stage == Stage::Stopped)
        return;
    if (std::exchange(m_startAfterUnpack, false))
        QTimer::singleShot(0, this, &ListUpdate::start);

    const bool hasList = ok && checkConfigFile();
    if (m_stage == Stage::UnpackingKept && !hasList) {
        downloadPackage();
    } else if (m_stage == Stage::UnpackingKept || !hasList) {
        finish();
    } else {
        if (const QString name = m_index.reportName(); !name.isEmpty())
            KPluginReport::writeInfoCollect(KPluginReport::SuccessInfo, KPluginReport::SUCCESS_LIST_UPDATE, {name});
        release();
        Q_EMIT endedWithNewList();
    }
}

bool ListUpdate::startDownload(const QString &url, const QString &savePath)
{
    KDownloadParams params;
    params.setUrl(url)
        .setSavePath(savePath)
        .setOperation(savePath.isEmpty() ? KDownloadParams::DownloadToMemory : KDownloadParams::Download)
        .setTag(QStringLiteral("plugin_manager_download"));
    m_task.attach(KDownloadMgr::defaultInstance()->createTask(params));
    return m_task.run();
}

void ListUpdate::release()
{
    m_task.detach();
    m_lock.unlock();
    m_stage = Stage::Idle;
}

void ListUpdate::finish()
{
    release();
    Q_EMIT endedOtherwise();
}

} // namespace tavorin

#include "moc_ListUpdate_p.cpp"
