#include "ProcessMemory.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace tavorin::platform {
namespace {

constexpr quint64 kBytesPerKiB = 1024;
constexpr int kPercent = 100;
// Room for the longest line that is read here. Only the lists in a status file, such as a user's groups, are longer,
// and they are skipped.
constexpr std::size_t kLineBuffer = 4096;
constexpr std::size_t kProcPathSize = 48;

/// Calls `visit(name, value)` for each "Name: value" line of a /proc file until it answers false. Answers 0, or the
/// errno of opening or reading the file. Memory is read every second or so for every watched process, so this
/// neither allocates nor reads further than needed.
template<typename Visit>
int forEachField(const char *path, Visit visit)
{
    const int file = ::open(path, O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return errno;

    std::array<char, kLineBuffer> buffer;
    std::size_t filled = 0;
    bool skippingLongLine = false;
    int error = 0;
    for (bool done = false; !done;) {
        const ssize_t count = ::read(file, buffer.data() + filled, buffer.size() - filled);
        if (count < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            break;
        }
        filled += std::size_t(count);
        const bool atEnd = count == 0;
        // The last line may lack its end. There is room for it: a full buffer has been emptied below.
        if (atEnd && filled > 0)
            buffer[filled++] = '\n';

        std::string_view rest(buffer.data(), filled);
        for (std::size_t end; !done && (end = rest.find('\n')) != std::string_view::npos; rest.remove_prefix(end + 1)) {
            const std::string_view line = rest.substr(0, end);
            if (std::exchange(skippingLongLine, false))
                continue;
            const std::size_t colon = line.find(':');
            done = colon != std::string_view::npos && !visit(line.substr(0, colon), line.substr(colon + 1));
        }
        done = done || atEnd;
        if (rest.size() == buffer.size()) {
            skippingLongLine = true;
            rest = {};
        }
        if (!rest.empty())
            std::memmove(buffer.data(), rest.data(), rest.size());
        filled = rest.size();
    }
    ::close(file);
    return error;
}

/// The number at the start of a field's value, in bytes when it is given in kB.
std::optional<quint64> numberIn(std::string_view value)
{
    const auto start = value.find_first_not_of(" \t");
    if (start == std::string_view::npos)
        return std::nullopt;
    quint64 number = 0;
    const auto [end, error] = std::from_chars(value.data() + start, value.data() + value.size(), number);
    if (error != std::errc())
        return std::nullopt;
    const std::string_view unit(end, value.data() + value.size() - end);
    return unit.ends_with("kB") ? number * kBytesPerKiB : number;
}

/// The path of a file of /proc/<id>/, or empty for what cannot be a process or thread id.
std::array<char, kProcPathSize> procPath(ProcessId id, const char *file)
{
    std::array<char, kProcPathSize> path{};
    if (id > 0 && id <= INT_MAX)
        std::snprintf(path.data(), path.size(), "/proc/%lld/%s", static_cast<long long>(id), file);
    return path;
}

/// The Tgid of a thread that runs, or 0. A zombie's, or that of a main thread which has ended before the others,
/// is 0: such a thread answers nothing any more.
ProcessId runningThreadGroup(ProcessId tid)
{
    const auto path = procPath(tid, "status");
    if (!path[0])
        return 0;
    ProcessId group = 0;
    bool ended = false;
    forEachField(path.data(), [&](std::string_view name, std::string_view value) {
        if (name == "State") {
            const auto state = value.find_first_not_of(" \t");
            ended = state != std::string_view::npos && (value[state] == 'Z' || value[state] == 'X');
        } else if (name == "Tgid")
            group = ProcessId(numberIn(value).value_or(0));
        return name != "Tgid"; // The state comes before it.
    });
    return ended ? 0 : group;
}

} // namespace

std::optional<ProcessMemory> processMemory(ProcessId pid, int *error)
{
    const auto path = procPath(pid, "status");
    int failure = path[0] ? 0 : ESRCH;
    ProcessMemory memory;
    if (!failure) {
        constexpr int kFields = 3;
        int found = 0;
        failure = forEachField(path.data(), [&](std::string_view name, std::string_view value) {
            quint64 *field = name == "VmRSS"            ? &memory.workingSet
                : name == "RssAnon" || name == "VmSwap" ? &memory.pageFileUsage
                                                        : nullptr;
            if (field) {
                *field += numberIn(value).value_or(0);
                ++found;
            }
            return found < kFields;
        });
    }
    if (failure) {
        if (error)
            *error = failure;
        return std::nullopt;
    }
    return memory;
}

std::optional<int> systemMemoryLoad()
{
    std::optional<quint64> total;
    std::optional<quint64> available;
    if (forEachField("/proc/meminfo", [&](std::string_view name, std::string_view value) {
            if (name == "MemTotal")
                total = numberIn(value);
            else if (name == "MemAvailable")
                available = numberIn(value);
            return !total || !available;
        }))
        return std::nullopt;
    if (!total || !available || *total == 0)
        return std::nullopt;
    const quint64 used = *total - std::min(*available, *total);
    return int(used * kPercent / *total);
}

ProcessId mainThreadOfProcess(ProcessId pid)
{
    return runningThreadGroup(pid) == pid ? pid : 0;
}

ProcessId processOfThread(ProcessId tid)
{
    return runningThreadGroup(tid);
}

} // namespace tavorin::platform
