#pragma once

#include <tavorin/comm/services/KBackupCenterHelper.h>

#include <QVector>

using BackupList = QVector<KBackupCenterHelper::BKFileInfo_tag>;

/// The backups in the folder, newest first. Files with other names are left out.
[[nodiscard]] BackupList listBackups(const QString &folder);

/// The newest backup of each document, newest first, from a list that is newest first.
[[nodiscard]] BackupList latestOfEachDocument(const BackupList &backups);

/// "Report.docx" for the backup of that document.
[[nodiscard]] QString documentName(const KBackupCenterHelper::BKFileInfo_tag &backup);
