#include <support/Test.h>
#include <support/TestApplication.h>

#include <tavorin/comm/services/KBackupCenterHelper.h>
#include <tavorin/comm/services/KBackupCenterMgr.h>

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QListWidget>
#include <QSpinBox>
#include <QTreeWidget>
#include <QUrl>

using namespace tavorin::test;

namespace {

const QString kModule = "addons/backupdesk/backupdesk.so";

/// Takes the URLs that would go to the desktop's file manager.
class FileManager : public QObject
{
    Q_OBJECT

public:
    FileManager() { QDesktopServices::setUrlHandler("file", this, "open"); }
    ~FileManager() override { QDesktopServices::unsetUrlHandler("file"); }

    QList<QUrl> opened;

public Q_SLOTS:
    void open(const QUrl &url) { opened << url; }
};

QWidget *backupCentre()
{
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->objectName() == u"backupCenter")
            return window;
    return nullptr;
}

/// Name, document and time of each row.
QStringList rows(const QTreeWidget *table)
{
    QStringList texts;
    for (int row = 0; row < table->topLevelItemCount(); ++row) {
        const QTreeWidgetItem *item = table->topLevelItem(row);
        texts << QStringList{item->text(0), item->text(1), item->text(2)}.join(" | ");
    }
    return texts;
}

QString backup(const QString &document, const QString &time)
{
    return QStringList{document, "0123456789abcdefghijABCDEFGHIJ01", time, "qpx"}.join('.');
}

} // namespace

TEST(KBackupCenterMgr, NamesItsPageTypes)
{
    for (int page = KBackupCenterMgr::Backup_Home; page <= KBackupCenterMgr::Backup_Management; ++page) {
        const auto type = KBackupCenterMgr::PageType(page);
        EXPECT_EQ(KBackupCenterMgr::convertPageType(KBackupCenterMgr::convertPageType(type)), type);
    }
    EXPECT_EQ(KBackupCenterMgr::convertPageType(KBackupCenterMgr::Backup_CrashRecover), "Backup_CrashRecover");
    for (const QString &name : QStringList{"", "backup_cloud", "Backup_Nothing"})
        EXPECT_EQ(KBackupCenterMgr::convertPageType(name), KBackupCenterMgr::Backup_Home) << name;
}

TEST(KBackupCenterMgr, OpensTheBackupCentreOnThePageAskedFor)
{
    qputenv("QT_FONT_DPI", "96");
    TestApplication application;
    const QString folder = KBackupCenterHelper::backupPath();
    writeFile(folder + '/' + backup("Report.docx", "20240131235959"), "old");
    writeFile(folder + '/' + backup("Report.docx", "20240201080000"), "new");
    writeFile(folder + '/' + backup("Budget.v2.xlsx", "20240115120000500"), "only");
    writeFile(folder + "/notes.txt", "no backup");

    KBackupCenterMgr *const manager = KBackupCenterMgr::instance();
    ASSERT_TRUE(manager->isValid());
    ASSERT_TRUE(manager->openBackupCenter(KBackupCenterMgr::Backup_CrashRecover, {}));
    QWidget *const centre = backupCentre();
    ASSERT_NE(centre, nullptr);
    EXPECT_TRUE(centre->isVisible());
    EXPECT_EQ(centre->findChild<QListWidget *>()->currentRow(), KBackupCenterMgr::Backup_CrashRecover);

    const auto tables = centre->findChildren<QTreeWidget *>();
    ASSERT_EQ(tables.size(), 2);
    const auto time = [](const QDateTime &when) { return QLocale().toString(when, QLocale::ShortFormat); };
    const QString newest =
        backup("Report.docx", "20240201080000") + " | Report.docx | " + time({QDate(2024, 2, 1), QTime(8, 0)});
    const QString oldest =
        backup("Report.docx", "20240131235959") + " | Report.docx | " + time({QDate(2024, 1, 31), QTime(23, 59, 59)});
    const QString budget = backup("Budget.v2.xlsx", "20240115120000500") + " | Budget.v2.xlsx | "
        + time({QDate(2024, 1, 15), QTime(12, 0, 0, 500)});
    EXPECT_EQ(rows(tables[0]), QStringList({newest, oldest, budget}));
    EXPECT_EQ(rows(tables[1]), QStringList({newest, budget}));

    // The settings page shows what is stored when it is shown, and stores what the user changes.
    KBackupCenterHelper::setTimeBackupInterval(5);
    EXPECT_TRUE(manager->openBackupCenter(KBackupCenterMgr::Backup_Management, {}));
    EXPECT_EQ(backupCentre(), centre);
    EXPECT_EQ(centre->findChild<QListWidget *>()->currentRow(), KBackupCenterMgr::Backup_Management);
    auto *const interval = centre->findChild<QSpinBox *>();
    EXPECT_EQ(interval->value(), 5);
    const auto switches = centre->findChildren<QCheckBox *>();
    ASSERT_EQ(switches.size(), 2);
    EXPECT_TRUE(switches[0]->isChecked());
    EXPECT_FALSE(switches[1]->isChecked());
    switches[0]->click();
    switches[1]->click();
    interval->setValue(9);
    EXPECT_FALSE(KBackupCenterHelper::enableBackup());
    EXPECT_TRUE(KBackupCenterHelper::enableTimeBackup());
    EXPECT_EQ(KBackupCenterHelper::timeBackupInterval(), 9u);
}

TEST(KBackupCenterMgr, OpensTheBackupFolderWithoutTheModule)
{
    QFile::remove(installationPath(kModule));
    TestApplication application;
    FileManager files;
    KBackupCenterMgr *const manager = KBackupCenterMgr::instance();
    EXPECT_FALSE(manager->isValid());
    EXPECT_TRUE(manager->openBackupCenter(KBackupCenterMgr::Backup_Home, {}));
    EXPECT_EQ(files.opened, QList<QUrl>{QUrl::fromLocalFile(KBackupCenterHelper::backupPath())});
    EXPECT_EQ(backupCentre(), nullptr);

    // A module without the entry point counts as installed, but the folder stands in for it.
    writeFile(installationPath(kModule), readFile(buildPath("tests/comm/services/no_backup_centre.so")));
    EXPECT_TRUE(manager->isValid());
    EXPECT_TRUE(manager->openBackupCenter(KBackupCenterMgr::Backup_Home, {}));
    EXPECT_EQ(files.opened.size(), 2);
    EXPECT_EQ(backupCentre(), nullptr);
}

#include "KBackupCenterMgrTest.moc"
