#include "BackupCenterWindow.h"

#include "BackupList.h"

#include <tavorin/comm/services/KBackupCenterHelper.h>
#include <tavorin/liteui/KLiteStyle.h>

#include <QCheckBox>
#include <QDesktopServices>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QUrl>

namespace {

constexpr QSize kWindowSize(760, 440);
constexpr int kPageListWidth = 150;
constexpr int kLongestInterval = 24 * 60;
constexpr double kHeadingScale = 1.3;
constexpr int kPageSpacing = 3;

enum Column { kNameColumn, kDocumentColumn, kTimeColumn };

QLabel *heading(const QString &text)
{
    auto *label = new QLabel(text);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * kHeadingScale);
    font.setBold(true);
    label->setFont(font);
    return label;
}

void fill(QTreeWidget *table, const BackupList &backups)
{
    table->clear();
    for (const auto &backup : backups) {
        auto *row = new QTreeWidgetItem(QStringList{QFileInfo(backup.filePath).fileName(), documentName(backup),
                                                    QLocale().toString(backup.backupTime, QLocale::ShortFormat)});
        row->setData(kNameColumn, Qt::UserRole, backup.filePath);
        row->setToolTip(kNameColumn, backup.filePath);
        table->addTopLevelItem(row);
    }
}

} // namespace

BackupCenterWindow::BackupCenterWindow()
    : m_pageList(new QListWidget)
    , m_pages(new QStackedWidget)
{
    setObjectName("backupCenter");
    setWindowTitle(tr("Backup centre"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(KLiteStyle::dpiScaledSize(kWindowSize));

    // In the order of KBackupCenterMgr::PageType.
    const std::pair<QString, QWidget *> pages[] = {
        {tr("Backups"), backupsPage()},
        {tr("Cloud backups"),
         notePage(tr("Cloud backups"), tr("Backups kept in the cloud are listed by the cloud client."))},
        {tr("Repair"),
         notePage(tr("Repair"), tr("To repair a damaged document, open its newest backup from \"Crash recovery\"."))},
        {tr("Crash recovery"), crashRecoveryPage()},
        {tr("Settings"), settingsPage()},
    };
    for (const auto &[name, page] : pages) {
        m_pageList->addItem(name);
        m_pages->addWidget(page);
    }
    m_pageList->setFixedWidth(KLiteStyle::dpiScaled(kPageListWidth));
    m_pageList->setSpacing(KLiteStyle::dpiScaled(kPageSpacing));
    connect(m_pageList, &QListWidget::currentRowChanged, m_pages, &QStackedWidget::setCurrentIndex);

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_pageList);
    layout->addWidget(m_pages, 1);
}

void BackupCenterWindow::showPage(KBackupCenterMgr::PageType page)
{
    reload();
    const bool known = page >= KBackupCenterMgr::Backup_Home && page <= KBackupCenterMgr::Backup_Management;
    m_pageList->setCurrentRow(known ? page : KBackupCenterMgr::Backup_Home);
}

QWidget *BackupCenterWindow::backupsPage()
{
    m_backups = backupTable();
    QPushButton *const open = openButton(m_backups);
    auto *openFolder = new QPushButton(tr("Open backup folder"));
    connect(openFolder, &QPushButton::clicked, this,
            [] { QDesktopServices::openUrl(QUrl::fromLocalFile(KBackupCenterHelper::backupPath())); });

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(openFolder);
    buttons->addWidget(open);

    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->addWidget(heading(tr("Backups")));
    column->addWidget(new QLabel(tr("Every backup in the backup folder, the newest first.")));
    column->addWidget(m_backups, 1);
    column->addLayout(buttons);
    return page;
}

QWidget *BackupCenterWindow::crashRecoveryPage()
{
    m_latest = backupTable();
    QPushButton *const open = openButton(m_latest);

    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->addWidget(heading(tr("Crash recovery")));
    column->addWidget(new QLabel(tr("The newest backup of each document, to open after a crash.")));
    column->addWidget(m_latest, 1);
    column->addWidget(open, 0, Qt::AlignRight);
    return page;
}

QWidget *BackupCenterWindow::settingsPage()
{
    m_enableBackup = new QCheckBox(tr("Back up open documents automatically"));
    m_enableTimeBackup = new QCheckBox(tr("Also back up at regular intervals"));
    m_interval = new QSpinBox;
    m_interval->setRange(1, kLongestInterval);
    m_interval->setSuffix(tr(" min"));
    m_interval->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(m_enableBackup, &QCheckBox::toggled, this, &KBackupCenterHelper::setEnableBackup);
    connect(m_enableTimeBackup, &QCheckBox::toggled, this, &KBackupCenterHelper::setEnableTimeBackup);
    connect(m_interval, qOverload<int>(&QSpinBox::valueChanged), this, &KBackupCenterHelper::setTimeBackupInterval);
    m_folder = new QLabel;
    m_folder->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->addWidget(heading(tr("Settings")));
    auto *form = new QFormLayout;
    form->addRow(m_enableBackup);
    form->addRow(m_enableTimeBackup);
    form->addRow(tr("Interval"), m_interval);
    form->addRow(tr("Backup folder"), m_folder);
    column->addLayout(form);
    column->addStretch();
    return page;
}

QWidget *BackupCenterWindow::notePage(const QString &title, const QString &note)
{
    auto *text = new QLabel(note);
    text->setWordWrap(true);
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->addWidget(heading(title));
    column->addWidget(text);
    column->addStretch();
    return page;
}

QTreeWidget *BackupCenterWindow::backupTable()
{
    auto *table = new QTreeWidget;
    table->setRootIsDecorated(false);
    table->setAllColumnsShowFocus(true);
    table->setHeaderLabels({tr("Name"), tr("Document"), tr("Time")});
    table->header()->setSectionResizeMode(kNameColumn, QHeaderView::Stretch);
    table->header()->setSectionResizeMode(kDocumentColumn, QHeaderView::ResizeToContents);
    table->header()->setSectionResizeMode(kTimeColumn, QHeaderView::ResizeToContents);
    table->header()->setStretchLastSection(false);
    table->setTextElideMode(Qt::ElideMiddle);
    return table;
}

void BackupCenterWindow::reload()
{
    const BackupList backups = listBackups(KBackupCenterHelper::backupPath());
    fill(m_backups, backups);
    fill(m_latest, latestOfEachDocument(backups));

    // Shown as stored, without writing it back.
    const QSignalBlocker blockBackup(m_enableBackup);
    const QSignalBlocker blockTimeBackup(m_enableTimeBackup);
    const QSignalBlocker blockInterval(m_interval);
    m_enableBackup->setChecked(KBackupCenterHelper::enableBackup());
    m_enableTimeBackup->setChecked(KBackupCenterHelper::enableTimeBackup());
    m_interval->setValue(int(KBackupCenterHelper::timeBackupInterval()));
    m_folder->setText(KBackupCenterHelper::backupPath());
}

QPushButton *BackupCenterWindow::openButton(QTreeWidget *table)
{
    const auto openRow = [](const QTreeWidgetItem *row) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(row->data(kNameColumn, Qt::UserRole).toString()));
    };
    auto *button = new QPushButton(tr("Open"));
    button->setEnabled(false);
    connect(table, &QTreeWidget::currentItemChanged, button,
            [button](const QTreeWidgetItem *row) { button->setEnabled(row); });
    connect(table, &QTreeWidget::itemActivated, table, openRow);
    connect(button, &QPushButton::clicked, table, [table, openRow] {
        if (const QTreeWidgetItem *row = table->currentItem())
            openRow(row);
    });
    return button;
}

#include "moc_BackupCenterWindow.cpp"
