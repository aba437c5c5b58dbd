#pragma once

#include <tavorin/Export.h>
#include <tavorin/runtime/tasks/KReferencedTimer.h>

#include <QAbstractAnimation>
#include <QEasingCurve>
#include <QElapsedTimer>
#include <QMap>

#include <functional>

class KMorphAnimation;
class KMorphSupport;

/// Runs morphs, named values between 0.0 and 1.0, for any number of targets, and tells each target on one shared tick
/// which of its morphs have moved. The tick runs only while a morph does. GUI thread only.
///
/// Remove a target before it is destroyed. Callbacks and the targets' events may run, stop and remove morphs and
/// targets, their own included. Operations on a morph that does not exist return false.
class TAVORIN_EXPORT KMorphManager : public QObject
{
    Q_OBJECT

public:
    /// Toward 1.0 or toward 0.0.
    enum Direction { Forward, Backward };

    /// A manager without targets.
    explicit KMorphManager(QObject *parent = nullptr);
    /// Tells nobody of the runs that it cuts short.
    ~KMorphManager() override;

    /// False for an empty name, a null target or a name that the target already has.
    bool addMorphProperty(const QString &name, KMorphSupport *target, double initialValue);
    /// A running morph ends first, with its callback and its events.
    bool removeMorphProperty(const QString &name, KMorphSupport *target);
    /// Removes all morphs of the target, as removeMorphProperty() does.
    bool removeMorphTarget(KMorphSupport *target);

    /// With `restart`, ends a run in progress and begins at the origin. Without, goes on from the present value; a run
    /// in progress changes course and its callback is dropped. `duration` is for the whole way, in milliseconds.
    /// A forward run that has nothing to go does not begin. `finished` is called however the run ends.
    bool runMorph(const QString &name, KMorphSupport *target, int duration, QEasingCurve::Type easing,
                  KMorphManager::Direction direction, bool restart, std::function<void()> finished = {});
    /// Leaves the value at the origin or at the destination of the last run.
    bool stopMorph(const QString &name, KMorphSupport *target, bool toOrigin);
    /// Leaves every running morph at its destination.
    void stopAllMorphs();

    /// 1.0 for a morph that does not exist.
    double morphValue(const QString &name, KMorphSupport *target) const;
    /// The milliseconds that the current run has taken.
    int morphTime(const QString &name, KMorphSupport *target) const;
    /// Whether the morph is running.
    bool isMorphRunning(const QString &name, KMorphSupport *target) const;

    /// 20 ms at first, and never below 10.
    void setUpdateInterval(int msec);
    /// The suite's modules link against the spelling.
    int updateIterval() const;
    /// The milliseconds between the last two updates, or 0 while nothing runs.
    int timeSinceLastUpdate() const;

protected Q_SLOTS:
    /// The tick, and the starts and ends of the runs, which the manager tells the targets.
    ///@{
    void onUpdate();
    void onMorphStarted(const QString &name, QAbstractAnimation::Direction direction, KMorphSupport *target);
    void onMorphEnded(const QString &name, QAbstractAnimation::Direction direction, KMorphSupport *target);
    ///@}

private:
    using KMorphCollection = QMap<QString, KMorphAnimation *>;

    KMorphAnimation *find(const QString &name, KMorphSupport *target) const;
    QStringList runningNames(KMorphSupport *target) const;
    void finishRun(const QString &name, KMorphSupport *target);
    void announceValue(const QString &name, KMorphSupport *target);
    void discard(KMorphAnimation *morph);
    void releaseTick();
    void updateTimingParams();

    QElapsedTimer m_clock;
    KReferencedTimer m_tick;
    int m_timeSinceLastUpdate = 0;
    QMap<KMorphSupport *, KMorphCollection> m_targets; ///< The animations are children of the manager.
};
