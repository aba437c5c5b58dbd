/*
 * Compares drawing 200 SVG icons through KResourceLoader and its cache with rendering each file
 * anew by QSvgRenderer. The drawing happens in child processes: measure() starts one per iteration
 * by its role's name, the role prints the nanoseconds it needed, and measure() reports them as the
 * iteration's time. The files and the cache must be ready before the first timed child, which
 * call_once() ensures.
 */
#include <support/Benchmark.h>
#include <support/ChildProcess.h>
#include <support/Sandbox.h>
#include <support/TestApplication.h>
#include <support/TestFiles.h>

#include <tavorin/skin/resources/KResourceLoader_p.h>

#include <QDir>
#include <QElapsedTimer>
#include <QPainter>
#include <QSvgRenderer>

#include <chrono>
#include <functional>
#include <mutex>

using namespace tavorin::test;

namespace {

constexpr int kIconCount = 200;
constexpr QSize kSize(24, 24);
// An iteration costs a whole process, so their number is fixed instead of left to the benchmark
// library.
constexpr int kProcessesPerRun = 3;

/// A page with a badge, about as involved as an icon of a tool bar.
constexpr char kDrawing[] = R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">
  <g fill-rule="evenodd">
    <path class="skinbase" fill="#424242" d="M6 2h8l6 6v4h-1.5V9H13V3.5H6a.5.5 0 0 0-.5.5v16a.5.5 0 0 0 .5.5h6V22H6
        a2 2 0 0 1-2-2V4a2 2 0 0 1 2-2zm8.5 2.6v2.9h2.9z"/>
    <rect class="skinbase" fill="#424242" x="8" y="11" width="6.%1" height="1.5" rx=".75"/>
    <rect class="skinbase" fill="#424242" x="8" y="14.5" width="4" height="1.5" rx=".75"/>
    <path class="skintheme" fill="#417ff9" d="M18 13a5 5 0 1 1 0 10 5 5 0 0 1 0-10zm.7 2.2h-1.4v2.1h-2.1v1.4h2.1v2.1h1.4
        v-2.1h2.1v-1.4h-2.1z"/>
  </g>
</svg>)";

QString fileOf(const QString &folder, int index)
{
    return scratchPath(folder + u'/' + QString::number(index) + ".svg");
}

// Prints nothing when an icon fails. The parent then reads an empty output, which toLongLong()
// turns into 0, its sign of failure.
void sayTimeOf(const std::function<bool(int index)> &drawIcon)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kIconCount; ++i) {
        if (!drawIcon(i))
            return;
    }
    say(QString::number(timer.nsecsElapsed()));
}

/// Has a first process fill the cache, and takes its files away so that ours cannot be measured without the cache.
void prepare()
{
    // The index goes into the drawing as part of a width, 7 as "6.7" and 150 as "6.150", so no two
    // icons in a folder have the same content.
    for (int i = 0; i < kIconCount; ++i) {
        for (const QString &folder : QStringList{"ours", "peer"})
            writeFile(fileOf(folder, i), QString::fromLatin1(kDrawing).arg(i).toUtf8());
    }
    runRole("drawThroughLoader");
    // The peer's folder stays, as its role reads the files in every run.
    QDir(scratchPath("ours")).removeRecursively();
}

void measure(benchmark::State &state, const char *role)
{
    // One flag for both benchmarks, so whichever runs first prepares the files for both.
    static std::once_flag prepared;
    std::call_once(prepared, &prepare);
    for (auto _ : state) {
        const std::chrono::nanoseconds time(runRole(role).output.trimmed().toLongLong());
        if (time.count() == 0)
            state.SkipWithError("An icon was not drawn");
        state.SetIterationTime(std::chrono::duration<double>(time).count());
    }
}

} // namespace

TAVORIN_TEST_ROLE(drawThroughLoader)
{
    const TestApplication app;
    KResourceLoader loader;
    loader.setupIconLoader({{scratchPath("ours"), "svg"}}, false);
    loader.updateIconCachePaths({});
    // A QIcon may put off its drawing until a pixmap is requested, so each icon is asked for one
    // inside the timing.
    sayTimeOf(
        [&](int i) { return !loader.getIconBias(QString::number(i), Qt::white, Qt::red).pixmap(kSize).isNull(); });
    return 0;
}

TAVORIN_TEST_ROLE(drawEachFile)
{
    const TestApplication app;
    sayTimeOf([](int i) {
        QPixmap pixmap(kSize);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        QSvgRenderer renderer(fileOf("peer", i));
        renderer.render(&painter);
        // A missing or broken file leaves the renderer invalid, which ends the role without a
        // time.
        return renderer.isValid();
    });
    return 0;
}

// Each process times its own drawing, so that its start does not count.
BENCHMARK_CAPTURE(measure, ours, "drawThroughLoader")
    ->Name("icon-cached/ours")
    ->UseManualTime()
    ->Iterations(kProcessesPerRun);
BENCHMARK_CAPTURE(measure, peer, "drawEachFile")
    ->Name("icon-cached/peer")
    ->UseManualTime()
    ->Iterations(kProcessesPerRun);
