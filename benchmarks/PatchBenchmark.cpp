#include <support/Benchmark.h>
#include <support/ChildProcess.h>
#include <support/TestFiles.h>
#include <support/patch/BinaryPatchWriter.h>

#include <tavorin/pluginpkg/patch/BinaryPatch_p.h>

#include <QFile>

using namespace tavorin::test;

namespace {

constexpr int kFileSize = 30'000'000;
constexpr int kSectionSize = 100'000;
constexpr int kInsertionSize = 2'000;
constexpr int kAddressDistance = 199;

/// Like the next build of a program: code is inserted all over it, and addresses have moved.
QByteArray nextVersion(const QByteArray &oldFile)
{
    QByteArray newFile;
    for (int start = 0; start < oldFile.size(); start += kSectionSize)
        newFile += oldFile.mid(start, kSectionSize) + randomBytes(kInsertionSize, start + 1);
    for (int i = 0; i < newFile.size(); i += kAddressDistance)
        newFile[i] = static_cast<char>(newFile[i] + i / kSectionSize);
    return newFile;
}

void writeFilesOnce()
{
    if (QFile::exists("patch"))
        return;
    const QByteArray oldFile = randomBytes(kFileSize);
    const BinaryPatch patch = BinaryPatch::make(oldFile, nextVersion(oldFile));
    writeTree(".", {{"old", oldFile}, {"patch", patch.serialized()}});
    writeTree(".", {{"control.bz2", patch.control}, {"difference.bz2", patch.difference}, {"extra.bz2", patch.extra}});
}

void removeResults(benchmark::State &state)
{
    state.PauseTiming();
    for (const char *name : {"new", "control", "difference", "extra"})
        QFile::remove(QLatin1String(name));
    state.ResumeTiming();
}

void applyPatch(benchmark::State &state)
{
    writeFilesOnce();
    for (auto _ : state) {
        if (applyBinaryPatch("patch", "old", "new", [](auto &, unsigned) {}) != BinaryPatchResult::Applied)
            state.SkipWithError("The patch did not apply");
        removeResults(state);
    }
}

void decompressAndCopy(benchmark::State &state)
{
    writeFilesOnce();
    for (auto _ : state) {
        if (run("bzip2", {"-dk", "control.bz2", "difference.bz2", "extra.bz2"}).exitCode != 0
            || run("cp", {"old", "new"}).exitCode != 0)
            state.SkipWithError("The peer failed");
        removeResults(state);
    }
}

} // namespace

TAVORIN_COMPARE("patch-apply", applyPatch, decompressAndCopy);
