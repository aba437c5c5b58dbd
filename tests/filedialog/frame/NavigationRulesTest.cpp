#include <support/Sandbox.h>
#include <support/Test.h>

#include <tavorin/filedialog/frame/NavigationRules_p.h>

#include <QDir>
#include <QFile>

using namespace tavorin::filedialog;
using namespace tavorin::test;

namespace {

constexpr int kSeparator = 0;

/// The ids of the rows, 0 for a separator.
QList<int> ids(const QList<NavigationRow> &rows)
{
    QList<int> result;
    for (const NavigationRow &row : rows)
        result.append(row.kind == KNameSpaceList::Separator ? kSeparator : row.id);
    return result;
}

TEST(NavigationRules, OrdersThePaneByTheProductVersion)
{
    struct Case
    {
        bool open, showRecent, showCloud, classic;
        int version;
        QList<int> rows;
    } const cases[] = {
        // A version puts Recent Visit and the cloud above the local places.
        {true, true, true, false, 7, {8003, 8017, kSeparator, 8006, 8004, 8005}},
        // One place above is no group of its own: no separator.
        {true, true, false, false, 7, {8003, 8006, 8004, 8005}},
        {false, true, true, false, 7, {8017, 8006, 8004, 8005}},
        {false, false, false, false, 7, {8006, 8004, 8005}},
        // The classic interface has Recent Visit only first, and only without a version.
        {true, true, false, true, 7, {8006, 8004, 8005}},
        // Without a version the local places come first.
        {true, true, true, false, 0, {8006, 8004, 8005, kSeparator, 8003, 8017}},
        // The recent folders follow the last row, below a separator of their own here.
        {true, true, false, true, 0, {8003, 8006, 8004, 8005, kSeparator}},
        {true, false, true, false, 0, {8006, 8004, 8005, 8017}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ids(navigationRows(c.open, c.showRecent, c.showCloud, c.classic, c.version)), c.rows)
            << c.open << c.showRecent << c.showCloud << c.classic << c.version;
    }
}

TEST(NavigationRules, FindsThePlacesAndFallsBackOnTheHomeFolder)
{
    const QString home = QDir::homePath();
    QDir(home).rmdir("Desktop");
    QDir(home).rmdir("Documents");
    EXPECT_EQ(desktopFolder(), home);
    EXPECT_EQ(documentsFolder(), home);
    ASSERT_TRUE(QDir(home).mkdir("Desktop"));
    ASSERT_TRUE(QDir(home).mkdir("Documents"));
    EXPECT_EQ(desktopFolder(), home + "/Desktop");
    EXPECT_EQ(fixedLocation(NavDocuments), Location::folder(home + "/Documents"));
    EXPECT_EQ(fixedLocation(NavComputer), Location::computer());
    EXPECT_EQ(fixedLocation(NavRecentVisit).kind, Location::Kind::Recent);
    EXPECT_EQ(fixedCommand(NavComputer), 41063);
    EXPECT_EQ(fixedCommand(NavRecentFolder), 0);

    const std::pair<int, const char *> keys[] = {{8003, "recent"},     {8004, "desktop"},    {8005, "documents"},
                                                 {8006, "computer"},   {8017, "cloudfiles"}, {8018, "enterprise"},
                                                 {8033, "enterprise"}, {7000, "other"},      {10000, "other"}};
    for (const auto &[id, key] : keys)
        EXPECT_EQ(navigationKeyForId(id), QLatin1String(key)) << id;
}

TEST(NavigationRules, MarksTheEntryOfThePlaceShown)
{
    const std::map<int, Location> places = {
        {7000, Location::folder("/srv/work")},
        {NavDesktop, Location::folder("/home/u/Desktop")},
        {NavDocuments, Location::folder("/home/u")},
        {NavComputer, Location::computer()},
        {NavCloudDocuments, {Location::Kind::Cloud, {}}},
    };
    struct Case
    {
        Location shown;
        int id;
    } const cases[] = {
        {Location::folder("/home/u/Desktop"), NavDesktop},
        {Location::folder("/srv/work"), 7000},
        {Location::computer(), NavComputer},
        {Location::folder("/home/u/Desktop/x"), NavComputer}, // any other folder
        {Location::folder("/Home/u"), NavComputer}, // paths keep their case
        {{Location::Kind::Recent, {}}, -1}, // a place without an entry
        {{Location::Kind::Cloud, {}}, -1}, // the cloud entry has no place of its own
    };
    for (const Case &c : cases)
        EXPECT_EQ(navigationIdFor(places, c.shown), c.id) << c.shown.path.toStdString();
    EXPECT_EQ(navigationIdFor({}, Location::folder("/srv")), -1);
    // Without a desktop folder of the user's, the Desktop entry opens the home folder, which is not its place.
    const Location home = Location::folder(QDir::homePath());
    EXPECT_EQ(navigationIdFor({{NavDesktop, home}, {NavComputer, Location::computer()}}, home), NavComputer);
}

TEST(NavigationRules, ListsRecentFoldersOnceEach)
{
    const auto record = [](RecordType type, const QString &path) {
        RecordInfo info;
        info.recordType = type;
        info.localPath = path;
        return info;
    };
    const RecordInfoList records = {
        record(RecordType::Folder, "/srv/work/"),
        record(RecordType::LocalFile, "/srv/report.docx"),
        record(RecordType::Folder, "/home/u/Desktop"), // the desktop's own entry has it
        record(RecordType::Folder, "/"),
        record(RecordType::Folder, "relative"),
        record(RecordType::Folder, "/srv/a\\b"), // a backslash is a character of the name
        record(RecordType::Folder, "/srv/sixth"),
    };
    const QList<RecentFolderRow> rows = recentFolderRows(records, {"/home/u/Desktop"});
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].id, 7000);
    EXPECT_EQ(rows[0].text, "work");
    EXPECT_EQ(rows[0].path, "/srv/work");
    EXPECT_EQ(rows[1].id, 7003);
    EXPECT_EQ(rows[1].text, "/");

    const RecordInfoList twice = {record(RecordType::Folder, "/srv/work"), record(RecordType::Folder, "/srv/work/")};
    EXPECT_EQ(recentFolderRows(twice, {}).size(), 1);
    EXPECT_EQ(recentFolderRows({record(RecordType::Folder, "/srv/a\\b")}, {}).value(0).text, "a\\b");
}

TEST(NavigationRules, ListsTheAncestorsOfTheFolderShownAndThePlaces)
{
    const QString home = QDir::homePath();
    ASSERT_TRUE(QDir(home).mkpath("Desktop"));
    ASSERT_TRUE(QDir(home).mkpath("Documents"));
    const auto texts = [](const QList<LookInItem> &items) {
        QStringList result;
        for (const LookInItem &item : items)
            result.append(item.text);
        return result;
    };
    int current = -2;
    const QList<LookInItem> items = lookInItems(Location::folder("/srv/work"), &current);
    EXPECT_EQ(texts(items), QStringList({"Computer", "/", "srv", "work", "Desktop", "Documents"}));
    EXPECT_EQ(current, 3);
    EXPECT_EQ(items[2].location, Location::folder("/srv"));
    EXPECT_EQ(items[0].location, Location::computer());

    (void)lookInItems(Location::computer(), &current);
    EXPECT_EQ(current, 0);
    const QList<LookInItem> inRecent = lookInItems({Location::Kind::Recent, {}}, &current);
    EXPECT_EQ(texts(inRecent), QStringList({"Computer", "Recent Visit", "Desktop", "Documents"}));
    EXPECT_EQ(current, 1);
    // A place among the ancestors is not listed twice.
    const QList<LookInItem> inDesktop = lookInItems(Location::folder(home + "/Desktop"), &current);
    EXPECT_EQ(inDesktop.last().text, "Documents");
    EXPECT_EQ(inDesktop.at(current).location, Location::folder(home + "/Desktop"));
    EXPECT_EQ(texts(inDesktop).count("Desktop"), 1);
}

TEST(NavigationRules, PicksTheTypedFolderElseTheSelectionElseTheFolderShown)
{
    const QString base = scratchPath("pick");
    ASSERT_TRUE(QDir().mkpath(base + "/one"));
    ASSERT_TRUE(QDir().mkpath(base + "/two words"));
    QFile file(base + "/file.txt");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    struct Case
    {
        QString typed;
        QStringList selected;
        QString shown;
        bool allowRoot;
        QStringList picked;
    } const cases[] = {
        {"one", {base + "/two words"}, base, false, {base + "/one"}}, // relative to the folder shown
        {"\"two words\"", {}, base, false, {base + "/two words"}}, // quoted
        {base + "/one/", {}, "/", false, {base + "/one"}}, // absolute
        {"~", {}, base, false, {QDir::homePath()}},
        {"file.txt",
         {base + "/one", base + "/file.txt", base + "/two words"},
         base,
         false,
         {base + "/one", base + "/two words"}}, // a file is no folder: the selected folders
        {"missing", {}, base, false, {base}}, // nothing selected: the folder shown
        // A selected root only when allowed; one that the user stands in or names is chosen.
        {"", {"/"}, base, false, {base}},
        {"", {"/"}, base, true, {"/"}},
        {"", {}, "/", false, {"/"}},
        {"/", {base + "/one"}, base, false, {"/"}},
        {"\"one\" \"two words\"",
         {base + "/one", base + "/two words"},
         base,
         false,
         {base + "/one", base + "/two words"}}, // several names: the selection
        {"", {}, "", false, {}}, // a virtual place
    };
    for (const Case &c : cases) {
        EXPECT_EQ(pickedFolders(c.typed, c.selected, c.shown, c.allowRoot), c.picked)
            << c.typed.toStdString() << " in " << c.shown.toStdString();
    }
}

} // namespace
