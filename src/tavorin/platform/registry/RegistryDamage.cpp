/*
 * Collects damage reports in one mailbox for the whole process until someone takes them. Both a
 * new report and a new listener lead to notifyListener(), so neither has to come first.
 */
#include "RegistryDamage.h"

#include <mutex>
#include <utility>

namespace tavorin::platform {
namespace {

struct Mailbox
{
    std::mutex mutex;
    std::vector<std::string> reports;
    RegistryDamageListener listener = nullptr;
};

// Never destroyed: the registry is in use before and after the lifetime of any static object.
Mailbox &mailbox()
{
    static auto *const instance = new Mailbox;
    return *instance;
}

// Takes over the caller's lock, copies the listener under it and unlocks before the call.
// Otherwise a listener that reached the mailbox again would deadlock on the mutex.
void notifyListener(std::unique_lock<std::mutex> lock)
{
    const RegistryDamageListener listener = mailbox().reports.empty() ? nullptr : mailbox().listener;
    lock.unlock();
    if (listener)
        listener();
}

} // namespace

void setRegistryDamageListener(RegistryDamageListener listener)
{
    std::unique_lock lock(mailbox().mutex);
    mailbox().listener = listener;
    notifyListener(std::move(lock));
}

std::vector<std::string> takeRegistryDamageReports()
{
    const std::scoped_lock lock(mailbox().mutex);
    // Leaves an empty list behind, so each report is handed out once.
    return std::exchange(mailbox().reports, {});
}

void reportRegistryDamage(std::string report)
{
    std::unique_lock lock(mailbox().mutex);
    mailbox().reports.push_back(std::move(report));
    notifyListener(std::move(lock));
}

} // namespace tavorin::platform
