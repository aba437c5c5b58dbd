/*
 * Forwards a widget's morph operations to the manager that morphManager() returns, with the widget
 * itself as the target. The manager is asked for again on each call, so it may be null at one time
 * and there at another: without it, commands return false and queries give a fixed value. In the
 * other direction the manager calls the three virtual functions at the end, which do nothing
 * unless overridden.
 */
#include "KMorphSupport.h"

#include <tavorin/liteui/morph/KMorphManager.h>

namespace {

double valueAt(KMorphSupport::BoundType bound)
{
    constexpr double kHalfway = 0.5;
    switch (bound) {
    case KMorphSupport::UpperBound:
        return 1.0;
    case KMorphSupport::MiddleBound:
        return kHalfway;
    case KMorphSupport::LowerBound:
        break;
    }
    return 0.0;
}

bool run(KMorphSupport *target, const QString &name, const KMorphOption &option, KMorphManager::Direction direction)
{
    KMorphManager *manager = target->morphManager();
    return manager
        && manager->runMorph(name, target, option.duration, option.easingType, direction, option.restart,
                             option.finished);
}

// Result is deduced from both the query and the fallback, so the two must have the same type: 0
// for a query that returns int, 1.0 for one that returns double.
template<typename Result>
Result ask(const KMorphSupport *asker, Result (KMorphManager::*query)(const QString &, KMorphSupport *) const,
           const QString &name, Result withoutManager)
{
    // morphManager() is not const, so that a widget can make its manager on first use.
    auto *target = const_cast<KMorphSupport *>(asker);
    const KMorphManager *manager = target->morphManager();
    return manager ? (manager->*query)(name, target) : withoutManager;
}

} // namespace

KMorphOption::KMorphOption(int duration, QEasingCurve::Type easingType, bool restart, std::function<void()> finished)
    : duration(duration)
    , easingType(easingType)
    , restart(restart)
    , finished(std::move(finished))
{
}

// Pure in the class, but the destructors of derived classes call it, so it needs a body.
KMorphSupport::~KMorphSupport() = default;

bool KMorphSupport::addMorphProperty(const QString &name, KMorphSupport::BoundType bound)
{
    return addMorphProperty(name, valueAt(bound));
}

bool KMorphSupport::addMorphProperty(const QString &name, double initialValue)
{
    KMorphManager *manager = morphManager();
    return manager && manager->addMorphProperty(name, this, initialValue);
}

bool KMorphSupport::runMorphForward(const QString &name, const KMorphOption &option)
{
    return run(this, name, option, KMorphManager::Forward);
}

bool KMorphSupport::runMorphBackward(const QString &name, const KMorphOption &option)
{
    return run(this, name, option, KMorphManager::Backward);
}

bool KMorphSupport::runMorphForward(const QString &name, int duration)
{
    // The defaults of KMorphOption make a duration of 100 a linear run of 100 ms from 0.0, which
    // first ends a run in progress. The backward counterpart starts at 1.0.
    return runMorphForward(name, KMorphOption(duration));
}

bool KMorphSupport::runMorphBackward(const QString &name, int duration)
{
    return runMorphBackward(name, KMorphOption(duration));
}

bool KMorphSupport::stopMorph(const QString &name, bool toOrigin)
{
    KMorphManager *manager = morphManager();
    return manager && manager->stopMorph(name, this, toOrigin);
}

double KMorphSupport::morphTime(const QString &name) const
{
    // The manager counts in whole milliseconds, and the int is widened only on return.
    return ask(this, &KMorphManager::morphTime, name, 0);
}

double KMorphSupport::morphValue(const QString &name) const
{
    // The same value as the manager gives for an unknown name, so a caller sees 1.0 in both cases.
    return ask(this, &KMorphManager::morphValue, name, 1.0);
}

bool KMorphSupport::isMorphRunning(const QString &name) const
{
    return ask(this, &KMorphManager::isMorphRunning, name, false);
}

void KMorphSupport::updateForMorphing(const QStringList &) { }

void KMorphSupport::morphStartEvent(const QString &, bool) { }

void KMorphSupport::morphEndEvent(const QString &, bool) { }
