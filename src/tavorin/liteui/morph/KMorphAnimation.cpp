/*
 * Computes a morph's value from the time that the base class counts, and holds it in
 * m_restingValue while nothing runs. run() turns the present value into a starting position, and
 * updateState() switches between the two modes.
 */
#include "KMorphAnimation_p.h"

#include <algorithm>

KMorphAnimation::KMorphAnimation(double value)
    : m_restingValue(value)
{
}

double KMorphAnimation::value() const
{
    return m_restingValue ? *m_restingValue : easedProgress();
}

int KMorphAnimation::time() const
{
    return isForward() ? m_startTime + currentTime() : m_startTime - currentTime();
}

int KMorphAnimation::duration() const
{
    return isForward() ? m_run.duration - m_startTime : m_startTime;
}

double KMorphAnimation::easedProgress() const
{
    if (m_run.duration == 0)
        return isForward() ? 1.0 : 0.0;
    return m_run.easing.valueForProgress(double(time()) / m_run.duration);
}

void KMorphAnimation::run(Run run, bool fromOrigin)
{
    // Read before m_run changes, since value() still needs the old run.
    const double reached = std::clamp(value(), 0.0, 1.0);
    m_run = std::move(run);
    const double origin = isForward() ? 0.0 : 1.0;
    // A linear backward run of 200 ms from the value 0.25 starts at position 50, so duration()
    // leaves 50 ms.
    m_startTime = int((fromOrigin ? origin : reached) * m_run.duration);

    const bool starts = !isRunning() && (!isForward() || duration() > 0);
    // This ends a running morph that has nothing left to go, after which the object may be gone.
    setCurrentTime(0);
    if (starts)
        start();
}

void KMorphAnimation::stopAtEnd(bool origin)
{
    // Set before stop(), whose updateState() then keeps it as the final value.
    m_restingValue = origin == isForward() ? 0.0 : 1.0;
    stop();
}

void KMorphAnimation::updateState(State newState, State)
{
    if (newState == Running) {
        m_restingValue.reset();
        Q_EMIT runStarted();
    } else {
        m_restingValue = value();
        Q_EMIT runEnded();
    }
}

#include "moc_KMorphAnimation_p.cpp"
