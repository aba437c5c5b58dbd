/*
 * Runs KFolderModel against real files below a scratch path and checks listing, sorting,
 * filtering, renaming and the following of changes on disk. A place is listed asynchronously: the
 * test sets the location, waits for loaded or failed, and reads rows after that; show() does this
 * for a folder. Changes made behind the model's back are awaited with waitFor(), while sorting,
 * filters, new folders and renames are checked as soon as the call returns. Persistent indexes
 * show that an entry keeps its identity as rows move.
 */
#include <support/RecentlyUsedFile.h>
#include <support/Sandbox.h>
#include <support/TestApplication.h>
#include <support/TestFiles.h>
#include <support/Wait.h>

#include <tavorin/filedialog/folder/KFolderModel.h>
#include <tavorin/platform/RecentlyUsed.h>

#include <gmock/gmock.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QPersistentModelIndex>
#include <QSignalSpy>
#include <QTextCodec>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace tavorin::test;
using tavorin::filedialog::Location;

namespace {

/// A name whose bytes are no UTF-8: "caf" and é in Latin-1, then a stray continuation byte.
const QByteArray kLatin1Name = QByteArrayLiteral("caf\xe9-\x80.txt");

class FolderModel : public testing::Test
{
protected:
    /// Shows `folder` and waits until it is listed.
    void show(const QString &folder)
    {
        // The spy stands before the location is set, so a quick listing cannot finish unseen.
        QSignalSpy loaded(&model, &KFolderModel::loaded);
        model.setLocation(Location::folder(folder));
        ASSERT_TRUE(waitFor([&] { return !loaded.isEmpty(); }));
    }

    /// The names shown, in their order.
    QStringList names() const
    {
        // The edit role gives the name that converts back to the file's bytes; the display role
        // may replace stray bytes with U+FFFD.
        QStringList result;
        for (int row = 0; row < model.rowCount(); ++row)
            result += model.index(row, KFolderModel::NameColumn).data(Qt::EditRole).toString();
        return result;
    }

    QString text(const QString &name, int column) const
    {
        const QModelIndex found = model.indexOf(name);
        return model.index(found.row(), column).data().toString();
    }

    static void touch(const QString &path, const QDateTime &time)
    {
        // UTIME_OMIT leaves the access time alone and sets the modification time in whole seconds.
        // The call takes a path, so it serves folders as well as files.
        const timespec times[] = {{0, UTIME_OMIT}, {time.toSecsSinceEpoch(), 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
    }

    static QString platformListPath() { return tavorin::platform::recentlyUsedFile(); }

    // Members are built in this order and destroyed in reverse, so the application outlives the
    // model. It has to stay declared first.
    const TestApplication application;
    KFolderModel model;
    const QString folder = scratchPath("place");
};

TEST_F(FolderModel, ListsEveryNameButHiddenOnesWithFoldersFirst)
{
    // Hidden are the dot files and what ".hidden" lists, as the suite's own data folder in the user's documents.
    writeTree(folder,
              {{"b.txt", "b"},
               {"Suite Data/inner.txt", ""},
               {"A.docx", "a"},
               {"Zeta/inner.txt", ""},
               {"alpha/inner.txt", ""},
               {"Makefile", "all:"},
               {".hidden", "Suite Data\nnot here\n"},
               {".config/x", ""},
               {"back\\slash.txt", "\\"},
               {"报告 2024.docx", "zh"}});
    // Written by its bytes, since no QString would name it before the model makes names round-trip.
    const QByteArray raw = QFile::encodeName(folder) + '/' + kLatin1Name;
    const int descriptor = ::open(raw.constData(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(descriptor, 0);
    ASSERT_EQ(::write(descriptor, "latin", 5), 5);
    ::close(descriptor);

    show(folder);

    // The expected name is decoded as the model's names are, so that both sides hold the same
    // string for the stray bytes.
    const QString latin1 = QFile::decodeName(kLatin1Name);
    // Case is ignored: alpha comes before Zeta and A.docx before b.txt. "Suite Data", ".hidden"
    // and ".config" are left out, and the line "not here", which matches no entry, has no effect.
    EXPECT_EQ(
        names(),
        QStringList({"alpha", "Zeta", "A.docx", "b.txt", "back\\slash.txt", latin1, "Makefile", "报告 2024.docx"}));
    EXPECT_TRUE(model.isFolder(model.indexOf("Zeta")));
    EXPECT_FALSE(model.isFolder(model.indexOf("Makefile")));
    EXPECT_FALSE(model.isLoading());

    // The name that is no UTF-8 shows its stray bytes as U+FFFD, and its path opens the file.
    EXPECT_EQ(text(latin1, KFolderModel::NameColumn), QString::fromUtf8("caf\xef\xbf\xbd-\xef\xbf\xbd.txt"));
    const QString path = model.filePath(model.indexOf(latin1));
    // The path has to give back the very bytes the file was made with, or the file could be listed
    // but not opened.
    EXPECT_EQ(QFile::encodeName(path), raw);
    EXPECT_EQ(readFile(path), "latin");
    EXPECT_EQ(readFile(model.filePath(model.indexOf("back\\slash.txt"))), "\\");

    // The unit is singular for one byte, "all:" makes four, and a folder's size stays blank.
    EXPECT_EQ(text("A.docx", KFolderModel::SizeColumn), "1 byte");
    EXPECT_EQ(text("Makefile", KFolderModel::SizeColumn), "4 bytes");
    EXPECT_EQ(text("alpha", KFolderModel::SizeColumn), "");
    EXPECT_FALSE(text("A.docx", KFolderModel::TypeColumn).isEmpty());
    EXPECT_FALSE(text("A.docx", KFolderModel::DateColumn).isEmpty());
    EXPECT_NE(text("A.docx", KFolderModel::TypeColumn), text("b.txt", KFolderModel::TypeColumn));
    EXPECT_EQ(text("alpha", KFolderModel::TypeColumn), "Folder");
    for (const QString &name : QStringList{"alpha", "b.txt", "Makefile"})
        EXPECT_FALSE(model.indexOf(name).data(Qt::DecorationRole).value<QIcon>().isNull()) << name.toStdString();
}

TEST_F(FolderModel, ShowsAnIconAtOnceAndTheProvidersWhenItComes)
{
    writeFile(folder + "/photo.png", "");
    show(folder);
    // The spy stands before the icon is first read here, so the later change cannot slip past it.
    QSignalSpy changed(&model, &KFolderModel::dataChanged);
    const QModelIndex photo = model.indexOf("photo.png");
    EXPECT_FALSE(photo.data(Qt::DecorationRole).value<QIcon>().isNull());
    ASSERT_TRUE(waitFor([&] {
        // The signal carries the first index, the last index and the roles. One signal may cover
        // several rows, so the photo's row only has to lie within the range.
        return std::any_of(changed.begin(), changed.end(), [&](const QList<QVariant> &signal) {
            return signal.at(2).value<QVector<int>>().contains(Qt::DecorationRole)
                && signal.at(0).toModelIndex().row() <= photo.row() && signal.at(1).toModelIndex().row() >= photo.row();
        });
    }));
    EXPECT_FALSE(photo.data(Qt::DecorationRole).value<QIcon>().isNull());
}

TEST_F(FolderModel, APlaceOfFoldersAloneShowsTheThemesFolderIcon)
{
    // No file asks for its icon first, which would bring the theme that an X server without a desktop lacks.
    QDir().mkpath(folder + "/alpha");
    show(folder);
    // An icon taken from the theme keeps the name it was requested by, which tells it from a drawn
    // substitute.
    EXPECT_EQ(model.indexOf("alpha").data(Qt::DecorationRole).value<QIcon>().name(), "folder");
}

TEST_F(FolderModel, FileNamesThatAreNoUtf8RoundTripInEveryPiece)
{
    // Several kinds of malformed sequences stand beside plain text. A byte lost or altered on the
    // way back would make the path name another file or none.
    const QByteArray samples[] = {"\xff",     "a\xc3", "\xc3(", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xe2\x82\xac\x80",
                                  "\xc0\xaf", "ok"};
    for (const QByteArray &bytes : samples) {
        const QString name = QFile::decodeName(bytes);
        EXPECT_EQ(QFile::encodeName(name), bytes) << bytes.toHex().toStdString();
    }
    // Well-formed UTF-8 must decode in the usual way and not be treated as stray bytes.
    EXPECT_EQ(QFile::decodeName("\xe2\x82\xac"), QString::fromUtf8("\xe2\x82\xac"));

    // A stream split inside a character still decodes it.
    QTextDecoder decoder(QTextCodec::codecForLocale());
    // The first piece ends two bytes into a three-byte character, which the decoder has to hold
    // until the next call. The second piece completes it and adds a stray byte, and all five bytes
    // must come back.
    QString decoded = decoder.toUnicode("a\xe2\x82", 3);
    decoded += decoder.toUnicode("\xac\xff", 2);
    EXPECT_EQ(QTextCodec::codecForLocale()->fromUnicode(decoded), QByteArray("a\xe2\x82\xac\xff"));
}

TEST_F(FolderModel, MasksFilterFilesOnlyAndIgnoreCase)
{
    writeTree(folder, {{"a.docx", ""}, {"B.DOCX", ""}, {"c.txt", ""}, {"noext", ""}, {"sub/x", ""}});
    show(folder);
    struct Case
    {
        QStringList masks;
        QStringList shown;
    };
    // Folders stay whatever the mask, even where "*.pdf" matches no file. Masks may come as a list
    // or joined by semicolons, "*.*" also takes a name without a dot, and an empty list filters
    // nothing.
    const Case cases[] = {
        {{"*.docx"}, {"sub", "a.docx", "B.DOCX"}},
        {{"*.txt", "*.docx"}, {"sub", "a.docx", "B.DOCX", "c.txt"}},
        {{"*.txt;*.docx"}, {"sub", "a.docx", "B.DOCX", "c.txt"}},
        {{"?.TXT"}, {"sub", "c.txt"}},
        {{"*.*"}, {"sub", "a.docx", "B.DOCX", "c.txt", "noext"}},
        {{"*.pdf"}, {"sub"}},
        {{"*"}, {"sub", "a.docx", "B.DOCX", "c.txt", "noext"}},
        {{}, {"sub", "a.docx", "B.DOCX", "c.txt", "noext"}},
    };
    for (const Case &test : cases) {
        // The new masks replace the former ones, so files hidden by the previous case have to
        // return without a new listing being awaited.
        model.setNameFilters(test.masks);
        EXPECT_EQ(names(), test.shown) << test.masks.join(',').toStdString();
    }
}

TEST_F(FolderModel, SortsByEachColumnWithFoldersFirst)
{
    const QDateTime base = QDateTime::currentDateTime().addDays(-10);
    writeTree(folder,
              {{"file10.txt", "12345"}, {"file2.txt", "1"}, {"File1.pdf", "123"}, {"dir9/x", ""}, {"dir10/x", ""}});
    // The times are set after the tree is written, since making "x" inside dir9 changes dir9's own
    // time. They lie a day apart, so the order by date does not depend on how fast the files were
    // made.
    touch(folder + "/file10.txt", base);
    touch(folder + "/file2.txt", base.addDays(2));
    touch(folder + "/File1.pdf", base.addDays(1));
    touch(folder + "/dir9", base.addDays(3));
    touch(folder + "/dir10", base.addDays(4));
    show(folder);

    struct Case
    {
        int column;
        Qt::SortOrder order;
        QStringList shown;
    };
    // Numbers in names compare by value: file2 comes before file10 and dir9 before dir10.
    // Descending order reverses folders and files each within their group, and folders stay on
    // top. The sizes are 1, 3 and 5 bytes.
    const Case cases[] = {
        {KFolderModel::NameColumn, Qt::AscendingOrder, {"dir9", "dir10", "File1.pdf", "file2.txt", "file10.txt"}},
        {KFolderModel::NameColumn, Qt::DescendingOrder, {"dir10", "dir9", "file10.txt", "file2.txt", "File1.pdf"}},
        {KFolderModel::SizeColumn, Qt::AscendingOrder, {"dir9", "dir10", "file2.txt", "File1.pdf", "file10.txt"}},
        {KFolderModel::DateColumn, Qt::DescendingOrder, {"dir10", "dir9", "file2.txt", "File1.pdf", "file10.txt"}},
    };
    for (const Case &test : cases) {
        model.sort(test.column, test.order);
        EXPECT_EQ(names(), test.shown) << test.column << ' ' << test.order;
    }

    // By type, files of one type stay together, in the order of their names.
    model.sort(KFolderModel::TypeColumn, Qt::AscendingOrder);
    const QStringList byType = names();
    EXPECT_EQ(byType.mid(0, 2), QStringList({"dir9", "dir10"}));
    // The two text files must be neighbours; whether the PDF stands before or after them is left
    // open.
    EXPECT_EQ(byType.indexOf("file10.txt"), byType.indexOf("file2.txt") + 1);

    // A selection follows its entry when the order changes.
    const QPersistentModelIndex selected = model.indexOf("File1.pdf");
    model.sort(KFolderModel::NameColumn, Qt::DescendingOrder);
    // The order is now dir10, dir9, file10.txt, file2.txt, File1.pdf, which puts the entry in the
    // last row, 4.
    EXPECT_EQ(selected.row(), 4);
    EXPECT_EQ(selected.data(Qt::EditRole).toString(), "File1.pdf");
}

TEST_F(FolderModel, FollowsChangesOfTheFolderShown)
{
    writeTree(folder, {{"b.txt", ""}, {"d.txt", ""}});
    show(folder);
    const QPersistentModelIndex d = model.indexOf("d.txt");

    writeFile(folder + "/a.txt", "");
    writeFile(folder + "/c.txt", "");
    ASSERT_TRUE(QFile::remove(folder + "/b.txt"));
    ASSERT_TRUE(waitFor([&] {
        return names() == QStringList({"a.txt", "c.txt", "d.txt"});
    })) << names().join(',').toStdString();
    // d.txt began in row 1. Two files came in before it and one went, so the persistent index has
    // to say 2, not point at a neighbour.
    EXPECT_EQ(d.row(), 2);

    writeFile(folder + "/d.txt", "now longer");
    ASSERT_TRUE(QDir(folder).mkdir("e"));
    // A new folder sorts above the files, so "e" in the first row shows that the changes have been
    // taken in. Only then is the new size read: "now longer" has 10 bytes.
    ASSERT_TRUE(waitFor([&] { return names().first() == "e"; }));
    EXPECT_EQ(d.data(KFolderModel::SizeRole).toLongLong(), 10);
}

TEST_F(FolderModel, TheRecentPlaceListsTheDesktopsRecentFilesByPathAndFollowsTheList)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QString first = writeFile(folder + "/a/notes.txt", "a");
    const QString second = writeFile(folder + "/b/notes.txt", "bb");
    const QString report = writeFile(folder + "/b/My report.docx", "c");
    // gone.txt has the latest time but no file on disk, so it must not appear, and two rows are
    // expected from three entries.
    writeRecentlyUsed({{first, now.addSecs(-30)}, {second, now.addSecs(-20)}, {folder + "/gone.txt", now}});
    QSignalSpy loaded(&model, &KFolderModel::loaded);
    model.setLocation({Location::Kind::Recent, {}});
    ASSERT_TRUE(waitFor([&] { return !loaded.isEmpty(); }));
    model.sort(KFolderModel::DateColumn, Qt::DescendingOrder);

    // Files of one name in two folders are two entries; the time is when each was last used.
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.filePath(model.index(0, 0)), second);
    EXPECT_EQ(model.filePath(model.index(1, 0)), first);
    EXPECT_EQ(model.index(1, 0).data().toString(), "notes.txt");
    // The name alone cannot tell the two entries apart, so the tooltip has to hold the full path.
    EXPECT_THAT(model.index(1, 0).data(Qt::ToolTipRole).toString().toStdString(),
                testing::HasSubstr(first.toStdString()));
    EXPECT_EQ(model.index(0, KFolderModel::SizeColumn).data(KFolderModel::SizeRole).toLongLong(), 2);
    // Both sides are compared in whole seconds, so fractions lost in the list file do not matter.
    EXPECT_EQ(model.index(0, 0).data(KFolderModel::ModifiedRole).toDateTime().toSecsSinceEpoch(),
              now.addSecs(-20).toSecsSinceEpoch());
    // Entries of the recent place cannot be renamed.
    EXPECT_FALSE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);

    // The desktop replaces its list whole.
    const QPersistentModelIndex kept = model.index(1, 0);
    // The new list is written beside the old one and then moved into its place. QFile::rename()
    // does not overwrite, so the old file is removed first, and the model has to go on following
    // the path although the watched file vanished.
    const QString list =
        writeRecentlyUsed({{first, now.addSecs(-30)}, {report, now.addSecs(-10)}}, platformListPath() + ".new");
    ASSERT_TRUE(QFile::remove(platformListPath()));
    ASSERT_TRUE(QFile::rename(list, platformListPath()));
    // The count is 2 before and after, so it cannot show the change alone; the wait also asks for
    // the report, the latest entry, in row 0.
    ASSERT_TRUE(waitFor([&] { return model.rowCount() == 2 && model.filePath(model.index(0, 0)) == report; }));
    EXPECT_EQ(model.filePath(kept), first) << "an entry that stays keeps its row";
}

TEST_F(FolderModel, ReportsPlacesThatCannotBeListed)
{
    writeFile(folder + "/plain.txt", "");
    struct Case
    {
        QString path;
        QString message;
    };
    const Case cases[] = {
        {folder + "/missing", "The folder \"" + folder + "/missing\" does not exist."},
        {folder + "/plain.txt", "\"" + folder + "/plain.txt\" is not a folder."},
    };
    for (const Case &test : cases) {
        // A fresh spy for each case keeps the first message from satisfying the second wait.
        QSignalSpy failed(&model, &KFolderModel::failed);
        model.setLocation(Location::folder(test.path));
        ASSERT_TRUE(waitFor([&] { return !failed.isEmpty(); }));
        EXPECT_EQ(failed.first().first().toString(), test.message);
        // A failed place leaves no rows of an earlier one behind, and loading has ended.
        EXPECT_EQ(model.rowCount(), 0);
        EXPECT_FALSE(model.isLoading());
    }

    // The folder shown goes: the entries go with it, and the model says so.
    show(folder);
    ASSERT_EQ(model.rowCount(), 1);
    QSignalSpy failed(&model, &KFolderModel::failed);
    ASSERT_TRUE(QDir(folder).removeRecursively());
    ASSERT_TRUE(waitFor([&] { return !failed.isEmpty(); }));
    // A folder that vanishes while shown gets another text than one that was missing from the
    // start.
    EXPECT_EQ(failed.first().first().toString(), "The folder \"" + folder + "\" no longer exists.");
    EXPECT_EQ(model.rowCount(), 0);
}

TEST_F(FolderModel, ReportsAFolderThatMayNotBeRead)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "Permissions do not bind the superuser.";
    writeFile(folder + "/locked/x", "");
    // Write permission without read permission lets the folder exist but not be listed.
    ASSERT_TRUE(QFile::setPermissions(folder + "/locked", QFileDevice::WriteOwner));
    QSignalSpy failed(&model, &KFolderModel::failed);
    model.setLocation(Location::folder(folder + "/locked"));
    ASSERT_TRUE(waitFor([&] { return !failed.isEmpty(); }));
    EXPECT_TRUE(failed.first().first().toString().contains("no permission"));
    // Gives the rights back so that the folder can be read and removed afterwards.
    QFile::setPermissions(folder + "/locked", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST_F(FolderModel, MakesNewFoldersWithFreeNames)
{
    writeTree(folder, {{"New Folder (2)", ""}, {"z.txt", ""}});
    show(folder);
    // The returned index is valid at once, without waiting for the watcher, so a caller can start
    // editing the name right away.
    const QModelIndex first = model.makeFolder();
    ASSERT_TRUE(first.isValid());
    EXPECT_EQ(first.data(Qt::EditRole).toString(), "New Folder");
    // "New Folder (2)" is a file's name already.
    const QModelIndex second = model.makeFolder();
    EXPECT_EQ(second.data(Qt::EditRole).toString(), "New Folder (3)");
    EXPECT_TRUE(QFileInfo(folder + "/New Folder (3)").isDir());
    EXPECT_TRUE(model.isFolder(second));
    // "New Folder (2)" is a file and therefore comes after both folders, although its number is
    // lower.
    EXPECT_EQ(names(), QStringList({"New Folder", "New Folder (3)", "New Folder (2)", "z.txt"}));

    // The change that the watcher reports later brings no second row.
    writeFile(folder + "/later.txt", "");
    // Once this file shows, the model has taken in a change from disk. Only then does the count
    // tell whether "New Folder" was added twice.
    ASSERT_TRUE(waitFor([&] { return model.indexOf("later.txt").isValid(); }));
    EXPECT_EQ(names().count("New Folder"), 1);

    QString error;
    model.setLocation(Location::computer());
    // The computer place has no folder to create one in, so the call returns an invalid index and
    // explains itself through the error string.
    EXPECT_FALSE(model.makeFolder(&error).isValid());
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(FolderModel, RenamesAndRefusesTakenOrInvalidNames)
{
    writeTree(folder, {{"a.txt", "a"}, {"m.txt", "m"}, {"z.txt", "z"}});
    show(folder);
    const QPersistentModelIndex entry = model.indexOf("a.txt");
    // Setting the data of an entry renames the file on disk, and the backslash is an ordinary
    // character in the name.
    ASSERT_TRUE(model.setData(entry, "y\\name.docx"));
    EXPECT_EQ(readFile(folder + "/y\\name.docx"), "a");
    // The renamed entry moves to its sorted place at once, from row 0 to row 1 between m.txt and
    // z.txt, and the persistent index goes with it.
    EXPECT_EQ(entry.row(), 1);
    EXPECT_EQ(names(), QStringList({"m.txt", "y\\name.docx", "z.txt"}));

    QSignalSpy failed(&model, &KFolderModel::failed);
    // One name each for taken, separator, empty and reserved. Every refusal returns false, leaves
    // the entry's name as it was and sends one failed signal, which makes four.
    for (const QString &refused : QStringList{"z.txt", "sub/name", "", ".."}) {
        EXPECT_FALSE(model.setData(entry, refused)) << refused.toStdString();
        EXPECT_EQ(entry.data(Qt::EditRole).toString(), "y\\name.docx");
    }
    EXPECT_EQ(failed.size(), 4);
    EXPECT_EQ(failed.first().first().toString(), "There is already an item called \"z.txt\" in this folder.");
    // The file whose name was wanted keeps its content: a refused rename must not overwrite it.
    EXPECT_EQ(readFile(folder + "/z.txt"), "z");
}

TEST_F(FolderModel, ComputerListsTheRootTheHomeAndTheVolumes)
{
    QSignalSpy loaded(&model, &KFolderModel::loaded);
    model.setLocation(Location::computer());
    ASSERT_TRUE(waitFor([&] { return !loaded.isEmpty(); }));
    QStringList paths;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row, 0);
        paths += model.filePath(index);
        EXPECT_TRUE(model.isFolder(index));
        // Every entry has to be an existing directory, volumes included.
        EXPECT_TRUE(QFileInfo(paths.last()).isDir()) << paths.last().toStdString();
        EXPECT_FALSE(index.flags() & Qt::ItemIsEditable);
    }
    // Volumes differ from machine to machine, so the test asks for the root and the home without
    // fixing the count or the order.
    EXPECT_TRUE(paths.contains("/"));
    EXPECT_TRUE(paths.contains(QDir::homePath()));
}

TEST_F(FolderModel, ALaterPlaceWinsOverOneStillBeingListed)
{
    writeTree(folder, {{"first/1.txt", ""}, {"second/2.txt", ""}});
    // This listing is started and not awaited. show() then returns at the first loaded signal, so
    // if the first place still reported its result, its file would turn up in the names below.
    model.setLocation(Location::folder(folder + "/first"));
    show(folder + "/second");
    EXPECT_EQ(names(), QStringList({"2.txt"}));
    EXPECT_EQ(model.location(), Location::folder(folder + "/second"));
    // The path must be built from the later place too, not just the list of names.
    EXPECT_EQ(model.filePath(model.index(0, 0)), folder + "/second/2.txt");
}

} // namespace
