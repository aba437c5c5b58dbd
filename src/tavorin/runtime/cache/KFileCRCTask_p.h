#pragma once

#include <tavorin/runtime/tasks/KAsyncTask.h>

#include <QByteArray>
#include <QString>

/// Computes the checksum of a new entry of a KCacheFile, away from the GUI thread.
class KFileCRCTask : public tavorin::KAsyncTask
{
    Q_OBJECT

public:
    KFileCRCTask(QByteArray content, QString name);

    void doRun() override;

Q_SIGNALS:
    void updateCRC(const int &checksum, const QString &name);

private:
    const QByteArray m_content;
    const QString m_name;
};
