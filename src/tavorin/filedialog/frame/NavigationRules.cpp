/*
 * Works out the contents of the navigation pane and the look-in list, and which entry or folder a
 * given place or pick stands for. Places are passed around as Location values: fixedLocation()
 * supplies those behind the fixed ids, and navigationIdFor() goes the other way, from a place to
 * an id. desktopFolder() and documentsFolder() may both fall back to the home folder, so the code
 * that compares places has to allow for two entries that lead to one folder. Typed names go
 * through NameRules, which keeps a folder pick in line with the name box.
 */
#include "NavigationRules_p.h"

#include <tavorin/filedialog/frame/NameRules_p.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace tavorin::filedialog {

namespace {

// The first values of the fixed entries' targets.
enum NavigationCommand : int {
    CommandRecent = 41060,
    CommandDesktop = 41061,
    CommandDocuments = 41062,
    CommandComputer = 41063,
};

// The translation context of the look-in texts. It has to match the one in the translation
// catalogues, or the English source text is shown.
constexpr char kContext[] = "KFileDialogEx";
constexpr char kRoot[] = "/";

QString standardFolder(QStandardPaths::StandardLocation location)
{
    // writableLocation() can return an empty path or one that doesn't exist, so the folder is
    // checked on disk before it is used.
    const QString folder = QStandardPaths::writableLocation(location);
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? QDir::cleanPath(folder) : QDir::homePath();
}

/// The one folder that the name box names, read as the confirmation reads a typed name; empty for anything else.
QString typedFolder(const QString &typed, const QString &shown)
{
    // Two or more names, or none, give no folder, so the caller moves on to the selection.
    const QStringList names = NameRules::splitNames(typed);
    const QString path = names.size() == 1 ? NameRules::resolve(names.constFirst(), shown) : QString();
    return !path.isEmpty() && QFileInfo(path).isDir() ? path : QString();
}

QString folderName(const QString &path)
{
    // dirName() is empty for the root, and the path itself serves as its label.
    const QString name = QDir(path).dirName();
    return name.isEmpty() ? path : name;
}

} // namespace

QList<NavigationRow> navigationRows(bool open, bool showRecent, bool showCloud, bool classic, int version)
{
    QList<NavigationRow> rows;
    // Counts places, not rows, so that separators don't add to the threshold of two.
    int targets = 0;
    const auto entry = [&](int id) {
        rows.append({KNameSpaceList::Entry, id});
        ++targets;
    };
    // A separator goes between groups only when the rows above hold two places or more.
    const auto separator = [&] {
        if (targets >= 2)
            rows.append({KNameSpaceList::Separator, 0});
    };
    const auto localPlaces = [&] {
        entry(NavComputer);
        entry(NavDesktop);
        entry(NavDocuments);
    };
    const bool recent = open && showRecent;
    if (version == 0) {
        if (recent && classic)
            entry(NavRecentVisit);
        localPlaces();
    }
    if (recent) {
        separator();
        if (!classic)
            entry(NavRecentVisit);
    }
    if (showCloud)
        entry(NavCloudDocuments);
    if (version != 0) {
        // With Recent Visit alone above, the count is 1 and the local places follow directly; with
        // the cloud documents as well it is 2 and a separator comes first.
        separator();
        localPlaces();
    }
    return rows;
}

QString desktopFolder()
{
    return standardFolder(QStandardPaths::DesktopLocation);
}

QString documentsFolder()
{
    return standardFolder(QStandardPaths::DocumentsLocation);
}

Location fixedLocation(int id)
{
    switch (id) {
    case NavRecentVisit:
        return {Location::Kind::Recent, {}};
    case NavDesktop:
        return Location::folder(desktopFolder());
    case NavDocuments:
        return Location::folder(documentsFolder());
    case NavComputer:
        return Location::computer();
    default:
        // Every id without a case of its own ends here, so all such entries share one equal,
        // pathless value. navigationIdFor() therefore leaves pathless cloud places out of its
        // search.
        return {Location::Kind::Cloud, {}};
    }
}

bool isHomeStandIn(int id, const Location &place)
{
    // The home folder is where those entries lead when the user has no folder of theirs, or set it to the home folder,
    // as one does to do without it.
    return (id == NavDesktop || id == NavDocuments) && place == Location::folder(QDir::cleanPath(QDir::homePath()));
}

int fixedCommand(int id)
{
    switch (id) {
    case NavRecentVisit:
        return CommandRecent;
    case NavDesktop:
        return CommandDesktop;
    case NavDocuments:
        return CommandDocuments;
    case NavComputer:
        return CommandComputer;
    default:
        return 0;
    }
}

QString navigationKeyForId(int id)
{
    switch (id) {
    case NavRecentVisit:
        return QStringLiteral("recent");
    case NavDesktop:
        return QStringLiteral("desktop");
    case NavDocuments:
        return QStringLiteral("documents");
    case NavComputer:
        return QStringLiteral("computer");
    case NavCloudDocuments:
        return QStringLiteral("cloudfiles");
    case NavTeamDocuments:
    case NavEnterprise:
        return QStringLiteral("enterprise");
    default:
        // Recent folders, from 7000, and companies, from 10000, are reported under this word.
        return QStringLiteral("other");
    }
}

int navigationIdFor(const std::map<int, Location> &places, const Location &shown)
{
    // The map runs in ascending order of id, so when two entries share a place the lower id wins:
    // a recent folder at 7000 comes before Desktop at 8004.
    for (const auto &[id, place] : places) {
        const bool placeless = place.kind == Location::Kind::Cloud && place.path.isEmpty();
        if (!placeless && place == shown && !isHomeStandIn(id, place))
            return id;
    }
    // Computer stands for a folder without an entry only if the pane has a Computer entry at all.
    if (shown.isFolder() && !shown.path.isEmpty() && places.count(NavComputer))
        return NavComputer;
    return -1;
}

QList<RecentFolderRow> recentFolderRows(const RecordInfoList &records, const QStringList &known)
{
    QList<RecentFolderRow> rows;
    // Starts from the known paths and grows with each row, so one list rules out both kinds of
    // duplicate. The comparison is by exact text against a cleaned path, so `known` must hold
    // clean paths too.
    QStringList listed = known;
    // The limit counts records, not rows: a skipped record uses up its place. Folder, file, folder
    // gives the ids 7000 and 7002.
    for (int index = 0; index < records.size() && index < kRecentFolderCount; ++index) {
        const RecordInfo &record = records.at(index);
        const QString raw = record.localPath.isEmpty() ? record.folder : record.localPath;
        if (record.recordType != RecordType::Folder || raw.isEmpty() || !QDir::isAbsolutePath(raw))
            continue;
        const QString path = QDir::cleanPath(raw);
        if (listed.contains(path))
            continue;
        listed.append(path);
        rows.append({NavRecentFolder + index, folderName(path), path});
    }
    return rows;
}

QList<LookInItem> lookInItems(const Location &shown, int *current)
{
    QList<LookInItem> items;
    int shownIndex = -1;
    items.append({Location::computer(), QCoreApplication::translate(kContext, "Computer")});
    if (shown.kind == Location::Kind::Computer)
        shownIndex = 0;
    // The recent documents are a place of their own, as the computer is, and the box names the place shown.
    if (shown.kind == Location::Kind::Recent) {
        shownIndex = int(items.size());
        items.append({shown, QCoreApplication::translate(kContext, "Recent Visit")});
    }

    QStringList paths;
    // The loop below leaves only at "/". A relative path would shrink to "." and stay there, hence
    // the test for an absolute one.
    if (shown.isFolder() && QDir::isAbsolutePath(shown.path)) {
        QString path = QDir::cleanPath(shown.path);
        for (;;) {
            paths.prepend(path);
            if (path == QLatin1String(kRoot))
                break;
            path = QFileInfo(path).path();
        }
        // For "/srv/docs" the items are Computer, "/", "srv" and "docs", and the index of the one
        // shown is 3.
        for (const QString &folder : qAsConst(paths))
            items.append({Location::folder(folder), folderName(folder)});
        shownIndex = items.size() - 1;
    }
    for (const QString &place : {desktopFolder(), documentsFolder()}) {
        if (!paths.contains(place)) {
            // Remembering the place keeps the home folder from being listed twice when it stands
            // in for both desktop and documents.
            paths.append(place);
            items.append({Location::folder(place), folderName(place)});
        }
    }
    if (current)
        *current = shownIndex;
    return items;
}

// The sources are tried in order and never mixed: a typed folder hides the selection, and selected
// folders hide the folder shown. Selected files are dropped, so a selection of files alone falls
// through to the folder shown.
QStringList pickedFolders(const QString &typed, const QStringList &selected, const QString &shown, bool allowRoot)
{
    const auto isFolder = [](const QString &path) { return !path.isEmpty() && QFileInfo(path).isDir(); };
    const QString folder = typedFolder(typed, shown);
    if (isFolder(folder))
        return {folder};
    // The root, which a host may not want, is refused only among the selected items: a user who names it or stands
    // in it with nothing selected chose it.
    QStringList folders;
    for (const QString &path : selected) {
        const QString clean = QDir::cleanPath(path);
        if (isFolder(clean) && (allowRoot || clean != QLatin1String(kRoot)))
            folders.append(clean);
    }
    if (!folders.isEmpty())
        return folders;
    if (isFolder(shown))
        return {QDir::cleanPath(shown)};
    return {};
}

} // namespace tavorin::filedialog
