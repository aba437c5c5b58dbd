#pragma once

#include <tavorin/comm/services/KBackupCenterMgr.h>

#include <QWidget>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QTreeWidget;

/// The backup centre: a page for each KBackupCenterMgr::PageType, chosen in a list on the left. The backups are
/// those of KBackupCenterHelper::backupPath(), read again each time the window is shown on a page.
class BackupCenterWindow : public QWidget
{
    Q_OBJECT

public:
    BackupCenterWindow();

    /// Reads the folder again and shows `page`.
    void showPage(KBackupCenterMgr::PageType page);

private:
    [[nodiscard]] QWidget *backupsPage();
    [[nodiscard]] QWidget *crashRecoveryPage();
    [[nodiscard]] QWidget *settingsPage();
    [[nodiscard]] static QWidget *notePage(const QString &heading, const QString &note);
    [[nodiscard]] static QTreeWidget *backupTable();

    /// Opens the chosen backup of `table` with the desktop's application for it, as activating a row does.
    [[nodiscard]] static QPushButton *openButton(QTreeWidget *table);

    void reload();

    QListWidget *const m_pageList;
    QStackedWidget *const m_pages;
    QTreeWidget *m_backups = nullptr;
    QTreeWidget *m_latest = nullptr;
    QCheckBox *m_enableBackup = nullptr;
    QCheckBox *m_enableTimeBackup = nullptr;
    QSpinBox *m_interval = nullptr;
    QLabel *m_folder = nullptr;
};
