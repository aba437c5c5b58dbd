#pragma once

#include <tavorin/Export.h>

#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QThread>

#include <functional>
#include <memory>

/// Where a task was posted, for the debugger. The texts are not copied: pass __FILE__ and __func__.
struct KThreadTaskLocation
{
    /// Keeps the three as given.
    constexpr KThreadTaskLocation(const char *file, const char *function, int line)
        : file(file)
        , function(function)
        , line(line)
    {
    }

    /// The place: source file, function and line.
    ///@{
    const char *file;
    const char *function;
    int line;
    ///@}
};

/// Cancels a posted task, from any thread. It stays valid after the task has gone.
class TAVORIN_EXPORT KThreadTaskCanceller
{
public:
    ~KThreadTaskCanceller();

    /// A task that has not begun never will; one that runs sees its flag become true.
    void cancel();
    /// Makes the destructor cancel: the task then depends on the last holder of this object.
    void setCancelWhenDestroy();

private:
    friend class KThreadTask;
    friend class KThreadTaskPoster;
    explicit KThreadTaskCanceller(std::shared_ptr<bool> cancelled);
    Q_DISABLE_COPY_MOVE(KThreadTaskCanceller)

    const std::shared_ptr<bool> m_cancelled;
    bool m_cancelWhenDestroyed = false;
};

/// A function on its way to another thread. KThreadTaskPoster makes it, and it deletes itself.
class TAVORIN_EXPORT KThreadTask : public QObject
{
    Q_OBJECT

public:
    /// Long work should look at `cancelled` now and then.
    using Function = std::function<void(const volatile bool &cancelled)>;

    /// A task that will run `task` on `thread`, once posted.
    KThreadTask(Function task, const KThreadTaskLocation &location, QThread *thread);

    /// A new canceller for this task.
    [[nodiscard]] QSharedPointer<KThreadTaskCanceller> getCanceller();

Q_SIGNALS:
    /// The delay has run out. Emitted on the posting thread, also for a cancelled task.
    void delayRunBegin(KThreadTask *task);

private Q_SLOTS:
    void onDelayRun();
    void runOnThread();

private:
    friend class KThreadTaskPoster;

    /// After either call the task may be gone at any moment.
    QSharedPointer<KThreadTaskCanceller> post();
    QSharedPointer<KThreadTaskCanceller> postAfter(int delayMs);
    [[nodiscard]] bool isCancelled() const;

    const Function m_function;
    const std::shared_ptr<bool> m_cancelled;
    const KThreadTaskLocation m_location;
    const QPointer<QThread> m_target;
};
