#pragma once

#include <tavorin/Export.h>
#include <tavorin/runtime/tasks/KAsyncTask.h>

#include <QString>

/// Turns the downloaded list package into the list files of all applications.
///
/// The package is an enciphered 7z archive of plain lists. The publisher has signed the package and each list; a list
/// is then stored enciphered and signed with the local key. A package that is not sound is deleted, while a list that
/// is not only leaves the old one in its place. Each failure is logged and reported.
class TAVORIN_AUTOTEST_EXPORT KPlgxUnpacker : public tavorin::KAsyncTask
{
    Q_OBJECT

public:
    /// `expectedMd5` is that of the whole file, in lower case.
    KPlgxUnpacker(QString plgxPath, QString expectedMd5);

    void doRun() override;

Q_SIGNALS:
    /// Emitted on the thread of the run. True when at least one list was written.
    void unpackFinished(bool ok);

private:
    const QString m_packagePath;
    const QString m_expectedMd5;
};
