#include "KIpcPendingCalls_p.h"

#include "KIpcLog_p.h"

bool runGuarded(const std::function<void()> &function, const char *what)
{
    try {
        function();
        return true;
    } catch (const std::exception &exception) {
        KIpcLog().info(QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromUtf8(exception.what())));
        return false;
    }
}

bool KIpcPendingCalls::answer(std::uint32_t id, const char *payload, std::uint32_t size)
{
    const auto found = m_calls.find(id);
    if (found == m_calls.end())
        return false;
    const Call call = std::move(found->second);
    m_calls.erase(found);
    // An empty reply keeps the buffer's own memory: an empty payload may have none to observe.
    if (size == 0)
        call.reply->resetBuffer();
    else
        call.reply->resetBuffer(reinterpret_cast<uint8_t *>(const_cast<char *>(payload)), size, Buffer::OBSERVE);
    runGuarded(call.cob, "a reply's callback");
    return true;
}

bool KIpcPendingCalls::fail(std::uint32_t id)
{
    const auto found = m_calls.find(id);
    if (found == m_calls.end())
        return false;
    const Call call = std::move(found->second);
    m_calls.erase(found);
    failNow(call.cob, call.reply);
    return true;
}

void KIpcPendingCalls::failAll()
{
    // Taken out first: a callback may call again, and that call is not among these.
    auto waiting = std::exchange(m_calls, {});
    for (auto &[id, call] : waiting) {
        call.reply->resetBuffer();
        runGuarded(call.cob, "a failed call's callback");
    }
}

void KIpcPendingCalls::failNow(const Callback &cob, Buffer *reply)
{
    reply->resetBuffer();
    cob();
}
