#pragma once

#include <tavorin/Export.h>
#include <tavorin/app/windows/KLoadingTipsLiteUI.h>
#include <tavorin/plugin/download/KDownloadErrorInfo.h>
#include <tavorin/plugin/download/KDownloadMgr.h>

#include <QObject>
#include <QPointer>

#include <memory>

class KDownloadTask;
class QTemporaryDir;
class QTimer;

/// Starts the data-recovery tool "Resurgo", and installs it first when it is missing. For the GUI thread.
///
/// The tool's installer writes its path as the value "path" of "HKEY_CURRENT_USER\Software\Fennick ResurgoPro". Without
/// it, run() downloads the installer from the address that the user's languages give for "DATA_RECOVER_URL", and its
/// detached signature from the same address followed by ".p7s", into a new folder that only the user can enter. The
/// installer runs, as the administrator and with "/S", only if the signature is the configured signer's (see
/// docs/deployment.md); then the manager waits for the tool to appear and starts it the same way. A tip shows while the
/// download runs. Without a configured signer nothing is downloaded. A failed download, and an installer refused for
/// its signature, end in sigDownloadFailed(), and the manager's own tip then shows the failure until the user closes
/// it; an installer that the user does not let run as the administrator only hides the tip.
class TAVORIN_EXPORT KDataRecoverMgr : public QObject
{
    Q_OBJECT

public:
    /// Where the manager stands.
    enum State : int {
        Idle = 0,
        Downloading = 1,
        Installing = 2, ///< Also while the signature is fetched and checked.
        Installed = 3,
    };

    /// Idle.
    explicit KDataRecoverMgr(QObject *parent = nullptr);
    /// Runs term().
    ~KDataRecoverMgr() override;

    /// Starts the tool if it is installed, and answers whether it started. Otherwise starts the download unless one
    /// or an installation is under way, and answers true.
    bool run();
    /// Cancels a download and goes idle. The tip stays as it is.
    void cancelDownLoad();
    /// Shows `widget`, when it is not null, in place of the manager's own tip. It stays the caller's, and hears
    /// nothing of failures.
    void setTipsWidget(QWidget *widget);

    /// Where the manager stands now.
    [[nodiscard]] State state() const { return m_state; }
    /// Where the installer goes, or went: empty before the first download.
    [[nodiscard]] QString savePath() const { return m_savePath; }

Q_SIGNALS:
    /// The download has begun.
    void sigDownloadStart();
    /// The installer has arrived at `path`; its signature comes next.
    void sigDownloadSuccessed(const QString &path);
    /// The download has failed, or the installer will not run for want of the signer's signature; the manager is idle
    /// again. A refused installer has the code Unspecified and no HTTP status, also when the server lacks the
    /// signature.
    void sigDownloadFailed(const KDownloadErrorInfo &error);
    /// The installer has been started.
    void sigInstallStart();
    /// The tool has appeared.
    void sigInstallFinished();
    /// The tool has been started.
    void sigStart();

private Q_SLOTS:
    void onRequestUrlSuccess(TASKID id, const QString &path);
    void onRequestUrlError(TASKID id, KDownloadErrorInfo error);
    void onTimeOut();
    void onCloseTips();
    void onSignerChecked(bool trusted);
    /// Stops all and goes idle. It may run more than once.
    void term();

private:
    enum class Fetching { Installer, Signature };

    [[nodiscard]] QString installPath();
    [[nodiscard]] bool isInstall();
    bool tryRunProcess();
    bool executeWithShell(const QString &file);
    void startInstall();
    void startDownload();
    bool fetch(const QString &url, const QString &path);
    void initDownloadEnv();
    void setUrl(const QString &spec);
    void showTips();
    void hideTips();
    void clearDownloadTask();
    void refuseUnsigned();
    void fail(const KDownloadErrorInfo &error, KLoadingTipsLiteUI::Failure failure);

    QPointer<QWidget> m_tips;
    KDownloadTask *m_task = nullptr;
    bool m_envReady = false;
    QString m_savePath;
    QString m_url;
    State m_state = Idle;
    /// Polls for the tool while it is being installed. It has no parent, and term() deletes it.
    QTimer *m_timer = nullptr;
    bool m_ownsTips = true;
    Fetching m_fetching = Fetching::Installer;
    /// Counts the checks of signatures, so that the answer of an abandoned one is ignored.
    int m_check = 0;
    std::unique_ptr<QTemporaryDir> m_folder;
};
