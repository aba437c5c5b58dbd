#include <support/Benchmark.h>
#include <support/Memory.h>
#include <support/Sandbox.h>
#include <support/SystemLibraries.h>
#include <support/TestApplication.h>
#include <support/plugins/Publisher.h>

#include <tavorin/platform/Files.h>
#include <tavorin/plugin/AddonsPaths.h>
#include <tavorin/plugin/KPlugin.h>

#include <QEventLoop>
#include <QThreadPool>

using namespace tavorin;
using namespace tavorin::test;

namespace {

constexpr qint64 kUnpackedSize = 100'000'000;
constexpr double kMebibyte = 1 << 20;
constexpr double kMemoryAllowance = 48; ///< In MiB, beside the one decoded block.

/// A running server with one large package.
struct Site
{
    Site()
    {
        const FileTree files = bench::systemLibraries(kUnpackedSize);
        for (const QByteArray &content : files)
            blockSize += content.size();
        writeTree(scratchPath("files"), files);
        // The lowest level, as packing would otherwise take longer than all measurements together.
        const QString archive = scratchPath("package.7z");
        run("bsdtar",
            {"-cf", archive, "--format=7zip", "--options=compression=lzma2,compression-level=1", "-C", scratchPath(),
             "files"});

        record.name = "large";
        record.version = "1.0.0.1";
        record.url = publisher.server().put("/large.7z", publisher.sign(readFile(archive)));
    }

    Publisher publisher;
    Attribute record;
    qint64 blockSize = 0;
};

Site &site()
{
    static Site theSite;
    return theSite;
}

void measure(benchmark::State &state, const QString &folder, const std::function<bool()> &install)
{
    for (auto _ : state) {
        state.PauseTiming();
        platform::removeTree(folder);
        QDir().mkpath(folder);
        run("sync", {"--file-system", folder});
        state.ResumeTiming();
        if (!install())
            return state.SkipWithError("The installation failed");
    }
}

void ours(benchmark::State &state)
{
    const Attribute &record = site().record;
    const TestApplication application;
    const bench::MemoryGrowth memory;
    measure(state, zrt::addonsRootPath(zrt::AddonsPool, false), [&] {
        QThreadPool pool;
        KPlugin plugin(record, &pool, /*allowFallback=*/false);
        QEventLoop loop;
        QObject::connect(&plugin, &KPlugin::loadSuccess, &loop, &QEventLoop::quit);
        QObject::connect(&plugin, &KPlugin::loadFailed, &loop, &QEventLoop::quit);
        plugin.load();
        loop.exec();
        return plugin.state() == KPlugin::Loaded;
    });
    state.counters[bench::kMemory] = memory.peakMiB();
}

void peer(benchmark::State &state)
{
    const QString folder = scratchPath("peer");
    const QString package = folder + "/download.7z";
    const QVector<QStringList> commands = {
        {"curl", "--silent", "--fail", "--noproxy", "*", "--output", package, site().record.url},
        {"md5sum", package},
        {"bsdtar", "-x", "--no-same-owner", "--modification-time", "-f", package, "-C", folder},
        {"sync", "--file-system", folder},
    };
    measure(state, folder, [&] {
        return std::all_of(commands.begin(), commands.end(), [](const QStringList &command) {
            return run(command.first(), command.mid(1)).exitCode == 0;
        });
    });
    // The peers stream, while we hold a whole block by design: the memory row compares us with our budget instead.
    state.counters[bench::kMemory] = double(site().blockSize) / kMebibyte + kMemoryAllowance;
}

} // namespace

TAVORIN_COMPARE("plugin-install", ours, peer);
