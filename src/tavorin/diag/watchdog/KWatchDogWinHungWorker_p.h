#pragma once

#include "KWatchDogWorkerBase_p.h"

#include <QMap>

/// Warns of threads whose top-level window does not answer (see KWatchDogUtils::isThreadWindowHung()).
class TAVORIN_AUTOTEST_EXPORT KWatchDogWinHungWorker : public KWatchDogWorkerBase
{
    Q_OBJECT

public:
    /// A thread that leaves and comes back starts as not hung.
    void removeTarget(DWORD tid) override;

Q_SIGNALS:
    /// At every tick while the window is hung.
    void windowHung(DWORD tid);
    /// Once for each change, starting from not hung.
    void windowHungStateChanged(DWORD tid, bool hung);

protected:
    void check(DWORD tid) override;
    [[nodiscard]] virtual bool isHung(DWORD tid) const;

private:
    QMap<DWORD, bool> m_hung;
};
