/*
 * Times unpacking 7z archives with K7z::extractSync() against a bsdtar process, for large system
 * libraries and for 10,000 small text files. An archive is built on first use and then shared by
 * both sides, so they unpack the same bytes. measure() takes the extractor as a function pointer
 * and leaves clearing the destination out of the timing. The large case also reports memory in
 * MiB.
 */
#include <pluginpkg/7z/ArchiveBuilder.h>
#include <support/Benchmark.h>
#include <support/ChildProcess.h>
#include <support/Sandbox.h>
#include <support/SystemLibraries.h>
#include <support/TestFiles.h>

#include <tavorin/platform/Files.h>
#include <tavorin/pluginpkg/7z/K7z.h>

#include <QDir>

#include <fstream>
#include <string>

using namespace tavorin;
using namespace tavorin::test;

namespace {

constexpr double kMebibyte = 1 << 20;
constexpr double kMemoryAllowance = 32; ///< In MiB, beside the one decoded block.

struct Package
{
    QString path;
    // Unpacked size of all files in bytes; the memory budget counts the archive as one block of
    // this size.
    qint64 blockSize = 0;
};

Package makePackage(const QString &name, const FileTree &files)
{
    const QString folder = scratchPath(name);
    writeTree(folder + "/files", files);
    Package package{writeFile(folder + ".7z", packWithBsdtar(folder, {"files"}, "lzma2"))};
    for (const QByteArray &content : files)
        package.blockSize += content.size();
    // The archive lies beside this folder, not in it, so it survives.
    platform::removeTree(folder);
    return package;
}

const Package &libraries()
{
    constexpr qint64 kTotalSize = 60'000'000;
    static const Package package = makePackage("libraries", bench::systemLibraries(kTotalSize));
    return package;
}

const Package &smallFiles()
{
    constexpr int kFileCount = 10'000;
    constexpr int kFilesPerFolder = 100;
    constexpr int kRandomSize = 200;

    static const Package package = [] {
        FileTree files;
        // File 250 becomes "2/250.txt". Its 200 bytes turn into 599 characters: 400 hex digits and
        // 199 spaces between the pairs.
        for (int i = 0; i < kFileCount; ++i)
            files.insert(QString::asprintf("%d/%d.txt", i / kFilesPerFolder, i),
                         randomBytes(kRandomSize, i).toHex(' '));
        return makePackage("small", files);
    }();
    return package;
}

/// A line of /proc/self/status, in MiB.
double memoryStatus(const std::string &field)
{
    constexpr double kKibibyte = 1 << 10;
    std::ifstream status("/proc/self/status");
    // Skips word by word to the label, which must include its colon. The number after it is in
    // KiB, so 51200 gives 50. If the label is not found, the read after the loop fails as well and
    // the result is 0.
    for (std::string word; status >> word && word != field;) {
    }
    double kibibytes = 0;
    status >> kibibytes;
    return kibibytes * kKibibyte / kMebibyte;
}

void measure(benchmark::State &state, const Package &package, bool (*extract)(const QString &, const QString &))
{
    const QString destination = scratchPath("out");
    for (auto _ : state) {
        // Removing the previous output is not timed, yet every extraction starts with an empty
        // folder.
        state.PauseTiming();
        platform::removeTree(destination);
        QDir().mkpath(destination);
        state.ResumeTiming();
        if (!extract(package.path, destination))
            return state.SkipWithError("The extraction failed");
    }
}

// Neither side reads the files back, and both check each entry's CRC.
bool extractWithK7z(const QString &archive, const QString &destination)
{
    return K7z::extractSync(archive, destination, "/", false, nullptr, nullptr, nullptr);
}

// The time includes starting the process.
bool extractWithBsdtar(const QString &archive, const QString &destination)
{
    // Like us, it is to restore no owners and no times.
    return run("bsdtar", {"-x", "--no-same-owner", "--modification-time", "-f", archive, "-C", destination}).exitCode
        == 0;
}

void oursLarge(benchmark::State &state)
{
    constexpr char kResetPeak[] = "5";
    const Package &package = libraries();
    // Sets the peak, VmHWM, back to the present size. The archive must exist by now, or the memory
    // used to build it would count. The temporary stream is closed at the end of the statement, so
    // the reset takes effect before the next line reads.
    std::ofstream("/proc/self/clear_refs") << kResetPeak;
    const double before = memoryStatus("VmRSS:");
    measure(state, package, extractWithK7z);
    // Growth from the size before to the peak during extraction, not the process's whole size.
    state.counters[bench::kMemory] = memoryStatus("VmHWM:") - before;
}

// Its memory figure is computed, not measured: a block of 60,000,000 bytes would give about 57.2 +
// 32 = 89.2 MiB.
void peerLarge(benchmark::State &state)
{
    measure(state, libraries(), extractWithBsdtar);
    // The peer streams, while we hold a whole block by design: the memory row compares us with our budget instead.
    state.counters[bench::kMemory] = double(libraries().blockSize) / kMebibyte + kMemoryAllowance;
}

void oursSmall(benchmark::State &state)
{
    measure(state, smallFiles(), extractWithK7z);
}

void peerSmall(benchmark::State &state)
{
    measure(state, smallFiles(), extractWithBsdtar);
}

} // namespace

TAVORIN_COMPARE("extract", oursLarge, peerLarge);
TAVORIN_COMPARE("extract-small", oursSmall, peerSmall);
