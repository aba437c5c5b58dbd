#include <support/Benchmark.h>
#include <support/BuildPaths.h>
#include <support/ChildProcess.h>
#include <support/Memory.h>
#include <support/Sandbox.h>
#include <support/TestFiles.h>

#include <tavorin/runtime/crypto/KSignature.h>

#include <QFile>

using namespace tavorin::bench;
using namespace tavorin::test;

namespace {

constexpr int kMegabyte = 1000 * 1000;
constexpr int kMegabytes = 100;

struct SignedFile
{
    QString path = scratchPath("package");
    QString publicKey;
};

const SignedFile &signedFile()
{
    static const SignedFile made = [] {
        SignedFile result;
        QString privateKey;
        QFile file(result.path);
        const QByteArray piece = randomBytes(kMegabyte);
        bool written = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
        for (int count = 0; written && count < kMegabytes; ++count)
            written = file.write(piece) == piece.size();
        if (!written || !KSignature::genKey(privateKey, result.publicKey)
            || !KSignature::signFile(result.path, privateKey))
            qFatal("Cannot make the signed file");
        return result;
    }();
    return made;
}

void ours(benchmark::State &state)
{
    const SignedFile &file = signedFile();
    for ([[maybe_unused]] const auto iteration : state) {
        if (!KSignature::verifyFile(file.path, file.publicKey))
            state.SkipWithError("the file does not verify");
    }
    // Measured as md5sum's is: the whole peak of a process that only verifies, with the libraries that it loads.
    state.counters[kMemory] = peakMiBOf({buildPath("benchmarks/verify_file_host"), file.path, file.publicKey});
}

void peer(benchmark::State &state)
{
    const SignedFile &file = signedFile();
    for ([[maybe_unused]] const auto iteration : state) {
        if (run("md5sum", {file.path}).exitCode != 0)
            state.SkipWithError("md5sum failed");
    }
    state.counters[kMemory] = peakMiBOf({"md5sum", file.path});
}

} // namespace

TAVORIN_COMPARE("verify-file", ours, peer);
