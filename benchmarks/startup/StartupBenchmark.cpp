#include <support/Benchmark.h>
#include <support/BuildPaths.h>
#include <support/ChildProcess.h>
#include <support/Sandbox.h>

#include <QRegularExpression>

using namespace tavorin::test;

namespace {

double peakMebibytes(const QByteArray &status)
{
    constexpr double kKibibytesPerMebibyte = 1024;
    const QRegularExpression peak(R"(VmHWM:\s*(\d+) kB)");
    return peak.match(QString::fromLatin1(status)).captured(1).toDouble() / kKibibytesPerMebibyte;
}

void startAndQuit(benchmark::State &state, const QString &host, const QStringList &arguments = {})
{
    const QString program = buildPath("benchmarks/startup/" + host);
    ProcessResult result;
    for (auto _ : state) {
        result = run(program, arguments);
        if (result.exitCode != EXIT_SUCCESS) {
            state.SkipWithError("The host failed");
            return;
        }
    }
    state.counters[tavorin::bench::kMemory] = peakMebibytes(result.output);
}

void coreApplication(benchmark::State &state)
{
    startAndQuit(state, "startup_host");
}

void bareApplication(benchmark::State &state)
{
    startAndQuit(state, "startup_bare_host");
}

/// Both until their first window has painted.
void fullStart(benchmark::State &state)
{
    startAndQuit(state, "full_start_host");
}

void bareFullStart(benchmark::State &state)
{
    startAndQuit(state, "full_start_bare_host", {installationPath("mui")});
}

} // namespace

TAVORIN_COMPARE("startup", coreApplication, bareApplication);
TAVORIN_COMPARE("full-start", fullStart, bareFullStart);
