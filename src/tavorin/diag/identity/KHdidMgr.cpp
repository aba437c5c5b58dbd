#include "KHdidMgr_p.h"

#include <tavorin/platform/NamedLock.h>
#include <tavorin/platform/registry/Registry.h>

#include <QDateTime>

#include <thread>

using namespace std::chrono_literals;
using namespace tavorin::platform;

namespace {

RegistryKey cacheKey()
{
    return {RegistryRoot::CurrentUser, R"(Software\Fennick\Office\6.0\Common)"};
}

// The stamp holds no month: that is the form in which the suite's other programs store it.
RegistryValue todaysStamp()
{
    return RegistryValue::fromDword(static_cast<std::uint32_t>(QDateTime::currentDateTimeUtc().date().day()));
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
    const RegistryValue today = todaysStamp();
    if (identity.isEmpty() || cacheKey().value(m_generation.stampName) != today) {
        cacheKey().setValue(m_generation.stampName, today);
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
    std::thread([generation = m_generation, end = std::move(end)]() mutable {
        cacheKey().setValue(generation.valueName, RegistryValue::fromText(generation.compute().toStdString()));
        end.set_value();
    }).detach();
}
