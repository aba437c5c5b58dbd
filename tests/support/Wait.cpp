#include "Wait.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <thread>

namespace tavorin::test {

bool waitFor(const std::function<bool()> &condition, std::chrono::milliseconds timeout)
{
    constexpr std::chrono::milliseconds kPollInterval{1};

    const QDeadlineTimer deadline(timeout);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        if (QCoreApplication::instance()) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        std::this_thread::sleep_for(kPollInterval);
    }
    return true;
}

} // namespace tavorin::test
