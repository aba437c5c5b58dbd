#include "KDataRecoverMgr.h"

#include <tavorin/app/KCoreApplication.h>
#include <tavorin/i18n/L10n.h>
#include <tavorin/platform/KnownFolders.h>
#include <tavorin/platform/Paths.h>
#include <tavorin/platform/registry/RegistrySettings.h>
#include <tavorin/plugin/download/KDownloadTask.h>
#include <tavorin/pluginpkg/ModuleSigner_p.h>
#include <tavorin/runtime/config/Configs.h>
#include <tavorin/runtime/config/Product.h>
#include <tavorin/runtime/log/Log_p.h>
#include <tavorin/runtime/tasks/KAsyncScheduler.h>
#include <tavorin/runtime/tasks/KProcessLauncher.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

namespace {

constexpr char kTag[] = "KDataRecoverMgr";
constexpr char kInstallationKey[] = "HKEY_CURRENT_USER\\Software\\Fennick ResurgoPro";
constexpr char kPathValue[] = "path";
constexpr char kDefaultUrlSpec[] = "L10N:DATA_RECOVER_URL";
constexpr char kSilent[] = "/S";
constexpr char kSignatureSuffix[] = ".p7s";
// The native installer; the suite's lists know it as "resurgo.exe".
constexpr char kInstallerName[] = "resurgo";
constexpr int kPollIntervalMs = 1000;
constexpr int kSpecParts = 2;
constexpr unsigned kProductFlags = zrt::configs::AllFiles;

/// Whether the maker has signed the installer, on a thread of the scheduler: it reads the whole file.
class SignerCheck : public tavorin::KAsyncTask
{
public:
    explicit SignerCheck(const QString &file)
        : m_file(file)
    {
    }

    void doRun() override { m_trusted = tavorin::verifySigner(m_file); }
    [[nodiscard]] bool trusted() const { return m_trusted; }

private:
    const QString m_file;
    bool m_trusted = false;
};

} // namespace

KDataRecoverMgr::KDataRecoverMgr(QObject *parent)
    : QObject(parent)
{
}

KDataRecoverMgr::~KDataRecoverMgr()
{
    term();
}

QString KDataRecoverMgr::installPath()
{
    tavorin::platform::RegistrySettings record(QString::fromLatin1(kInstallationKey));
    const QString path = tavorin::platform::withForwardSlashes(record.value(kPathValue).toString());
    if (!path.isEmpty() && QFileInfo(path).isFile())
        return path;
    record.remove(kPathValue);
    return {};
}

bool KDataRecoverMgr::isInstall()
{
    return !installPath().isEmpty();
}

bool KDataRecoverMgr::executeWithShell(const QString &file)
{
    return tavorin::startElevatedProcess(file, QString::fromLatin1(kSilent));
}

bool KDataRecoverMgr::tryRunProcess()
{
    const QString path = installPath();
    if (path.isEmpty() || !executeWithShell(path))
        return false;
    Q_EMIT sigStart();
    return true;
}

bool KDataRecoverMgr::run()
{
    if (isInstall())
        return tryRunProcess();
    if (m_state == Downloading || m_state == Installing)
        return true;
    startDownload();
    return true;
}

void KDataRecoverMgr::initDownloadEnv()
{
    if (m_envReady)
        return;
    if (!m_task) {
        m_task = new KDownloadTask(this);
        connect(m_task, &KDownloadTask::onSuccess, this, &KDataRecoverMgr::onRequestUrlSuccess);
        connect(m_task, &KDownloadTask::onError, this, &KDataRecoverMgr::onRequestUrlError);
    }
    if (m_url.isEmpty())
        setUrl(QString::fromLatin1(kDefaultUrlSpec));
    m_envReady = true;
}

void KDataRecoverMgr::setUrl(const QString &spec)
{
    const QStringList parts = spec.split(u':');
    if (parts.size() != kSpecParts)
        return;
    const QString &source = parts[0];
    const QString &key = parts[1];
    if (source == u"L10N")
        m_url = zrt::l10n::getString(key, {});
    else if (source == u"Product")
        m_url = zrt::product::getString(key, kProductFlags);
    else if (source == u"Auth")
        m_url = zrt::configs::getString("Auth/" + key, kProductFlags);
}

void KDataRecoverMgr::startDownload()
{
    m_state = Downloading;
    // A check of an earlier installer that has not ended decides nothing for this one.
    ++m_check;
    initDownloadEnv();
    // Without a signer to check, no installer would ever run: none is fetched, and the user hears why.
    if (!tavorin::canVerifySigner()) {
        tavorin::logWarning(kTag, QStringLiteral("No signer is configured, so the installer would never run"));
        showTips();
        fail({KDownloadErrorInfo::Unspecified, 0, QStringLiteral("No signer is configured for the installer"), {}},
             KLoadingTipsLiteUI::Failure::Unverified);
        return;
    }

    // A new folder for each download, which only the user can enter: the file is run as the administrator.
    m_folder = std::make_unique<QTemporaryDir>(tavorin::platform::fromPath(tavorin::platform::folders::privateTemp())
                                               + "/resurgo-XXXXXX");
    if (!m_folder->isValid()) {
        fail({KDownloadErrorInfo::CannotSave, 0, m_folder->errorString(), m_folder->path()},
             KLoadingTipsLiteUI::Failure::Network);
        return;
    }
    m_savePath = m_folder->filePath(QString::fromLatin1(kInstallerName));
    m_fetching = Fetching::Installer;
    if (!fetch(m_url, m_savePath)) {
        fail({KDownloadErrorInfo::Unspecified, 0, tr("The download cannot start."), {}},
             KLoadingTipsLiteUI::Failure::Network);
        return;
    }
    Q_EMIT sigDownloadStart();
    showTips();
}

bool KDataRecoverMgr::fetch(const QString &url, const QString &path)
{
    const KDownloadParams params = KDownloadParams()
                                       .setUrl(url)
                                       .setSavePath(path)
                                       .setOperation(KDownloadParams::Download)
                                       .setPriority(KDownloadParams::NormalPriority)
                                       .setEnableSSL(true);
    m_task->attach(KDownloadMgr::defaultInstance()->createTask(params));
    return m_task->run();
}

void KDataRecoverMgr::onRequestUrlSuccess(TASKID, const QString &)
{
    if (m_fetching == Fetching::Installer) {
        Q_EMIT sigDownloadSuccessed(m_savePath);
        // The signature belongs to the check that comes before the installation.
        m_state = Installing;
        m_fetching = Fetching::Signature;
        if (!fetch(m_url + QLatin1String(kSignatureSuffix), m_savePath + QLatin1String(kSignatureSuffix)))
            fail({KDownloadErrorInfo::Unspecified, 0, tr("The download cannot start."), {}},
                 KLoadingTipsLiteUI::Failure::Network);
        return;
    }
    clearDownloadTask();
    startInstall();
}

void KDataRecoverMgr::startInstall()
{
    KCoreApplication *const application = KCoreApplication::instance();
    tavorin::KAsyncScheduler *const scheduler = application ? application->asyncScheduler() : nullptr;
    auto *check = new SignerCheck(m_savePath);
    const int number = ++m_check;
    connect(check, &SignerCheck::signalRunComplete, this, [this, check, number] {
        if (number == m_check)
            onSignerChecked(check->trusted());
    });
    if (!scheduler || !scheduler->addTask(check)) {
        delete check;
        onSignerChecked(false);
    }
}

void KDataRecoverMgr::onSignerChecked(bool trusted)
{
    if (m_state != Installing)
        return;
    if (!trusted) {
        tavorin::logWarning(kTag, QStringLiteral("The installer %1 lacks the signer's signature").arg(m_savePath));
        refuseUnsigned();
        return;
    }
    const bool runnable =
        QFile::setPermissions(m_savePath, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The user may have refused the elevation, and knows it.
    if (!runnable || !executeWithShell(m_savePath)) {
        m_state = Idle;
        hideTips();
        m_folder.reset();
        return;
    }
    // Made here, since term() deletes it and the manager may be used again.
    if (!m_timer) {
        m_timer = new QTimer;
        m_timer->setInterval(kPollIntervalMs);
        connect(m_timer, &QTimer::timeout, this, &KDataRecoverMgr::onTimeOut);
    }
    m_timer->start();
    Q_EMIT sigInstallStart();
}

void KDataRecoverMgr::onTimeOut()
{
    if (!isInstall())
        return;
    m_state = Installed;
    m_timer->stop();
    Q_EMIT sigInstallFinished();
    hideTips();
    tryRunProcess();
}

void KDataRecoverMgr::onRequestUrlError(TASKID, KDownloadErrorInfo error)
{
    // A server that answers without the signature has sent an installer that can never run; the network is fine.
    if (m_fetching == Fetching::Signature && error.code == KDownloadErrorInfo::HttpFailure) {
        tavorin::logWarning(kTag, QStringLiteral("The installer's signature cannot be fetched: %1").arg(error.message));
        refuseUnsigned();
        return;
    }
    fail(error, KLoadingTipsLiteUI::Failure::Network);
}

void KDataRecoverMgr::refuseUnsigned()
{
    fail({KDownloadErrorInfo::Unspecified, 0, QStringLiteral("The installer lacks the signer's signature"), m_savePath},
         KLoadingTipsLiteUI::Failure::Unverified);
}

void KDataRecoverMgr::fail(const KDownloadErrorInfo &error, KLoadingTipsLiteUI::Failure failure)
{
    m_state = Idle;
    clearDownloadTask();
    m_folder.reset();
    // The manager's own tip hears of it and shows the failure; it stays until the user closes it.
    if (auto *tips = m_ownsTips ? qobject_cast<KLoadingTipsLiteUI *>(m_tips) : nullptr)
        tips->setFailure(failure);
    Q_EMIT sigDownloadFailed(error);
}

void KDataRecoverMgr::showTips()
{
    if (!m_tips) {
        auto *tips = new KLoadingTipsLiteUI(nullptr);
        connect(tips, &KLoadingTipsLiteUI::closeTips, this, &KDataRecoverMgr::onCloseTips, Qt::UniqueConnection);
        connect(this, &KDataRecoverMgr::sigDownloadFailed, tips, &KLoadingTipsLiteUI::onDownloadFailed,
                Qt::UniqueConnection);
        m_tips = tips;
        m_ownsTips = true;
    }
    m_tips->show();
}

void KDataRecoverMgr::hideTips()
{
    if (m_tips)
        m_tips->hide();
}

void KDataRecoverMgr::setTipsWidget(QWidget *widget)
{
    if (!widget)
        return;
    if (m_ownsTips && m_tips)
        m_tips->deleteLater();
    m_tips = widget;
    m_ownsTips = false;
}

void KDataRecoverMgr::onCloseTips()
{
    hideTips();
    cancelDownLoad();
}

void KDataRecoverMgr::cancelDownLoad()
{
    clearDownloadTask();
    // A started installer may still read its folder.
    if (!m_timer || !m_timer->isActive())
        m_folder.reset();
    m_state = Idle;
}

void KDataRecoverMgr::clearDownloadTask()
{
    if (m_task) {
        m_task->cancel();
        m_task->detach();
    }
}

void KDataRecoverMgr::term()
{
    delete m_timer;
    m_timer = nullptr;
    clearDownloadTask();
    delete m_task;
    m_task = nullptr;
    m_envReady = false;
    m_state = Idle;
    ++m_check;
    // A caller's tip stays in use.
    if (m_ownsTips && m_tips) {
        m_tips->deleteLater();
        m_tips = nullptr;
    }
}

#include "moc_KDataRecoverMgr.cpp"
