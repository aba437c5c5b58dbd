#pragma once

#include <QAbstractAnimation>
#include <QEasingCurve>

#include <functional>
#include <optional>

/// One morph: a value that rests, or runs toward 0.0 or 1.0. It writes nothing per frame; the value is computed when
/// it is asked for. A receiver of its signals may delete it.
///
/// QAbstractAnimation rewinds whenever it starts, so it cannot begin halfway. It serves only as a stopwatch for the
/// stretch that is left, and itself always runs forward.
class KMorphAnimation : public QAbstractAnimation
{
    Q_OBJECT

public:
    struct Run
    {
        int duration = 0;
        QEasingCurve easing;
        Direction direction = Forward;
        std::function<void()> finished;
    };

    explicit KMorphAnimation(double value);

    [[nodiscard]] bool isRunning() const { return state() == Running; }
    [[nodiscard]] double value() const;
    /// The position between 0 and the duration of the whole run.
    [[nodiscard]] int time() const;
    [[nodiscard]] const Run &lastRun() const { return m_run; }

    /// Runs from the origin or from the present value. One that is running just changes course.
    void run(Run run, bool fromOrigin);
    /// Comes to rest at the origin or at the destination of the last run.
    void stopAtEnd(bool origin);

    [[nodiscard]] int duration() const override;

Q_SIGNALS:
    void runStarted();
    void runEnded();

protected:
    void updateCurrentTime(int) override { }
    void updateState(State newState, State oldState) override;

private:
    [[nodiscard]] bool isForward() const { return m_run.direction == Forward; }
    [[nodiscard]] double easedProgress() const;

    Run m_run;
    int m_startTime = 0;
    std::optional<double> m_restingValue; ///< Empty during a run.
};
