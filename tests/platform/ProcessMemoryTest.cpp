#include <support/Test.h>

#include <tavorin/platform/ProcessMemory.h>

#include <QProcess>
#include <QScopeGuard>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace tavorin::test;
using namespace tavorin::platform;

namespace {

constexpr quint64 kMiB = 1024 * 1024;
constexpr quint64 kTouched = 64 * kMiB;
// What the test's own allocations and the loader may add meanwhile.
constexpr quint64 kNoise = 8 * kMiB;
// ThreadSanitizer keeps shadow pages of its own, private memory too, for what the program touches: then only the lower
// bounds of private memory hold.
#ifdef __SANITIZE_THREAD__
constexpr bool kTouchesAreShadowed = true;
#else
constexpr bool kTouchesAreShadowed = false;
#endif

ProcessMemory ownMemory()
{
    const std::optional<ProcessMemory> memory = processMemory(getpid());
    EXPECT_TRUE(memory);
    return memory.value_or(ProcessMemory());
}

/// A mapping of `size` bytes that ends with the scope.
struct Mapping
{
    Mapping(std::size_t size, int protection, int flags, int file = -1)
        : size(size)
        , address(mmap(nullptr, size, protection, flags, file, 0))
    {
        EXPECT_NE(address, MAP_FAILED) << std::strerror(errno);
    }
    ~Mapping() { munmap(address, size); }

    /// Reads or writes a byte of every page.
    void touch(bool write)
    {
        volatile char *bytes = static_cast<char *>(address);
        const long page = sysconf(_SC_PAGESIZE);
        for (std::size_t offset = 0; offset < size; offset += page) {
            if (write)
                bytes[offset] = 1;
            else
                (void)bytes[offset];
        }
    }

    std::size_t size;
    void *address;
};

} // namespace

TEST(ProcessMemory, CountsTouchedPrivateMemoryButNeitherReservedNorFileBacked)
{
    const ProcessMemory before = ownMemory();
    EXPECT_GT(before.workingSet, 0u);
    EXPECT_GT(before.pageFileUsage, 0u);

    Mapping reserved(1024 * kMiB, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE);
    const QByteArray content(kTouched, 'x');
    const int file = open(qPrintable(writeFile(scratchPath("mapped"), content)), O_RDONLY | O_CLOEXEC);
    const auto closeFile = qScopeGuard([&] { close(file); });
    Mapping fileBacked(kTouched, PROT_READ, MAP_SHARED, file);
    fileBacked.touch(false);
    const ProcessMemory mappedFile = ownMemory();
    EXPECT_GE(mappedFile.workingSet, before.workingSet + kTouched - kNoise);
    // The file's copy in `content` is private memory, the mapping is not.
    if (!kTouchesAreShadowed) {
        EXPECT_LE(mappedFile.pageFileUsage, before.pageFileUsage + kTouched + kNoise);
    }

    Mapping anonymous(kTouched, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS);
    anonymous.touch(true);
    const ProcessMemory touched = ownMemory();
    EXPECT_GE(touched.workingSet, mappedFile.workingSet + kTouched - kNoise);
    EXPECT_GE(touched.pageFileUsage, mappedFile.pageFileUsage + kTouched - kNoise);
    if (!kTouchesAreShadowed) {
        EXPECT_LE(touched.pageFileUsage, mappedFile.pageFileUsage + kTouched + kNoise);
    }
}

TEST(ProcessMemory, ReportsWhyAProcessCannotBeRead)
{
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    siginfo_t ignored;
    ASSERT_EQ(waitid(P_PID, child, &ignored, WEXITED | WNOWAIT), 0);
    // A zombie has given back its memory.
    const std::optional<ProcessMemory> zombie = processMemory(child);
    ASSERT_TRUE(zombie);
    EXPECT_EQ(zombie->workingSet, 0u);
    EXPECT_EQ(zombie->pageFileUsage, 0u);
    waitpid(child, nullptr, 0);

    for (const ProcessId pid : {ProcessId(child), ProcessId(0), ProcessId(-1), (ProcessId(1) << 32) + getpid()}) {
        int error = 0;
        EXPECT_FALSE(processMemory(pid, &error)) << pid;
        EXPECT_THAT(error, testing::AnyOf(ENOENT, ESRCH)) << pid;
        EXPECT_FALSE(processMemory(pid)) << pid;
    }
}

TEST(ProcessMemory, GivesTheSystemsLoadAsFreeDoes)
{
    QProcess free;
    free.start("free", {"--bytes"});
    ASSERT_TRUE(free.waitForFinished());
    const std::optional<int> load = systemMemoryLoad();
    // "Mem:  total used free shared buff/cache available"
    const QStringList memory =
        QString::fromLatin1(free.readAllStandardOutput()).split('\n').value(1).simplified().split(' ');
    ASSERT_EQ(memory.size(), 7) << memory.join(' ');
    const double total = memory[1].toDouble();
    const double available = memory[6].toDouble();

    ASSERT_TRUE(load);
    constexpr int kChangeMeanwhile = 2;
    EXPECT_NEAR(*load, 100 * (1 - available / total), kChangeMeanwhile);
}

TEST(ProcessMemory, MapsThreadsToTheirProcess)
{
    std::atomic<pid_t> threadId = 0;
    std::atomic<bool> done = false;
    std::thread thread([&] {
        threadId = pid_t(syscall(SYS_gettid));
        while (!done)
            std::this_thread::yield();
    });
    while (!threadId)
        std::this_thread::yield();
    const auto stop = qScopeGuard([&] {
        done = true;
        thread.join();
    });

    EXPECT_EQ(mainThreadOfProcess(getpid()), getpid());
    EXPECT_EQ(processOfThread(getpid()), getpid());
    EXPECT_EQ(processOfThread(threadId), getpid());
    EXPECT_EQ(mainThreadOfProcess(threadId), 0);

    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    siginfo_t ignored;
    ASSERT_EQ(waitid(P_PID, child, &ignored, WEXITED | WNOWAIT), 0);
    for (const ProcessId id : {ProcessId(child), ProcessId(0), ProcessId(-1), (ProcessId(1) << 32) + getpid()}) {
        EXPECT_EQ(mainThreadOfProcess(id), 0) << id;
        EXPECT_EQ(processOfThread(id), 0) << id;
    }
    waitpid(child, nullptr, 0);
}
