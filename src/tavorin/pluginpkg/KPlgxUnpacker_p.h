#pragma once

#include <tavorin/Export.h>
#include <tavorin/runtime/tasks/KAsyncTask.h>

#include <QString>

/// Turns the downloaded list package into the list files of all applications.
///
/// The package is an enciphered 7z archive of plain lists. The publisher has signed the package and each list; a list
/// is then stored enciphered and signed with the local key. A package that is not sound is deleted, while a list that
/// is not only leaves the old one in its place. Each failure is logged and reported.
///
/// The index that names a package is not signed, but each list says the number of the index that it was published
/// with, and its suite version, and is read only under an index of that number and by that suite. So a package is
/// taken only if all of its lists bear the number of the index that asked for it and this suite version: one that does
/// not writes nothing, lest the index be mirrored, or a list be replaced, and the lists that work be refused.
class TAVORIN_AUTOTEST_EXPORT KPlgxUnpacker : public tavorin::KAsyncTask
{
    Q_OBJECT

public:
    /// `expectedMd5` is that of the whole file, in lower case; `listNumber` the "ver" of the index.
    KPlgxUnpacker(QString plgxPath, QString expectedMd5, int listNumber);

    void doRun() override;

Q_SIGNALS:
    /// Emitted on the thread of the run. True when at least one list was written.
    void unpackFinished(bool ok);

private:
    const QString m_packagePath;
    const QString m_expectedMd5;
    const int m_listNumber;
};
