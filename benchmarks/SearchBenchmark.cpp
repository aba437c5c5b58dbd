#include <support/Benchmark.h>
#include <support/ChildProcess.h>
#include <support/TestApplication.h>

#include <tavorin/filedialog/controls/ControlId.h>
#include <tavorin/filedialog/search/IKSearchEngine.h>
#include <tavorin/filedialog/search/KDrawSearchListCtrl_p.h>

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QWidget>

#include <iterator>
#include <memory>

using namespace tavorin::test;

namespace {

/// 100,000 files: 1,000 folders three deep, of 100 files each.
constexpr int kBranching = 10;
constexpr int kFilesPerFolder = 100;
const QStringList kWords{"report", "notes",  "summary", "invoice", "draft",    "minutes",  "letter",
                         "plan",   "budget", "photo",   "scan",    "agenda",   "contract", "memo",
                         "review", "slides", "thesis",  "receipt", "schedule", "proposal"};
const QStringList kSuffixes{"docx", "xlsx", "pptx", "pdf", "txt", "png", "jpg", "csv"};
/// One word of kWords, and so one file in twenty: 5,000 results, in all cases of letters.
constexpr char kText[] = "BuDgEt";
/// The result list's place, as large as in a dialog of the smallest size.
constexpr QRect kListRect(0, 0, 760, 420);
/// The list's columns, as the dialog's search page makes them.
constexpr struct
{
    const char *title;
    int width;
} kColumns[] = {{"Name", 200}, {"Path", 300}, {"Type", 100}, {"Size", 100}, {"Last Modify Time", 200}};

QString caseVariant(const QString &word, int i)
{
    switch (i % 3) {
    case 0:
        return word;
    case 1:
        return word.toUpper();
    default:
        return word.left(1).toUpper() + word.mid(1);
    }
}

/// The files under the home folder, made once per run; answers how many the search finds.
int homeTree()
{
    static const int expected = [] {
        int matching = 0;
        int serial = 0;
        const QString home = QDir::homePath();
        for (int a = 0; a < kBranching; ++a) {
            for (int b = 0; b < kBranching; ++b) {
                for (int c = 0; c < kBranching; ++c) {
                    const QString folder = QString("%1/Documents/%2/%3/%4")
                                               .arg(home, QString::number(a), QString::number(b), QString::number(c));
                    QDir().mkpath(folder);
                    for (int i = 0; i < kFilesPerFolder; ++i, ++serial) {
                        const QString &word = kWords[serial % kWords.size()];
                        matching += word.contains(QLatin1String(kText), Qt::CaseInsensitive);
                        QFile file(QString("%1/%2 %3.%4")
                                       .arg(folder, caseVariant(word, serial / kWords.size()), QString::number(serial),
                                            kSuffixes[serial % kSuffixes.size()]));
                        if (!file.open(QIODevice::WriteOnly))
                            return -1;
                    }
                }
            }
        }
        return matching;
    }();
    return expected;
}

/// Ours: the search component as the file dialog drives it, from asking the application for it until all results
/// are in the dialog's result list, shown.
void ours(benchmark::State &state)
{
    TestApplication application;
    const int expected = homeTree();
    QWidget page;
    page.resize(kListRect.size());
    auto *list = new KDrawSearchListCtrl;
    list->setup(1.0);
    if (!list->create(tavorin::filedialog::SearchResultList, kListRect, &page, false)) {
        state.SkipWithError("The result list cannot be made here");
        return;
    }
    for (int column = 0; column < int(std::size(kColumns)); ++column)
        list->insertColumn(column, QString::fromLatin1(kColumns[column].title), kColumns[column].width);
    list->show();
    page.show();
    for (auto _ : state) {
        list->clearResults();
        QObject owner;
        IKSearchEngine *engine = application.createSearchEngine(&owner);
        if (!engine) {
            state.SkipWithError("There is no search component");
            return;
        }
        QEventLoop loop;
        QObject::connect(engine, &IKSearchEngine::initialized, engine, [engine] {
            engine->setSearchType("QPXOFFICE FILE", 0);
            engine->search(QLatin1String(kText));
        });
        QObject::connect(engine, &IKSearchEngine::searchDataChanged, engine, [engine] { engine->queryFilesCount(); });
        QObject::connect(engine, &IKSearchEngine::sigFilesCount, engine,
                         [engine](int count) { engine->queryFileResults(0, count); });
        int delivered = 0;
        QObject::connect(engine, &IKSearchEngine::sigFileResults, engine, [&](const QVector<KSearchResult> &results) {
            list->setResults(results);
            delivered = list->resultCount();
            if (delivered >= expected)
                loop.quit();
        });
        engine->initialize();
        loop.exec();
        if (delivered != expected) {
            state.SkipWithError("The search found other files");
            return;
        }
    }
}

/// The peer: find, started for the same search, until its output has been read.
void peer(benchmark::State &state)
{
    const int expected = homeTree();
    const QStringList arguments{QDir::homePath(), "-iname", QString("*%1*").arg(QLatin1String(kText))};
    for (auto _ : state) {
        const ProcessResult found = run("find", arguments);
        if (found.exitCode != 0 || found.output.count('\n') != expected) {
            state.SkipWithError("find found other files");
            return;
        }
    }
}

} // namespace

TAVORIN_COMPARE("search", ours, peer);
