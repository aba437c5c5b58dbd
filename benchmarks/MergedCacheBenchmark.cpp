#include <support/Benchmark.h>
#include <support/Sandbox.h>
#include <support/TestFiles.h>

#include <tavorin/runtime/Identity.h>
#include <tavorin/runtime/cache/KCacheFileManager.h>

#include <QCoreApplication>
#include <QFile>

using namespace tavorin::test;

namespace {

constexpr int kFileCount = 500;
constexpr int kSmallestFile = 100;
constexpr int kSizeStep = 8;

/// Writes files of 100 bytes to 4 KiB, and has a first start merge them.
QStringList makeResources()
{
    QStringList paths;
    for (int i = 0; i < kFileCount; ++i) {
        paths << writeFile(installationPath(QStringLiteral("ui/dialog%1.kui").arg(i)),
                           randomBytes(kSmallestFile + i * kSizeStep, i));
    }

    int argumentCount = 0;
    QCoreApplication application(argumentCount, nullptr);
    QCoreApplication::setApplicationName("qpx");
    zrt::init("Fennick", "Office", "6.0", "qpx");
    KCacheFileManager manager;
    for (const QString &path : std::as_const(paths))
        manager.getFileContent(path);
    QMetaObject::invokeMethod(&application, &QCoreApplication::quit, Qt::QueuedConnection);
    QCoreApplication::exec();
    return paths;
}

const QStringList &resources()
{
    static const QStringList paths = makeResources();
    return paths;
}

void readFromCache(benchmark::State &state)
{
    const QStringList &paths = resources();
    for (auto _ : state) {
        KCacheFileManager manager;
        for (const QString &path : paths) {
            if (manager.getFileContent(path).isEmpty())
                state.SkipWithError("A file was not read");
        }
    }
}

void readEachFile(benchmark::State &state)
{
    const QStringList &paths = resources();
    for (auto _ : state) {
        for (const QString &path : paths) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly) || file.readAll().isEmpty())
                state.SkipWithError("A file was not read");
        }
    }
}

} // namespace

TAVORIN_COMPARE("merged-cache", readFromCache, readEachFile);
