#pragma once

#include <tavorin/Export.h>
#include <tavorin/comm/services/BackupCenterApi.h>
#include <tavorin/platform/Module.h>

#include <QObject>
#include <QVariantMap>

#include <optional>

/// The way to the backup centre, a window of the plug-in "backupdesk" (see BackupCenterApi.h).
///
/// Without that plug-in, or when its module has no entry point, the centre degrades to the backup folder in the
/// desktop's file manager. The signals are never emitted by the library: they are the channel through which the
/// suite's modules, the backup centre among them, tell each other of such changes. For the GUI thread.
class TAVORIN_EXPORT KBackupCenterMgr : public QObject
{
    Q_OBJECT

public:
    /// The pages of the centre.
    enum PageType {
        Backup_Home = 0,
        Backup_Cloud = 1,
        Backup_Repair = 2,
        Backup_CrashRecover = 3,
        Backup_Management = 4,
    };
    Q_ENUM(PageType)

    /// Made by the first call, destroyed when the process exits.
    [[nodiscard]] static KBackupCenterMgr *instance();

    /// Whether the module of the backup centre is on disk.
    [[nodiscard]] bool isValid();

    /// Opens the centre on `page`, loading its module on first use, or else the backup folder. Answers whether the
    /// centre or the file manager took the request.
    bool openBackupCenter(PageType page, const QVariantMap &params);

    /// "Backup_Home" and so on; the reverse answers Backup_Home for a text that names no page.
    ///@{
    [[nodiscard]] static QString convertPageType(PageType page);
    [[nodiscard]] static PageType convertPageType(const QString &name);
    ///@}

Q_SIGNALS:
    /// The modules' news, which the names tell: the backup mode, folder and switch, the settings, and files to recover
    /// after a crash.
    ///@{
    void backupModeChange(bool enabled, int mode);
    void backupDirChange(const QString &folder);
    void backupSwitchStateChanged(bool enabled);
    void notifyChangeBackupSettings(const QVariantMap &settings);
    void recoverCrashedFiles(const QStringList &files);
    ///@}

private:
    KBackupCenterMgr();
    ~KBackupCenterMgr() override;

    void loadLibrary();
    void unloadLibrary();
    [[nodiscard]] bool isLoaded() const;
    bool openBackupDir();
    /// The module's path in the name of the plug-in list, "…/backupdesk.dll"; empty while it is not on disk.
    [[nodiscard]] QString getDllPath();

    QString m_dllPath;
    std::optional<tavorin::platform::Module> m_library;
    decltype(bk_OpenBackupCenter) *m_open = nullptr;
};
