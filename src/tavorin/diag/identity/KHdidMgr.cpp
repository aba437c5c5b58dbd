#include "KHdidMgr_p.h"

#include <tavorin/platform/NamedLock.h>
#include <tavorin/platform/registry/Registry.h>

#include <QDateTime>

#include <cstdlib>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
using namespace tavorin::platform;

namespace {

RegistryKey cacheKey()
{
    return {RegistryRoot::CurrentUser, R"(Software\Fennick\Office\6.0\Common)"};
}

// The stamp holds no month: that is the form in which the suite's other programs store it.
std::uint32_t today()
{
    return static_cast<std::uint32_t>(QDateTime::currentDateTimeUtc().date().day());
}

/// The stored day, whatever the type of its value; 0, which is no day, when it is missing or of another size.
std::uint32_t storedDay(const char *name)
{
    const std::optional<RegistryValue> stamp = cacheKey().value(name);
    return stamp && stamp->bytes.size() == sizeof(std::uint32_t) ? stamp->dword() : 0;
}

/// The ends of the writers that this process has started. Never destroyed, as it is read while the process ends.
struct Writers
{
    std::mutex mutex;
    std::vector<std::shared_future<void>> ends;
};

Writers &writers()
{
    static Writers &instance = *new Writers;
    return instance;
}

// A writer ends after a few reads of kernel attributes and one write of the registry, which gives up after its busy
// time-out, so this wait is short. It runs before the static objects that existed at the first start are destroyed.
void finishWriters()
{
    std::unique_lock lock(writers().mutex);
    const std::vector<std::shared_future<void>> ends = writers().ends;
    lock.unlock();
    for (const std::shared_future<void> &end : ends)
        end.wait();
}

void keepUntilExit(const std::shared_future<void> &end)
{
    [[maybe_unused]] static const int isRegistered = std::atexit(&finishWriters);
    const std::scoped_lock lock(writers().mutex);
    std::erase_if(writers().ends,
                  [](const std::shared_future<void> &old) { return old.wait_for(0ms) == std::future_status::ready; });
    writers().ends.push_back(end);
}

} // namespace

KHdidMgr::KHdidMgr(Generation generation)
    : m_generation(std::move(generation))
{
}

QString KHdidMgr::get(std::chrono::milliseconds timeout)
{
    const std::optional<NamedLock> lock = NamedLock::acquire(m_generation.lockName, timeout);
    // Asked first: a writer that ends just after the read must not be taken for one that was never started.
    const bool isWriting = !waitForWriter(0ms);
    QString identity = storedIdentity();
    if (!lock)
        return identity;

    // Today's stamp without an identity is left by a process that ended before its writer did.
    if (identity.isEmpty() || storedDay(m_generation.stampName) != today()) {
        cacheKey().setValue(m_generation.stampName, RegistryValue::fromDword(today()));
        if (!isWriting)
            startWriter();
    }
    if (!identity.isEmpty())
        return identity;

    waitForWriter(timeout);
    return storedIdentity();
}

bool KHdidMgr::waitForWriter(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(m_writerMutex);
    const std::shared_future<void> end = m_writerEnd;
    lock.unlock();
    return !end.valid() || end.wait_for(timeout) == std::future_status::ready;
}

QString KHdidMgr::storedIdentity() const
{
    return QString::fromStdString(cacheKey().value(m_generation.valueName).value_or(RegistryValue()).text());
}

void KHdidMgr::startWriter()
{
    const std::scoped_lock lock(m_writerMutex);
    std::promise<void> end;
    m_writerEnd = end.get_future();
    keepUntilExit(m_writerEnd);
    std::thread([generation = m_generation, end = std::move(end)]() mutable {
        cacheKey().setValue(generation.valueName, RegistryValue::fromText(generation.compute().toStdString()));
        end.set_value();
    }).detach();
}
