/*
 * Drives a KFolderView with real mouse and key events over a small folder tree on disk and checks
 * what it shows, selects and reports. The fixture builds the display, the application, the tree
 * and the dialog anew for each test; the helpers then find the current item view and act on its
 * entries. Listing runs asynchronously, so a test browses first, waits for the entries and only
 * then clicks, types or compares. Signal spies record what the view tells its dialog, and their
 * counts are part of what is checked. A second fixture repeats the set-up at several DPI values to
 * check icon sizes and the name editor.
 */
#include <support/OwnDisplay.h>
#include <support/RecentlyUsedFile.h>
#include <support/Test.h>
#include <support/TestApplication.h>

#include <tavorin/filedialog/folder/KFolderModel.h>
#include <tavorin/filedialog/folder/KFolderView.h>

#include <QAbstractItemView>
#include <QCompleter>
#include <QDialog>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include <fcntl.h>
#include <optional>
#include <unistd.h>

using namespace tavorin::test;
using tavorin::filedialog::Location;

namespace {

/// A folder view in a dialog with a default button, on a display of its own, since the keyboard needs the dialog to
/// stay the active window; over a small real tree:
///   tree/docs/ (letters/), tree/empty/, tree/a.txt (1 byte), tree/b.docx (3 bytes), tree/.hidden
class FolderView : public testing::Test
{
protected:
    // Only hands on to setUpAt(), so that a derived fixture can run the same steps at another DPI.
    void SetUp() override { setUpAt(kDesignDpi); }

    /// Makes the application at a DPI, 96 being the scale 1, and the dialog.
    void setUpAt(int dpi)
    {
        // Qt reads this variable while the application starts, so it must be set before the
        // application is constructed.
        qputenv("QT_FONT_DPI", QByteArray::number(dpi));
        // The display comes before the application, which connects to it on construction.
        display.emplace();
        application.emplace();
        root = scratchPath("tree");
        writeFile(root + "/docs/letters/l.txt", "l");
        writeFile(root + "/docs/d.txt", "d");
        // Made by itself because no file is written below it.
        QDir().mkpath(root + "/empty");
        writeFile(root + "/a.txt", "a");
        writeFile(root + "/b.docx", "bbb");
        writeFile(root + "/.hidden", "h");

        dialog.emplace();
        auto *layout = new QVBoxLayout(&*dialog);
        view = new KFolderView(&*dialog);
        layout->addWidget(view);
        confirm = new QPushButton("Open", &*dialog);
        confirm->setDefault(true);
        layout->addWidget(confirm);
        dialog->resize(640, 480);
        dialog->show();
        dialog->activateWindow();
        // A fatal failure here, inside SetUp(), keeps googletest from running the test body, so
        // tests may rely on an active window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&*dialog));
    }

    /// Shows a folder and waits until it is listed.
    void browse(const Location &location)
    {
        // The spy is in place before browseTo(), so a signal sent during that call is counted too.
        // A failed assertion leaves only this helper, not the test that called it.
        QSignalSpy loaded(view, &KFolderView::loaded);
        ASSERT_TRUE(view->browseTo(location));
        ASSERT_TRUE(waitFor([&] { return !loaded.isEmpty(); }));
    }

    // For moves that do not go through browse(), such as a double click or a key. It needs at
    // least one row, so in an empty folder it would wait until it times out; use browse() there.
    [[nodiscard]] bool waitUntilListed()
    {
        return waitFor([this] { return !view->model()->isLoading() && view->model()->rowCount() > 0; });
    }

    // Asked of the view on each call and not kept, so that it still gives the right widget after
    // the view mode has changed.
    [[nodiscard]] QAbstractItemView *list() const { return qobject_cast<QAbstractItemView *>(view->focusWidget()); }

    /// The names shown, in their order.
    [[nodiscard]] QStringList shown() const
    {
        QStringList names;
        // Read from the model and not from the screen, so entries scrolled out of sight count as
        // well.
        const QAbstractItemModel *model = list()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            names.append(model->index(row, 0).data().toString());
        return names;
    }

    // Gives the first entry with exactly this shown name, or an invalid index if there is none,
    // which callers must check.
    [[nodiscard]] QModelIndex row(const QString &name) const
    {
        const QAbstractItemModel *model = list()->model();
        const QModelIndexList found = model->match(model->index(0, 0), Qt::DisplayRole, name, 1, Qt::MatchExactly);
        return found.value(0);
    }

    /// Clicks an entry, with the keyboard modifiers given.
    void click(const QString &name, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const QModelIndex index = row(name);
        ASSERT_TRUE(index.isValid()) << name;
        // visualRect() is in viewport coordinates; without the scrolling, an entry further down
        // would lie outside the viewport and the click would miss it.
        list()->scrollTo(index);
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, modifiers, list()->visualRect(index).center());
    }

    // Does not scroll, so the entry must already be in sight. The plain click goes first because
    // an item view takes a double click as one only on the entry that was pressed before it.
    void doubleClick(const QString &name)
    {
        const QModelIndex index = row(name);
        ASSERT_TRUE(index.isValid()) << name;
        const QPoint at = list()->visualRect(index).center();
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, at);
    }

    // Sends the key to the item view itself, after giving it the focus. What the view leaves
    // unhandled can go on to its parents, up to the dialog and its default button.
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        list()->setFocus();
        QTest::keyClick(list(), static_cast<Qt::Key>(key), modifiers);
    }

    static constexpr int kDesignDpi = 96;

    // Optional, so that setUpAt() can construct them once the DPI is set. Their order matters:
    // members are destroyed in reverse, so the dialog goes before the application, and the
    // application before its display.
    std::optional<OwnDisplay> display;
    std::optional<TestApplication> application;
    std::optional<QDialog> dialog;
    // Owned by the dialog as child widgets; valid only while the dialog lives.
    KFolderView *view = nullptr;
    QPushButton *confirm = nullptr;
    QString root;
};

TEST_F(FolderView, ListsFoldersFirstWithoutDotFilesAndSortsByTheHeader)
{
    browse(Location::folder(root));
    EXPECT_EQ(shown(), QStringList({"docs", "empty", "a.txt", "b.docx"}));
    EXPECT_EQ(view->viewMode(), KFolderView::DetailMode);

    // The cast relies on the detail mode checked above, whose widget is a tree with a header.
    auto *tree = qobject_cast<QTreeView *>(list());
    ASSERT_TRUE(tree);
    QHeaderView *header = tree->header();
    // Clicks the middle of a column's header. The click goes to the viewport because the header is
    // itself a scroll area.
    const auto clickSection = [&](int section) {
        QTest::mouseClick(
            header->viewport(), Qt::LeftButton, {},
            QPoint(header->sectionViewportPosition(section) + header->sectionSize(section) / 2, header->height() / 2));
    };
    // The first click sorts by size, the second turns the order round to descending: b.docx with 3
    // bytes then stands before a.txt with 1.
    clickSection(KFolderModel::SizeColumn);
    clickSection(KFolderModel::SizeColumn);
    EXPECT_EQ(header->sortIndicatorSection(), KFolderModel::SizeColumn);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
    // Skips the two folders, which stay in front whatever the order.
    ASSERT_TRUE(waitFor([&] { return shown().mid(2) == QStringList({"b.docx", "a.txt"}); })) << shown().join(' ');
    // Compared as sets, since the order of the two folders among themselves is left open when
    // sorting by size.
    EXPECT_EQ(QSet<QString>({shown().at(0), shown().at(1)}), QSet<QString>({"docs", "empty"}));

    // The order holds in the next folder too.
    browse(Location::folder(root + "/docs"));
    browse(Location::folder(root));
    EXPECT_EQ(shown().mid(2), QStringList({"b.docx", "a.txt"}));
}

TEST_F(FolderView, GoesBackAndUpToTheComputerAndSelectsWhereItCameFrom)
{
    // Counts the location changes; the two browses below must give exactly two.
    QSignalSpy changes(view, &KFolderView::locationChanged);
    EXPECT_FALSE(view->canGoBack());
    EXPECT_FALSE(view->canGoUp());

    // The slash at the end is dropped, so both spellings name the same location.
    browse(Location::folder(root + "/docs/"));
    EXPECT_EQ(view->location(), Location::folder(root + "/docs"));
    EXPECT_FALSE(view->canGoBack()); // nothing was shown before
    browse(Location::folder(root + "/docs/letters"));
    EXPECT_TRUE(view->canGoBack());
    EXPECT_EQ(changes.size(), 2);

    ASSERT_TRUE(view->up());
    EXPECT_EQ(view->location(), Location::folder(root + "/docs"));
    // The selection can only appear once the parent folder is listed, hence the wait.
    ASSERT_TRUE(waitFor([&] { return view->selectedPaths() == QStringList{root + "/docs/letters"}; }));

    // Going up counted as a visit of its own: docs, letters, docs. Going back therefore leads to
    // letters, then to docs, and then there is nothing left; the refused step leaves the location
    // as it was.
    ASSERT_TRUE(view->back());
    EXPECT_EQ(view->location(), Location::folder(root + "/docs/letters"));
    ASSERT_TRUE(view->back());
    EXPECT_EQ(view->location(), Location::folder(root + "/docs"));
    EXPECT_FALSE(view->back());
    EXPECT_EQ(view->location(), Location::folder(root + "/docs"));

    browse(Location::folder("/"));
    EXPECT_TRUE(view->canGoUp());
    // Above the root of the file system lies the computer place, which is the top: nothing is
    // above it and no folder can be made in it.
    ASSERT_TRUE(view->up());
    EXPECT_EQ(view->location(), Location::computer());
    EXPECT_FALSE(view->canGoUp());
    EXPECT_FALSE(view->up());
    EXPECT_FALSE(view->canMakeFolder());
    ASSERT_TRUE(waitFor([&] { return view->selectedPaths() == QStringList{"/"}; }));
}

TEST_F(FolderView, ShowsOnlyFoldersThatExistAndPassesOverThoseThatWent)
{
    browse(Location::folder(root));
    // In turn: a relative path, a missing folder, a file, an empty path, and two kinds of location
    // that this view does not show.
    for (const Location &refused :
         {Location::folder("docs"), Location::folder(root + "/missing"), Location::folder(root + "/a.txt"),
          Location::folder({}), Location{Location::Kind::Search, {}}, Location{Location::Kind::Cloud, "团队文档\\"}}) {
        SCOPED_TRACE(refused.path);
        EXPECT_FALSE(view->browseTo(refused));
        EXPECT_EQ(view->location(), Location::folder(root));
    }
    // A refused location leaves no trace in the history: only the tree's root was ever shown.
    EXPECT_FALSE(view->canGoBack());

    browse(Location::folder(root + "/empty"));
    browse(Location::folder(root + "/docs"));
    // The history now runs root, empty, docs. With empty gone, one step back passes over it and
    // lands on the root.
    ASSERT_TRUE(QDir(root + "/empty").removeRecursively());
    ASSERT_TRUE(view->back());
    EXPECT_EQ(view->location(), Location::folder(root));
}

TEST_F(FolderView, ReportsAndLeavesAFolderDeletedWhileShown)
{
    browse(Location::folder(root + "/docs/letters"));
    QSignalSpy errors(view, &KFolderView::errorOccurred);
    // Removes the parent together with the folder shown, so the view has to climb two levels to
    // find one that still exists.
    ASSERT_TRUE(QDir(root + "/docs").removeRecursively());
    ASSERT_TRUE(waitFor([&] { return !errors.isEmpty(); }));
    EXPECT_FALSE(errors.first().first().toString().isEmpty());
    EXPECT_EQ(view->location(), Location::folder(root));
    EXPECT_TRUE(waitUntilListed());
}

TEST_F(FolderView, OpensFoldersAndActivatesFilesByMouseAndByKeyboard)
{
    browse(Location::folder(root));
    QSignalSpy activated(view, &KFolderView::activated);
    // Catches an Enter key that gets past the view and presses the dialog's default button.
    QSignalSpy confirmed(confirm, &QPushButton::clicked);

    doubleClick("docs");
    EXPECT_EQ(view->location(), Location::folder(root + "/docs"));
    // Without this wait the next key could arrive while the list has no entries yet.
    ASSERT_TRUE(waitUntilListed());
    key(Qt::Key_Backspace);
    EXPECT_EQ(view->location(), Location::folder(root));
    ASSERT_TRUE(waitUntilListed());

    doubleClick("b.docx");
    ASSERT_EQ(activated.size(), 1);
    // Taking the record out empties the spy, so the count of 1 further down belongs to the
    // keyboard alone.
    EXPECT_EQ(activated.takeFirst().first().toString(), root + "/b.docx");

    // By keyboard alone: to the folder, into it, up again, and Enter on a file.
    key(Qt::Key_Home);
    // Home made the first entry current, and that is docs because folders come first.
    key(Qt::Key_Return);
    EXPECT_EQ(view->location(), Location::folder(root + "/docs"));
    ASSERT_TRUE(waitUntilListed());
    key(Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(view->location(), Location::folder(root));
    ASSERT_TRUE(waitUntilListed());
    // Alt+Left goes back in the history, where the step up before it was recorded, so it returns
    // to docs.
    key(Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(view->location(), Location::folder(root + "/docs"));
    ASSERT_TRUE(waitUntilListed());
    key(Qt::Key_Up, Qt::AltModifier);
    ASSERT_TRUE(waitUntilListed());
    key(Qt::Key_End);
    // The keypad's Enter is a key code of its own, different from Return, and must open an entry
    // just the same.
    key(Qt::Key_Enter, Qt::KeypadModifier);
    ASSERT_EQ(activated.size(), 1);
    EXPECT_EQ(activated.first().first().toString(), root + "/b.docx");
    // The key opened the file; the dialog's default button does not confirm a second time.
    EXPECT_TRUE(confirmed.isEmpty());

    // Where there is no entry to open, the key asks the dialog to confirm, and only once.
    QSignalSpy confirmRequests(view, &KFolderView::confirmRequested);
    browse(Location::folder(root + "/empty"));
    key(Qt::Key_Return);
    EXPECT_EQ(confirmRequests.size(), 1);
    EXPECT_TRUE(confirmed.isEmpty());
    EXPECT_EQ(activated.size(), 1);
}

TEST_F(FolderView, ReportsTheSelectedFilesAndKeepsTheNamesWhileNoFileIsSelected)
{
    view->setMultiSelect(true);
    browse(Location::folder(root));
    QSignalSpy names(view, &KFolderView::selectionChanged);

    click("a.txt");
    click("b.docx", Qt::ControlModifier);
    click("docs", Qt::ControlModifier);
    // Three clicks but two signals: adding the folder docs leaves the selected file names as they
    // were, so nothing is reported for it.
    ASSERT_EQ(names.size(), 2);
    EXPECT_EQ(names.at(1).first().toStringList(), QStringList({"a.txt", "b.docx"}));
    // Unlike the reported names, the paths include the folder, and they come in the order shown,
    // not in the order clicked.
    EXPECT_EQ(view->selectedPaths(), QStringList({root + "/docs", root + "/a.txt", root + "/b.docx"}));

    // This leaves only a folder selected. No signal is sent, so a listener keeps the last file
    // names instead of getting an empty list.
    click("empty");
    EXPECT_EQ(names.size(), 2);
    EXPECT_EQ(view->selectedPaths(), QStringList{root + "/empty"});

    // Selects the four entries. The same two names are reported again, since in between no file
    // was selected.
    key(Qt::Key_A, Qt::ControlModifier);
    ASSERT_EQ(names.size(), 3);
    EXPECT_EQ(names.last().first().toStringList(), QStringList({"a.txt", "b.docx"}));

    // A name asked for while the place is listed is selected when it comes in.
    ASSERT_TRUE(view->browseTo(Location::folder(root + "/docs")));
    view->selectName("d.txt");
    ASSERT_TRUE(waitFor([&] { return view->selectedPaths() == QStringList{root + "/docs/d.txt"}; }));
    EXPECT_EQ(names.last().first().toStringList(), QStringList{"d.txt"});
    browse(Location::folder(root));

    // Names are given as they are, whatever they hold; by keyboard alone too.
    const QStringList odd{"a\\b.txt", "my file.txt", "报告.docx"};
    for (const QString &name : odd)
        writeFile(root + "/names/" + name, "x");
    browse(Location::folder(root + "/names"));
    key(Qt::Key_Home);
    // Home selected the first entry; two extensions downwards make it three, the number of names
    // written.
    key(Qt::Key_Down, Qt::ShiftModifier);
    key(Qt::Key_Down, Qt::ShiftModifier);
    ASSERT_EQ(view->selectedPaths().size(), odd.size());
    const QStringList given = names.last().first().toStringList();
    // Compared as sets, because the sort order of these names is not the point here.
    EXPECT_EQ(QSet<QString>(given.begin(), given.end()), QSet<QString>(odd.begin(), odd.end()));
    browse(Location::folder(root));

    view->setMultiSelect(false);
    click("a.txt");
    // With multiple selection off, Control no longer adds: the second click replaces the first.
    click("b.docx", Qt::ControlModifier);
    EXPECT_EQ(view->selectedPaths(), QStringList{root + "/b.docx"});
}

TEST_F(FolderView, ShowsTheRecentFilesNewestFirstAndNamesThemByTheirPaths)
{
    // Read once, so that the three times lie exactly 60, 30 and 0 seconds back. By time alone the
    // order would be d.txt, docs, a.txt; folders first makes it docs, d.txt, a.txt.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    writeRecentlyUsed(
        {{root + "/a.txt", now.addSecs(-60)}, {root + "/docs/d.txt", now}, {root + "/docs", now.addSecs(-30)}});
    const QHeaderView *header = qobject_cast<QTreeView *>(list())->header();
    browse({Location::Kind::Recent, {}});
    EXPECT_EQ(shown(), QStringList({"docs", "d.txt", "a.txt"})) << "folders first, then the newest";
    EXPECT_FALSE(view->canGoUp());
    EXPECT_FALSE(view->canMakeFolder());

    QSignalSpy names(view, &KFolderView::selectionChanged);
    click("a.txt");
    ASSERT_EQ(names.size(), 1);
    // Recent files come from different folders, so a bare name would not tell which file is meant.
    EXPECT_EQ(names.first().first().toStringList(), QStringList{root + "/a.txt"});
    QSignalSpy activated(view, &KFolderView::activated);
    doubleClick("d.txt");
    // value() gives an empty string when nothing was recorded, so a missing signal fails the
    // comparison instead of reading past the end.
    EXPECT_EQ(activated.value(0).value(0).toString(), root + "/docs/d.txt");

    // The order chosen elsewhere comes back with another place.
    browse(Location::folder(root));
    EXPECT_EQ(header->sortIndicatorSection(), KFolderModel::NameColumn);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::AscendingOrder);
    ASSERT_TRUE(view->back());
    EXPECT_EQ(view->location().kind, Location::Kind::Recent);
    EXPECT_EQ(header->sortIndicatorSection(), KFolderModel::DateColumn);
}

TEST_F(FolderView, PicksFoldersOnlyAndFiltersFilesByMask)
{
    browse(Location::folder(root));
    // Masks ignore case, so this one matches b.docx. Folders are not filtered and remain to be
    // opened.
    view->setNameFilters({"*.DOCX"});
    ASSERT_TRUE(waitFor([&] { return shown() == QStringList({"docs", "empty", "b.docx"}); })) << shown().join(' ');

    view->setNameFilters({"*.*"});
    ASSERT_TRUE(waitFor([&] { return shown() == QStringList({"docs", "empty", "a.txt", "b.docx"}); }));

    view->setFoldersOnly(true);
    ASSERT_TRUE(waitFor([&] { return shown() == QStringList({"docs", "empty"}); })) << shown().join(' ');
    QSignalSpy names(view, &KFolderView::selectionChanged);
    // While only folders are picked, a selected folder is reported by name; otherwise selecting
    // just a folder sends nothing.
    click("empty");
    ASSERT_EQ(names.size(), 1);
    EXPECT_EQ(names.first().first().toStringList(), QStringList{"empty"});
}

TEST_F(FolderView, NamesANewFolderInPlaceAndRefusesTakenNames)
{
    browse(Location::folder(root));
    QSignalSpy errors(view, &KFolderView::errorOccurred);
    ASSERT_TRUE(view->canMakeFolder());
    // Makes the folder on disk at once under a provisional name and opens an editor on that name;
    // accepting the editor renames the folder.
    view->newFolder();
    auto *editor = list()->findChild<QLineEdit *>();
    ASSERT_TRUE(editor);
    ASSERT_TRUE(waitFor([&] { return editor->hasFocus(); }));
    const QString made = editor->text();
    EXPECT_TRUE(QFileInfo(root + '/' + made).isDir()) << made;

    // In turn: a taken folder name, a taken file name, one taken by an entry that is not shown, a
    // name with a separator, and the parent folder. Each must give one error and leave the editor
    // open and the folder untouched.
    for (const char *refused : {"docs", "a.txt", ".hidden", "x/y", ".."}) {
        SCOPED_TRACE(refused);
        errors.clear();
        // Typing then replaces the text left over from the round before.
        editor->selectAll();
        QTest::keyClicks(editor, QString::fromUtf8(refused));
        QTest::keyClick(editor, Qt::Key_Return);
        EXPECT_EQ(errors.size(), 1);
        ASSERT_TRUE(editor->isVisible());
        EXPECT_TRUE(editor->hasFocus());
        EXPECT_TRUE(QFileInfo(root + '/' + made).isDir());
    }

    // The dialog shows the message in a box of its own, which takes the focus for a while.
    const QMetaObject::Connection shown =
        QObject::connect(view, &KFolderView::errorOccurred, view, [&](const QString &text) {
            QMessageBox box(QMessageBox::Warning, "Folder", text, QMessageBox::Ok, &*dialog);
            // Queued before exec() and run by the box's own event loop. Without it nothing would
            // close the box, and exec() would never return.
            QTimer::singleShot(0, &box, [&box] {
                EXPECT_TRUE(waitFor([&] { return box.isActiveWindow(); }));
                box.accept();
            });
            box.exec();
        });
    editor->selectAll();
    QTest::keyClicks(editor, "empty");
    QTest::keyClick(editor, Qt::Key_Return);
    QObject::disconnect(shown);
    // Still the same editor: losing the focus to the message box has neither closed nor replaced
    // it.
    ASSERT_EQ(list()->findChild<QLineEdit *>(), editor);
    EXPECT_TRUE(editor->isVisible());
    // As a window manager would, once the box is gone.
    dialog->activateWindow();
    EXPECT_TRUE(waitFor([&] { return editor->hasFocus(); }));
    // The refused name is selected as a whole, so typing replaces it.
    EXPECT_EQ(editor->selectedText(), "empty");

    editor->selectAll();
    QTest::keyClicks(editor, "Reports");
    QTest::keyClick(editor, Qt::Key_Return);
    // The search comes first because the editor may have been deleted by now; isVisible() is
    // called only while an editor is still found.
    ASSERT_TRUE(waitFor([&] { return list()->findChild<QLineEdit *>() == nullptr || !editor->isVisible(); }));
    EXPECT_TRUE(QFileInfo(root + "/Reports").isDir());
    // The provisional name is gone, so the folder was renamed and not made a second time.
    EXPECT_FALSE(QFileInfo::exists(root + '/' + made));
    ASSERT_TRUE(waitFor([&] { return view->selectedPaths() == QStringList{root + "/Reports"}; }));
    EXPECT_TRUE(list()->hasFocus());
}

TEST_F(FolderView, KeepsTheSelectionAndTheFocusThroughEveryViewMode)
{
    browse(Location::folder(root));
    click("b.docx");
    list()->setFocus();
    // Steps through the mode values as consecutive integers, from the first to the last.
    for (int mode = KFolderView::SuperIconMode; mode <= KFolderView::TileMode; ++mode) {
        SCOPED_TRACE(mode);
        view->setViewMode(mode);
        EXPECT_EQ(view->viewMode(), mode);
        EXPECT_TRUE(list()->isVisible());
        EXPECT_TRUE(list()->hasFocus());
        EXPECT_EQ(view->selectedPaths(), QStringList{root + "/b.docx"});
        // The selected entry must also be scrolled into sight in the new layout.
        EXPECT_TRUE(list()->viewport()->rect().intersects(list()->visualRect(row("b.docx"))));
    }
    // A number that is no view mode is ignored, so the mode stays as the loop left it.
    view->setViewMode(3007);
    EXPECT_EQ(view->viewMode(), KFolderView::TileMode);
}

TEST_F(FolderView, CompletesTheNamesOfThePlaceShown)
{
    browse(Location::folder(root));
    QCompleter *completer = view->completer();
    ASSERT_TRUE(completer);
    // Gathers the completions for a prefix; setCurrentRow() returns false past the last one, which
    // ends the loop.
    const auto completions = [&](const QString &prefix) {
        completer->setCompletionPrefix(prefix);
        QStringList names;
        for (int row = 0; completer->setCurrentRow(row); ++row)
            names.append(completer->currentCompletion());
        return names;
    };
    // Case is ignored when matching, and the entry's own spelling comes back.
    EXPECT_EQ(completions("B"), QStringList{"b.docx"});
    EXPECT_EQ(completions("d"), QStringList{"docs"});
    EXPECT_TRUE(completions(".h").isEmpty());

    browse(Location::folder(root + "/docs"));
    // The completer fetched at the start follows the view to the new folder without being fetched
    // again.
    EXPECT_EQ(completions("d"), QStringList{"d.txt"});

    // A name that is no UTF-8 completes to the name that reaches the file, not to the one shown.
    const QByteArray bytes = QFile::encodeName(root) + "/caf\xe9.txt";
    // Opened through the system call with raw bytes: the byte 0xe9 before a dot is not valid
    // UTF-8, and a QString would not carry it to the file system unchanged.
    const int made = ::open(bytes.constData(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(made, 0);
    ::close(made);
    browse(Location::folder(root));
    const QStringList shownNames = completions("caf");
    ASSERT_EQ(shownNames.size(), 1);
    const QString completed = completer->pathFromIndex(row(shownNames.first()));
    EXPECT_NE(completed, shownNames.first());
    EXPECT_TRUE(QFileInfo::exists(root + '/' + completed));

    // In the Computer place a name is a whole path.
    browse(Location::computer());
    const QAbstractItemModel *places = list()->model();
    // Searched by path instead of by shown name, since a place may be shown under another name.
    const QModelIndexList home =
        places->match(places->index(0, 0), KFolderModel::FilePathRole, QDir::homePath(), 1, Qt::MatchExactly);
    ASSERT_EQ(home.size(), 1);
    EXPECT_EQ(completer->pathFromIndex(home.first()), QDir::homePath());
}

// Runs the same set-up with the DPI taken from the test parameter.
class FolderViewAtScale : public FolderView, public testing::WithParamInterface<int>
{
protected:
    void SetUp() override { setUpAt(GetParam()); }
};

TEST_P(FolderViewAtScale, ScalesEveryViewMode)
{
    // 96 gives 1, 144 gives 1.5 and 192 gives 2; at 144 an icon of 48 is therefore expected at 72
    // pixels.
    const double scale = GetParam() / double(kDesignDpi);
    // Written before browsing, so that the screenshots also show how each mode lays out a name too
    // long for its space.
    writeFile(root + "/a rather long name of a document that goes on and on.docx", QByteArray(5000, 'x'));
    browse(Location::folder(root));
    click("b.docx");
    // The icon edge expected of each mode at scale 1.
    const struct
    {
        int mode;
        int icon;
    } looks[] = {{KFolderView::SuperIconMode, 256}, {KFolderView::BigIconMode, 96}, {KFolderView::MiddleIconMode, 48},
                 {KFolderView::SmallIconMode, 16},  {KFolderView::ListMode, 16},    {KFolderView::DetailMode, 16},
                 {KFolderView::TileMode, 48}};
    for (const auto &look : looks) {
        SCOPED_TRACE(look.mode);
        view->setViewMode(look.mode);
        EXPECT_EQ(list()->iconSize(), QSize(look.icon, look.icon) * scale);
        const QString path = buildPath(QStringLiteral("screenshots/filedialog/folderview-%1-%2.png")
                                           .arg(QString::number(look.mode), QString::number(GetParam())));
        // Saving an image does not create folders. The second loop saves into the same one and
        // relies on this.
        QDir().mkpath(QFileInfo(path).path());
        EXPECT_TRUE(dialog->grab().save(path));
    }

    // The name of a new folder is edited where the name is shown, in a box tall enough for its text.
    for (const int mode : {KFolderView::DetailMode, KFolderView::MiddleIconMode, KFolderView::TileMode}) {
        SCOPED_TRACE(mode);
        view->setViewMode(mode);
        view->newFolder();
        auto *editor = list()->findChild<QLineEdit *>();
        ASSERT_TRUE(editor);
        ASSERT_TRUE(waitFor([&] { return editor->isVisible() && editor->hasFocus(); }));
        EXPECT_GE(editor->height(), editor->fontMetrics().height());
        const QString path = buildPath(QStringLiteral("screenshots/filedialog/folderview-newfolder-%1-%2.png")
                                           .arg(QString::number(mode), QString::number(GetParam())));
        EXPECT_TRUE(dialog->grab().save(path));
        QTest::keyClick(editor, Qt::Key_Escape);
        // Waits until the editor is really gone; otherwise the next round could find the old one
        // in place of its own.
        ASSERT_TRUE(waitFor([&] { return list()->findChild<QLineEdit *>() == nullptr; }));
    }
}

INSTANTIATE_TEST_SUITE_P(Dpi, FolderViewAtScale, testing::Values(96, 144, 192));

} // namespace
