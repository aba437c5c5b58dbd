#include <support/Benchmark.h>
#include <support/Sandbox.h>

#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>

namespace {

struct Pair
{
    double ours = INFINITY;
    double peer = INFINITY;
};

QString formatTime(double seconds)
{
    constexpr double kStep = 1000;
    for (const char *unit : {"s", "ms", "us"}) {
        if (seconds >= 1)
            return QString::asprintf("%.2f %s", seconds, unit);
        seconds *= kStep;
    }
    return QString::asprintf("%.2f ns", seconds);
}

QString formatMemory(double mebibytes)
{
    return QString::asprintf("%.1f MiB", mebibytes);
}

void printRow(const std::string &name, Pair pair, QString (*format)(double))
{
    std::printf("%-28s %12s %12s %7.2f\n", name.c_str(), qPrintable(format(pair.ours)), qPrintable(format(pair.peer)),
                pair.ours / pair.peer);
}

class RatioReporter : public benchmark::BenchmarkReporter
{
public:
    [[nodiscard]] bool failed() const { return m_failed; }

    bool ReportContext(const Context &) override { return true; }

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.error_occurred) {
                std::fprintf(stderr, "%s: %s\n", run.run_name.function_name.c_str(), run.error_message.c_str());
                m_failed = true;
            } else if (run.run_type == Run::RT_Iteration) {
                record(run);
            }
        }
    }

    void Finalize() override
    {
        for (const auto &[name, times] : m_times) {
            printRow(name, times, formatTime);
            if (m_memory.contains(name))
                printRow(name + " (memory)", m_memory[name], formatMemory);
        }
    }

private:
    void record(const Run &run)
    {
        const std::string &fullName = run.run_name.function_name;
        const std::string name = fullName.substr(0, fullName.find('/'));
        const auto side = fullName.ends_with("/ours") ? &Pair::ours : &Pair::peer;
        const auto keepLeast = [side](Pair &pair, double value) { pair.*side = std::min(pair.*side, value); };

        keepLeast(m_times[name], run.real_accumulated_time / static_cast<double>(run.iterations));
        if (const auto memory = run.counters.find(tavorin::bench::kMemory); memory != run.counters.end())
            keepLeast(m_memory[name], memory->second);
    }

    std::map<std::string, Pair> m_times;
    std::map<std::string, Pair> m_memory;
    bool m_failed = false;
};

int runBenchmarks(char *program, const QString &name)
{
    char repetitions[] = "--benchmark_repetitions=5";
    char interleaving[] = "--benchmark_enable_random_interleaving=true";
    char *options[] = {program, repetitions, interleaving, nullptr};
    int optionCount = std::size(options) - 1;
    benchmark::Initialize(&optionCount, options);

    RatioReporter reporter;
    std::ostringstream notices; // That the name belongs to another program is no news.
    reporter.SetErrorStream(&notices);
    benchmark::RunSpecifiedBenchmarks(&reporter, name.isEmpty() ? "." : '^' + name.toStdString() + '/');
    return reporter.failed() ? EXIT_FAILURE : EXIT_SUCCESS;
}

} // namespace

int main(int argc, char **argv)
{
    return tavorin::test::runInSandbox(
        argv, [&] { return runBenchmarks(argv[0], argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString()); });
}
