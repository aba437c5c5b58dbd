#include <support/RecentlyUsedFile.h>
#include <support/Test.h>
#include <support/TestApplication.h>

#include <tavorin/platform/RecentlyUsed.h>

#include <QDir>
#include <QFileSystemWatcher>
#include <QSignalSpy>

using namespace tavorin::test;
using namespace tavorin::platform;

namespace {

QDateTime at(int minutes)
{
    return QDateTime(QDate(2024, 3, 1), QTime(10, 0), Qt::UTC).addSecs(minutes * 60);
}

QStringList pathsOf(const QList<RecentlyUsedEntry> &entries)
{
    QStringList paths;
    for (const RecentlyUsedEntry &entry : entries)
        paths.append(entry.path);
    return paths;
}

} // namespace

TEST(RecentlyUsed, ReadsTheDesktopsListNewestFirstWithTheNamesDecoded)
{
    const QString folder = scratchPath("documents");
    const QString spaced = writeFile(folder + "/Quarter report 2024.txt", "q");
    const QString accented = writeFile(folder + "/Résumé/报告 #1.docx", "r");
    const QString plain = writeFile(folder + "/plain.txt", "p");
    writeRecentlyUsed({{plain, at(1)},
                       {spaced, at(3)},
                       {folder + "/gone.txt", at(4)},
                       {"https://example.org/page.html", at(5)},
                       {accented, at(2)}});
    EXPECT_EQ(recentlyUsedFile(), QDir::homePath() + "/.local/share/recently-used.xbel");

    const QList<RecentlyUsedEntry> entries = readRecentlyUsed();
    EXPECT_EQ(pathsOf(entries), QStringList({spaced, accented, plain}));
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0].time, at(3));
    EXPECT_EQ(pathsOf(readRecentlyUsed(2)), QStringList({spaced, accented})) << "the newest that exist";
    // What the file holds, before the disk is asked.
    EXPECT_EQ(pathsOf(parseRecentlyUsed(readFile(recentlyUsedFile()))).value(0), folder + "/gone.txt");
}

TEST(RecentlyUsed, TakesOnlyLocalFilesAndTheLaterOfChangeAndVisit)
{
    const QByteArray xbel = R"(<?xml version="1.0" encoding="UTF-8"?>
<xbel version="1.0" xmlns:bookmark="http://www.freedesktop.org/standards/desktop-bookmarks">
  <bookmark href="file:///a/changed" added="2024-01-01T00:00:00Z" modified="2024-01-03T00:00:00Z"
            visited="1969-12-31T23:59:59Z"/>
  <bookmark href="file:///a/visited" added="2024-01-01T00:00:00Z" modified="2024-01-02T00:00:00Z"
            visited="2024-01-04T00:00:00Z"/>
  <bookmark href="file://localhost/a/added%2Fonly" added="2024-01-05T00:00:00Z"/>
  <bookmark href="file://other.example/a/remote" modified="2024-01-06T00:00:00Z"/>
  <bookmark href="trash:///a" modified="2024-01-06T00:00:00Z"/>
  <bookmark href="file:///a/nul%00" modified="2024-01-06T00:00:00Z"/>
  <folder><bookmark href="file:///a/in%20folder" modified="2023-12-31T00:00:00Z"/></folder>
  <bookmark href="file:///a/timeless"/>
</xbel>)";
    EXPECT_EQ(pathsOf(parseRecentlyUsed(xbel)),
              QStringList({"/a/added/only", "/a/visited", "/a/changed", "/a/in folder", "/a/timeless"}));
    // Damage ends the list where it begins.
    EXPECT_EQ(pathsOf(parseRecentlyUsed(xbel.left(xbel.indexOf("file://localhost")))),
              QStringList({"/a/visited", "/a/changed"}));
    EXPECT_TRUE(parseRecentlyUsed("not xml").isEmpty());
    EXPECT_TRUE(readRecentlyUsed(-1, scratchPath("missing.xbel")).isEmpty());
}

TEST(RecentlyUsed, AWatcherHearsTheListReplaced)
{
    const TestApplication application;
    const QString file = writeRecentlyUsed({});
    QFileSystemWatcher watcher;
    watchRecentlyUsed(watcher);
    EXPECT_EQ(watcher.files(), QStringList{file});
    QSignalSpy changed(&watcher, &QFileSystemWatcher::directoryChanged);
    // As a toolkit writes it: beside, then over the old one.
    writeRecentlyUsed({{writeFile(scratchPath("new.txt"), "n"), at(0)}}, file + ".new");
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(QFile::rename(file + ".new", file));
    ASSERT_TRUE(waitFor([&] { return !changed.isEmpty(); }));
    watchRecentlyUsed(watcher);
    EXPECT_EQ(watcher.files(), QStringList{file}) << "the new file is watched";
}
