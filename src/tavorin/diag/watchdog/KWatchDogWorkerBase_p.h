#pragma once

#include <tavorin/Export.h>
#include <tavorin/diag/watchdog/KWatchDogTypes.h>

#include <QHash>
#include <QList>
#include <QObject>

#include <chrono>

class QTimer;

/// A worker of the watchdog: it checks each of its targets at every tick of its timer, which runs while it has a
/// target. Every observer of a target counts, so a target stays watched until as many removes as adds have come.
/// Lives on the watchdog thread, where all its slots run.
class TAVORIN_AUTOTEST_EXPORT KWatchDogWorkerBase : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kInterval{5000};

    KWatchDogWorkerBase();
    ~KWatchDogWorkerBase() override;

    [[nodiscard]] QList<DWORD> targets() const;
    /// The number of adds that have not been removed yet.
    [[nodiscard]] int watchCount(DWORD id) const;
    /// Null until the first target comes.
    [[nodiscard]] QTimer *timer() const;

    /// Divides every interval of every worker of the process from the next start of a timer on, so that a test of
    /// the timed rules need not wait for seconds. 1 is the default.
    static void setTimeDivisor(int divisor);

public Q_SLOTS:
    virtual void addTarget(DWORD id);
    virtual void removeTarget(DWORD id);
    virtual void start();
    virtual void stop();
    virtual void onTimeout();

protected:
    virtual void check(DWORD id) = 0;
    /// `interval` divided as setTimeDivisor() says.
    [[nodiscard]] static std::chrono::milliseconds scaled(std::chrono::milliseconds interval);
    /// Starts the timer at `interval` (scaled) unless it already ticks at that interval; the next tick follows one
    /// whole interval later. Nothing while the timer does not run.
    void retime(std::chrono::milliseconds interval);

private:
    QHash<DWORD, int> m_targets;
    QTimer *m_timer = nullptr;
};
