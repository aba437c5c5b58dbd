#pragma once

#include <tavorin/Export.h>

#include <QObject>
#include <QRunnable>

namespace tavorin {

/// The unit of work of a KThreadPool. QRunnable's auto-deletion is off: deleteWhenFinished() decides instead.
class TAVORIN_EXPORT KRunnable : public QObject, public QRunnable
{
    Q_OBJECT

public:
    KRunnable();

    /// True, the default, hands the task over to its scheduler or pool, which deletes it after its last run.
    virtual bool deleteWhenFinished();
};

} // namespace tavorin
