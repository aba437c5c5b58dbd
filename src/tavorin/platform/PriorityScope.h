#pragma once

#include <tavorin/Export.h>

#include <QtGlobal>

namespace tavorin::platform {

/// Makes the calling thread give way to the user's work, on the processor and on the disk, until the scope ends.
///
/// It does not renice the thread: an ordinary user could never undo that.
class TAVORIN_EXPORT PriorityScope
{
public:
    /// How far the thread gives way.
    enum class Level {
        BelowNormal,
        Idle, ///< The thread gets the disk only while nobody else wants it.
    };

    /// Lowers the calling thread's priorities; the destructor restores them on the same thread.
    explicit PriorityScope(Level level = Level::BelowNormal);
    ~PriorityScope();

private:
    Q_DISABLE_COPY_MOVE(PriorityScope)

    const bool m_changedPolicy;
    const long m_diskPriority;
};

} // namespace tavorin::platform
