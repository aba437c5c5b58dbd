#include "BackupList.h"

#include <QDir>
#include <QSet>

#include <algorithm>

BackupList listBackups(const QString &folder)
{
    BackupList backups;
    for (const QFileInfo &file : QDir(folder).entryInfoList(QDir::Files)) {
        KBackupCenterHelper::BKFileInfo_tag backup;
        if (KBackupCenterHelper::isBackupFileName(file.filePath())
            && KBackupCenterHelper::decodeBackupFileName(file.filePath(), backup))
            backups.append(backup);
    }
    std::stable_sort(backups.begin(), backups.end(),
                     [](const auto &a, const auto &b) { return a.backupTime > b.backupTime; });
    return backups;
}

BackupList latestOfEachDocument(const BackupList &backups)
{
    BackupList latest;
    QSet<QString> documents;
    for (const auto &backup : backups) {
        if (!documents.contains(documentName(backup))) {
            documents.insert(documentName(backup));
            latest.append(backup);
        }
    }
    return latest;
}

QString documentName(const KBackupCenterHelper::BKFileInfo_tag &backup)
{
    return backup.baseName.isEmpty() ? backup.suffix : backup.baseName + u'.' + backup.suffix;
}
