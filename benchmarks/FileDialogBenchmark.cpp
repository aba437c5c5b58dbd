#include <support/Benchmark.h>
#include <support/Sandbox.h>
#include <support/TestApplication.h>
#include <support/TestFiles.h>

#include <tavorin/filedialog/folder/KFolderModel.h>
#include <tavorin/filedialog/folder/KFolderView.h>
#include <tavorin/filedialog/frame/KFileDialogEx_p.h>
#include <tavorin/filedialog/frame/KFileDialogFrame_p.h>
#include <tavorin/filedialog/frame/KtvInputBox.h>

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <optional>

using namespace tavorin::test;
using tavorin::filedialog::Location;

namespace {

constexpr int kFileCount = 20000;
constexpr int kWidth = 930;
constexpr int kHeight = 630;
/// The probe of the GUI thread: a timer of this interval, whose largest gap is the longest block.
constexpr int kProbeIntervalMs = 1;
constexpr double kNanosecondsPerSecond = 1e9;
const QStringList kSuffixes{"docx", "xlsx", "pptx", "pdf", "txt", "png", "jpg", "zip", "csv", "md"};

const QString &folderOfFiles()
{
    static const QString folder = [] {
        const QString path = scratchPath("twenty-thousand");
        QDir().mkpath(path);
        for (int i = 0; i < kFileCount; ++i)
            writeFile(QString("%1/file %2.%3").arg(path, QString::number(i), kSuffixes[i % kSuffixes.size()]), "");
        return path;
    }();
    return folder;
}

struct Measurement
{
    /// From the call until the whole folder is listed.
    double openSeconds = 0;
    /// The longest time meanwhile in which the GUI thread handled no timer.
    double stallSeconds = 0;
};

/// Probes the GUI thread every kProbeIntervalMs from `clock`'s start until `listed` holds, inside whatever event
/// loop runs; `done` is called once then.
class Probe
{
public:
    Probe(const QElapsedTimer &clock, std::function<bool()> listed, std::function<void()> done)
        : m_clock(clock)
        , m_listed(std::move(listed))
        , m_done(std::move(done))
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(kProbeIntervalMs);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { check(); });
        m_timer.start();
    }

    [[nodiscard]] Measurement measurement() const
    {
        return {double(m_listedAt) / kNanosecondsPerSecond, double(m_longest) / kNanosecondsPerSecond};
    }
    [[nodiscard]] bool isListed() const { return m_listedAt > 0; }

private:
    void check()
    {
        const qint64 now = m_clock.nsecsElapsed();
        m_longest = std::max(m_longest, now - m_last);
        m_last = now;
        if (m_listedAt == 0 && m_listed()) {
            m_listedAt = now;
            m_timer.stop();
            m_done();
        }
    }

    const QElapsedTimer &m_clock;
    std::function<bool()> m_listed;
    std::function<void()> m_done;
    QTimer m_timer;
    qint64 m_last = 0;
    qint64 m_longest = 0;
    qint64 m_listedAt = 0;
};

/// Ours: the whole file dialog as a host opens it, from the call of showModal() until its folder view lists the
/// folder; then it is cancelled.
std::optional<Measurement> measureOurs()
{
    QMap<QString, QString> in{
        {"Title", "Open"}, {"InitialDir", folderOfFiles()}, {"Filter", "All Files|*.*"}, {"AppName", "qpx"}};
    QMap<QString, QString> out;
    KtvInputBox box;
    box.init(nullptr, nullptr, &in, &out);
    QElapsedTimer clock;
    clock.start();
    const auto listed = [] {
        const KFileDialogEx *dialog = KFileDialogEx::current();
        const KFileDialogFrame *frame = dialog ? dialog->frame() : nullptr;
        const KFolderView *view = frame ? frame->folderView() : nullptr;
        const KFolderModel *model = view ? view->model() : nullptr;
        return model && frame->isVisible() && !model->isLoading() && model->rowCount() == kFileCount;
    };
    Probe probe(clock, listed, [] { KFileDialogEx::current()->frame()->reject(); });
    box.showModal(nullptr, 1);
    return probe.isListed() ? std::optional(probe.measurement()) : std::nullopt;
}

/// The peer: Qt's own dialog, not the desktop's, from its construction until its model lists the folder.
std::optional<Measurement> measureQt()
{
    const QString &folder = folderOfFiles();
    QElapsedTimer clock;
    clock.start();
    QFileDialog dialog(nullptr, QStringLiteral("Open"), folder);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.resize(kWidth, kHeight);
    dialog.show();
    const QFileSystemModel *model = dialog.findChild<QFileSystemModel *>();
    QEventLoop loop;
    Probe probe(
        clock, [model, folder] { return model->rowCount(model->index(folder)) == kFileCount; },
        [&loop] { loop.quit(); });
    loop.exec();
    return probe.measurement();
}

void run(benchmark::State &state, const std::function<std::optional<Measurement>()> &measure,
         double Measurement::*field)
{
    const TestApplication application;
    folderOfFiles();
    for (auto _ : state) {
        const std::optional<Measurement> measured = measure();
        if (!measured) {
            state.SkipWithError("The dialog does not show its folder's entries");
            return;
        }
        state.SetIterationTime(*measured.*field);
    }
}

void openOfOurs(benchmark::State &state)
{
    run(state, measureOurs, &Measurement::openSeconds);
}

void openOfQt(benchmark::State &state)
{
    run(state, measureQt, &Measurement::openSeconds);
}

void stallOfOurs(benchmark::State &state)
{
    run(state, measureOurs, &Measurement::stallSeconds);
}

void stallOfQt(benchmark::State &state)
{
    run(state, measureQt, &Measurement::stallSeconds);
}

} // namespace

// Manual times: a dialog's teardown is no part of opening it, and a stall is a span, not the iteration's time.
BENCHMARK(openOfOurs)->Name("dialog-open/ours")->UseManualTime();
BENCHMARK(openOfQt)->Name("dialog-open/peer")->UseManualTime();
BENCHMARK(stallOfOurs)->Name("dialog-stall/ours")->UseManualTime();
BENCHMARK(stallOfQt)->Name("dialog-stall/peer")->UseManualTime();
