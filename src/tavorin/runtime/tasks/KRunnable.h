#pragma once

#include <tavorin/Export.h>

#include <QObject>
#include <QRunnable>

namespace tavorin {

/// The unit of work of a KThreadPool. QRunnable's auto-deletion starts off, and deleteWhenFinished() decides instead.
/// A task that turns it on is deleted by the pool as soon as its run returns: never a KAsyncTask, which reports later.
class TAVORIN_EXPORT KRunnable : public QObject, public QRunnable
{
    Q_OBJECT

public:
    KRunnable();

    /// True, the default, hands the task over to its scheduler or pool, which deletes it after its last run.
    virtual bool deleteWhenFinished();
};

} // namespace tavorin
