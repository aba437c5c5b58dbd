#include "../frame/DialogRun.h"
#include "SearchPageRun.h"

#include <support/Test.h>

#include <tavorin/filedialog/frame/KFileDialogEx_p.h>
#include <tavorin/filedialog/frame/KFileDialogFrame_p.h>
#include <tavorin/filedialog/search/KDrawSearchListCtrl_p.h>
#include <tavorin/filedialog/search/KSearchEngine_p.h>

#include <QDir>
#include <QSet>
#include <QTest>

using namespace tavorin::filedialog;
using namespace tavorin::test;

namespace {

constexpr int kFiles = 1000;

/// A thousand files in nested folders of the home folder, which the search component searches, half of them with "note"
/// in their names in one case or another.
QString writeFiles()
{
    const QString root = QDir::homePath() + QStringLiteral("/work");
    const char *const patterns[] = {"Note-%1.txt", "report-%1.TXT", "photo-%1.jpg", "old NOTE %1.txt"};
    for (int file = 0; file < kFiles; ++file) {
        const QString folder = QStringLiteral("%1/d%2/e%3").arg(root).arg(file % 10).arg(file % 7);
        const QString name = QString::fromUtf8(patterns[file % 4]).arg(file);
        writeFile(folder + u'/' + name, QByteArray::number(file));
    }
    return root;
}

/// What `find` finds in the home folder, as the oracle of a search by name: files whose names hold `part`, outside the
/// hidden folders, which the component passes over as a file manager does.
QSet<QString> findNamed(const QString &part)
{
    const ProcessResult found = run(QStringLiteral("find"),
                                    {QDir::homePath(), "-mindepth", "1", "-name", ".*", "-prune", "-o", "-type", "f",
                                     "-iname", QStringLiteral("*%1*").arg(part), "-print"});
    EXPECT_EQ(found.exitCode, 0);
    QSet<QString> paths;
    for (const QByteArray &line : found.output.split('\n')) {
        if (!line.isEmpty())
            paths.insert(QString::fromLocal8Bit(line));
    }
    return paths;
}

QSet<QString> listedPaths(const KDrawSearchListCtrl &list)
{
    QSet<QString> paths;
    for (int row = 0; row < list.resultCount(); ++row)
        paths.insert(list.model()->index(row, 0).data().toString().prepend(list.model()->index(row, 1).data().toString()
                                                                           + u'/'));
    return paths;
}

void doubleClickRow(KDrawSearchListCtrl &list, int row)
{
    const QModelIndex index = list.model()->index(row, 0);
    list.scrollTo(index);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(index).center());
}

struct SearchScenario : testing::Test
{
    SearchScenario()
        : root(writeFiles())
    {
        dialog.options().initialDir = root;
        dialog.options().filterPairs = dialog.options().filter = QStringLiteral("Text|*.txt|All|*.*");
    }

    /// Searches for `part` and waits until the list holds what the component found and the dialog can be used.
    KDrawSearchListCtrl *search(KFileDialogFrame &frame, const QString &part)
    {
        EXPECT_TRUE(waitForSearchBox(frame));
        searchFor(frame, part);
        KDrawSearchListCtrl *list = dialog.searchEngine()->resultList();
        EXPECT_TRUE(waitFor([&] { return dialog.searchEngine()->hasResults() && list->resultCount() > 0; }));
        // A search that takes a moment shows the wait over the dialog, which is disabled meanwhile.
        EXPECT_TRUE(waitFor([&] { return frame.isEnabled(); }));
        return list;
    }

    const QString root;
    // With the search component that the installation ships.
    TestApplication app;
    KFileDialogEx dialog;
};

} // namespace

TEST_F(SearchScenario, FindsWhatFindFindsAndOpensTheResultDoubleClicked)
{
    QString chosen;
    const int answer = runDialog(dialog, [&](KFileDialogFrame &frame) {
        const QSet<QString> expected = findNamed(QStringLiteral("nOtE"));
        EXPECT_EQ(expected.size(), kFiles / 2);
        KDrawSearchListCtrl *list = search(frame, QStringLiteral("nOtE"));
        // A long search shows what it has found so far, and then more.
        EXPECT_TRUE(waitFor([&] { return listedPaths(*list) == expected; }))
            << listedPaths(*list).size() << " of " << expected.size();

        const int row = list->resultCount() / 2;
        chosen = list->model()->index(row, 1).data().toString() + u'/' + list->model()->index(row, 0).data().toString();
        doubleClickRow(*list, row);
        EXPECT_TRUE(waitFor([&] { return !frame.isVisible(); }));
    });
    ASSERT_NE(answer, kNoRun) << "the dialog's window cannot be built here";
    EXPECT_EQ(dialog.result().paths, QStringList{chosen});
}

TEST_F(SearchScenario, AResultThatIsNotOpenedIsNotReturnedByACancel)
{
    const struct
    {
        bool open;
        const char *part;
        const char *why;
    } cases[] = {
        {false, "report", "a save dialog saves under the name typed"},
        {true, "photo", "an open dialog without the type of the result"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        dialog.options().open = c.open;
        dialog.options().title = c.open ? QStringLiteral("Open") : QStringLiteral("Save");
        dialog.options().filterPairs = dialog.options().filter = QStringLiteral("Text|*.txt");
        const int answer = runDialog(dialog, [&](KFileDialogFrame &frame) {
            KDrawSearchListCtrl *list = search(frame, QString::fromUtf8(c.part));
            doubleClickRow(*list, 0);
            EXPECT_TRUE(frame.isVisible()) << "the result is not taken";
            frame.reject();
        });
        ASSERT_NE(answer, kNoRun) << "the dialog's window cannot be built here";
        EXPECT_EQ(answer, KFileDialogEx::kCancelled);
        EXPECT_TRUE(dialog.result().paths.isEmpty()) << dialog.result().paths.join(u' ');
    }
}
