/*
 * Keeps a map from targets to their named animations, and turns the animations' signals and one
 * shared timer into calls on the targets. runMorph() sets an animation going, and its runStarted
 * signal takes a reference to the timer, whose timeouts pass the running names to their targets.
 * When a run ends, its callback comes first, then the final value, the end event and the release
 * of the timer. All this happens inside start() and stop(), so the code after them must expect a
 * changed map, a deleted morph or a deleted manager.
 */
#include "KMorphManager.h"

#include <tavorin/liteui/morph/KMorphAnimation_p.h>
#include <tavorin/liteui/morph/KMorphSupport.h>

#include <QPointer>

#include <algorithm>

// A callback or an event may remove any morph or target, or delete the widget that owns the manager. So whatever is
// needed after one is looked up again.

namespace {

constexpr int kDefaultIntervalMs = 20;
constexpr int kMinIntervalMs = 10;

} // namespace

KMorphManager::KMorphManager(QObject *parent)
    : QObject(parent)
{
    m_tick.setInterval(kDefaultIntervalMs);
    connect(&m_tick, &QTimer::timeout, this, &KMorphManager::onUpdate);
}

KMorphManager::~KMorphManager() = default;

bool KMorphManager::addMorphProperty(const QString &name, KMorphSupport *target, double initialValue)
{
    if (name.isEmpty() || !target || find(name, target))
        return false;

    auto *morph = new KMorphAnimation(initialValue);
    morph->setParent(this);
    // The signals carry no arguments and the animation does not know its target, so the lambdas
    // keep the name and the target.
    connect(morph, &KMorphAnimation::runStarted, this,
            [this, name, target, morph] { onMorphStarted(name, morph->lastRun().direction, target); });
    connect(morph, &KMorphAnimation::runEnded, this, [this, name, target] { finishRun(name, target); });
    m_targets[target].insert(name, morph);
    return true;
}

bool KMorphManager::removeMorphProperty(const QString &name, KMorphSupport *target)
{
    const QPointer morph(find(name, target));
    if (!morph)
        return false;

    // If the morph runs, its callback and events come now, while it is still in the map. A morph
    // that survives them shows that the manager does too, being its parent.
    morph->stop();
    if (morph) {
        KMorphCollection &morphs = m_targets[target];
        discard(morphs.take(morphs.key(morph)));
    }
    return true;
}

bool KMorphManager::removeMorphTarget(KMorphSupport *target)
{
    if (!m_targets.contains(target))
        return false;

    const QPointer self(this);
    for (const QString &name : runningNames(target)) {
        // Looked up afresh, as the callback of one morph may have removed another on the list.
        if (KMorphAnimation *morph = find(name, target))
            morph->stop();
        if (!self)
            return true;
    }
    // Callbacks may have started morphs again or added new ones. They go too, but without events.
    for (KMorphAnimation *morph : m_targets.take(target))
        discard(morph);
    return true;
}

bool KMorphManager::runMorph(const QString &name, KMorphSupport *target, int duration, QEasingCurve::Type easing,
                             KMorphManager::Direction direction, bool restart, std::function<void()> finished)
{
    // Null if the morph does not exist, and also once the callback of the stopped run has removed
    // it, so one check after the stop covers both.
    const QPointer morph(find(name, target));
    if (morph && restart)
        morph->stop();
    if (!morph)
        return false;

    morph->run({.duration = std::max(duration, 0),
                .easing = easing,
                .direction = direction == Backward ? QAbstractAnimation::Backward : QAbstractAnimation::Forward,
                .finished = std::move(finished)},
               restart);
    return true;
}

bool KMorphManager::stopMorph(const QString &name, KMorphSupport *target, bool toOrigin)
{
    KMorphAnimation *morph = find(name, target);
    if (!morph)
        return false;
    // On a morph at rest this sets the value without any event. One that has never run counts as
    // forward: toOrigin gives 0.0, otherwise 1.0.
    morph->stopAtEnd(toOrigin);
    return true;
}

void KMorphManager::stopAllMorphs()
{
    const QPointer self(this);
    // keys() is a copy, so events may change the map during the loop. A target removed meanwhile
    // has no running names and is passed over.
    for (KMorphSupport *target : m_targets.keys()) {
        for (const QString &name : runningNames(target)) {
            stopMorph(name, target, false);
            if (!self)
                return;
        }
    }
}

double KMorphManager::morphValue(const QString &name, KMorphSupport *target) const
{
    const KMorphAnimation *morph = find(name, target);
    return morph ? morph->value() : 1.0;
}

int KMorphManager::morphTime(const QString &name, KMorphSupport *target) const
{
    const KMorphAnimation *morph = find(name, target);
    return morph ? morph->time() : 0;
}

bool KMorphManager::isMorphRunning(const QString &name, KMorphSupport *target) const
{
    const KMorphAnimation *morph = find(name, target);
    return morph && morph->isRunning();
}

void KMorphManager::setUpdateInterval(int msec)
{
    m_tick.setInterval(std::max(msec, kMinIntervalMs));
}

int KMorphManager::updateIterval() const
{
    return m_tick.interval();
}

int KMorphManager::timeSinceLastUpdate() const
{
    return m_timeSinceLastUpdate;
}

void KMorphManager::onUpdate()
{
    updateTimingParams();
    const QPointer self(this);
    for (KMorphSupport *target : m_targets.keys()) {
        // The names are collected just before the call, so a target that an earlier one has
        // removed is not called through its old pointer.
        if (const QStringList names = runningNames(target); !names.isEmpty())
            target->updateForMorphing(names);
        if (!self)
            return;
    }
}

void KMorphManager::onMorphStarted(const QString &name, QAbstractAnimation::Direction direction, KMorphSupport *target)
{
    // Taken before the event, which may stop this very run and so give the reference back.
    m_tick.addReference();
    if (!m_clock.isValid())
        m_clock.start();

    const QPointer self(this);
    target->morphStartEvent(name, direction == QAbstractAnimation::Forward);
    if (self)
        announceValue(name, target);
}

void KMorphManager::onMorphEnded(const QString &name, QAbstractAnimation::Direction direction, KMorphSupport *target)
{
    const QPointer self(this);
    // The reference is released last, and even if the target has been removed, so
    // timeSinceLastUpdate() is not reset by this run during either call.
    announceValue(name, target);
    if (self && m_targets.contains(target))
        target->morphEndEvent(name, direction == QAbstractAnimation::Forward);
    if (self)
        releaseTick();
}

KMorphAnimation *KMorphManager::find(const QString &name, KMorphSupport *target) const
{
    // For an unknown target or name, value() gives an empty collection or null and, unlike
    // operator[], inserts nothing.
    return m_targets.value(target).value(name);
}

QStringList KMorphManager::runningNames(KMorphSupport *target) const
{
    QStringList names;
    const KMorphCollection morphs = m_targets.value(target);
    for (auto it = morphs.begin(); it != morphs.end(); ++it) {
        if (it.value()->isRunning())
            names.append(it.key());
    }
    return names;
}

// The morph is still in the map here, since removal stops a running one before taking it out.
void KMorphManager::finishRun(const QString &name, KMorphSupport *target)
{
    // A copy, since the callback may replace or remove the run that holds it.
    const KMorphAnimation::Run run = find(name, target)->lastRun();
    const QPointer self(this);
    if (run.finished)
        run.finished();
    if (self)
        onMorphEnded(name, run.direction, target);
}

void KMorphManager::announceValue(const QString &name, KMorphSupport *target)
{
    if (!find(name, target))
        return;
    updateTimingParams();
    target->updateForMorphing({name});
}

// Deleting a running animation does not reach updateState(), so no runEnded would release the
// timer for it.
void KMorphManager::discard(KMorphAnimation *morph)
{
    // It still runs if its callback has started it again.
    if (morph->isRunning())
        releaseTick();
    delete morph;
}

void KMorphManager::releaseTick()
{
    m_tick.releaseReference();
    // With the clock invalid, the next run starts it anew, and the idle time in between is not
    // counted.
    if (!m_tick.isActive()) {
        m_clock.invalidate();
        m_timeSinceLastUpdate = 0;
    }
}

void KMorphManager::updateTimingParams()
{
    // Announcements restart the clock as well as ticks do: a tick that comes 8 ms after a run's
    // first announcement reports 8, not the full interval.
    if (m_clock.isValid())
        m_timeSinceLastUpdate = int(m_clock.restart());
}

#include "moc_KMorphManager.cpp"
