#include <support/Benchmark.h>
#include <support/Sandbox.h>
#include <support/TestApplication.h>
#include <support/TestFiles.h>

#include <tavorin/filedialog/folder/KFolderModel.h>
#include <tavorin/filedialog/folder/KFolderView.h>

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

/// An open dialog, and whether it lists the whole folder yet; empty when that cannot be told.
struct OpenDialog
{
    std::unique_ptr<QDialog> dialog;
    std::function<bool()> listed;
};

/// Ours: the folder view in a frameless dialog, until the whole file dialog opens here. Swap this function then.
OpenDialog openOurs(const QString &folder)
{
    auto dialog = std::make_unique<QDialog>(nullptr, Qt::FramelessWindowHint);
    auto *view = new KFolderView(dialog.get());
    (new QVBoxLayout(dialog.get()))->addWidget(view);
    dialog->resize(kWidth, kHeight);
    view->browseTo(Location::folder(folder));
    dialog->show();
    const KFolderModel *model = view->model();
    if (!model)
        return {std::move(dialog), {}};
    return {std::move(dialog), [model] { return !model->isLoading() && model->rowCount() == kFileCount; }};
}

/// The peer: Qt's own dialog, not the desktop's.
OpenDialog openQt(const QString &folder)
{
    auto dialog = std::make_unique<QFileDialog>(nullptr, QStringLiteral("Open"), folder);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->resize(kWidth, kHeight);
    dialog->show();
    const QFileSystemModel *model = dialog->findChild<QFileSystemModel *>();
    return {std::move(dialog), [model, folder] { return model->rowCount(model->index(folder)) == kFileCount; }};
}

struct Measurement
{
    /// From the call until the whole folder is listed.
    double openSeconds = 0;
    /// The longest time meanwhile in which the GUI thread handled no timer.
    double stallSeconds = 0;
};

std::optional<Measurement> measure(const std::function<OpenDialog(const QString &)> &open)
{
    const QString &folder = folderOfFiles();
    QElapsedTimer clock;
    clock.start();
    OpenDialog opened = open(folder);
    if (!opened.listed)
        return std::nullopt;
    qint64 last = clock.nsecsElapsed();
    qint64 longest = last;
    qint64 listedAt = 0;

    QEventLoop loop;
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    probe.setInterval(kProbeIntervalMs);
    QObject::connect(&probe, &QTimer::timeout, &loop, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
        if (opened.listed()) {
            listedAt = now;
            loop.quit();
        }
    });
    probe.start();
    loop.exec();
    return Measurement{double(listedAt) / kNanosecondsPerSecond, double(longest) / kNanosecondsPerSecond};
}

void run(benchmark::State &state, const std::function<OpenDialog(const QString &)> &open, double Measurement::*field)
{
    const TestApplication application;
    folderOfFiles();
    for (auto _ : state) {
        const std::optional<Measurement> measured = measure(open);
        if (!measured) {
            state.SkipWithError("The dialog does not show its folder's entries");
            return;
        }
        state.SetIterationTime(*measured.*field);
    }
}

void openOfOurs(benchmark::State &state)
{
    run(state, openOurs, &Measurement::openSeconds);
}

void openOfQt(benchmark::State &state)
{
    run(state, openQt, &Measurement::openSeconds);
}

void stallOfOurs(benchmark::State &state)
{
    run(state, openOurs, &Measurement::stallSeconds);
}

void stallOfQt(benchmark::State &state)
{
    run(state, openQt, &Measurement::stallSeconds);
}

} // namespace

// Manual times: a dialog's teardown is no part of opening it, and a stall is a span, not the iteration's time.
BENCHMARK(openOfOurs)->Name("dialog-open/ours")->UseManualTime();
BENCHMARK(openOfQt)->Name("dialog-open/peer")->UseManualTime();
BENCHMARK(stallOfOurs)->Name("dialog-stall/ours")->UseManualTime();
BENCHMARK(stallOfQt)->Name("dialog-stall/peer")->UseManualTime();
