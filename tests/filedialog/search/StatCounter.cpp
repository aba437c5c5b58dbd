/*
 * Stands in for the C library's file queries: each wrapper compares the path with a prefix, adds
 * to one of two counters according to the calling thread, then forwards the call unchanged to the
 * next definition the dynamic linker finds. Constructing a StatCounter sets the prefix, zeroes the
 * counts and switches counting on; destroying it switches counting off. The state is global to the
 * process, so two counters alive at once would share prefix and counts, and the end of either
 * would stop both.
 */
#include "StatCounter.h"

#include <QFile>

#include <algorithm>
#include <atomic>
#include <cstring>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::atomic<pid_t> g_counting{0};
std::atomic<int> g_onCountingThread{0};
std::atomic<int> g_onOtherThreads{0};
// Written before counting starts, read while it lasts.
char g_folder[4096];
// Doubles as the switch: zero means that nothing is counted, which is also what an empty folder
// name gives.
std::atomic<size_t> g_folderLength{0};

void count(const char *path)
{
    const size_t length = g_folderLength.load();
    // The match is on plain bytes: for the folder /tmp/a, both /tmp/a/x and /tmp/ab count, while
    // the relative path x does not, whatever directory descriptor came with it.
    if (length == 0 || !path || std::strncmp(path, g_folder, length) != 0)
        return;
    if (gettid() == g_counting.load())
        ++g_onCountingThread;
    else
        ++g_onOtherThreads;
}

/// The C library's function of that name.
template<typename Function>
Function next(const char *name)
{
    // RTLD_NEXT searches only the objects after this one; a default lookup could find the wrapper
    // itself and recurse without end.
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

} // namespace

#define STAT_COUNTER_EXPORT extern "C" __attribute__((visibility("default")))

STAT_COUNTER_EXPORT int stat(const char *path, struct stat *status) noexcept
{
    // The lookup runs once, on the first call; later calls reuse the pointer.
    static const auto real = next<int (*)(const char *, struct stat *)>("stat");
    count(path);
    return real(path, status);
}

STAT_COUNTER_EXPORT int stat64(const char *path, struct stat64 *status) noexcept
{
    static const auto real = next<int (*)(const char *, struct stat64 *)>("stat64");
    count(path);
    return real(path, status);
}

STAT_COUNTER_EXPORT int lstat(const char *path, struct stat *status) noexcept
{
    static const auto real = next<int (*)(const char *, struct stat *)>("lstat");
    count(path);
    return real(path, status);
}

STAT_COUNTER_EXPORT int lstat64(const char *path, struct stat64 *status) noexcept
{
    static const auto real = next<int (*)(const char *, struct stat64 *)>("lstat64");
    count(path);
    return real(path, status);
}

STAT_COUNTER_EXPORT int fstatat(int folder, const char *path, struct stat *status, int flags) noexcept
{
    static const auto real = next<int (*)(int, const char *, struct stat *, int)>("fstatat");
    count(path);
    return real(folder, path, status, flags);
}

STAT_COUNTER_EXPORT int fstatat64(int folder, const char *path, struct stat64 *status, int flags) noexcept
{
    static const auto real = next<int (*)(int, const char *, struct stat64 *, int)>("fstatat64");
    count(path);
    return real(folder, path, status, flags);
}

STAT_COUNTER_EXPORT int statx(int folder, const char *path, int flags, unsigned int mask, struct statx *status) noexcept
{
    static const auto real = next<int (*)(int, const char *, int, unsigned int, struct statx *)>("statx");
    count(path);
    return real(folder, path, flags, mask, status);
}

// QFileInfo::exists() asks this way.
STAT_COUNTER_EXPORT int access(const char *path, int mode) noexcept
{
    static const auto real = next<int (*)(const char *, int)>("access");
    count(path);
    return real(path, mode);
}

STAT_COUNTER_EXPORT int faccessat(int folder, const char *path, int mode, int flags) noexcept
{
    static const auto real = next<int (*)(int, const char *, int, int)>("faccessat");
    count(path);
    return real(folder, path, mode, flags);
}

namespace tavorin::test {

StatCounter::StatCounter(const QString &folder)
{
    const QByteArray encoded = QFile::encodeName(folder);
    const size_t length = std::min(sizeof(g_folder) - 1, size_t(encoded.size()));
    std::memcpy(g_folder, encoded.constData(), length);
    g_folder[length] = '\0';
    g_onCountingThread = 0;
    g_onOtherThreads = 0;
    g_counting = gettid();
    // Stored last, because a nonzero length lets other threads use the folder, the counts and the
    // thread id set above.
    g_folderLength = length;
}

StatCounter::~StatCounter()
{
    g_folderLength = 0;
}

int StatCounter::onThisThread() const
{
    return g_onCountingThread;
}

int StatCounter::onOtherThreads() const
{
    return g_onOtherThreads;
}

} // namespace tavorin::test
