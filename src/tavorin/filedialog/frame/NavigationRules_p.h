#pragma once

#include <tavorin/Export.h>
#include <tavorin/comm/services/RecordInfo.h>
#include <tavorin/filedialog/controls/KNameSpaceList.h>
#include <tavorin/filedialog/folder/Location.h>

#include <QList>
#include <QString>
#include <QStringList>

#include <map>

/// The rules of the file dialog's navigation that need no widget: the entries of the navigation pane, the places
/// behind them, the look-in list and what a folder pick returns.
namespace tavorin::filedialog {

/// The ids of the navigation pane's entries.
enum NavigationId : int {
    NavRecentFolder = 7000, ///< the first of the recent folders, 7000 + their place in the list
    NavRecentVisit = 8003,
    NavDesktop = 8004,
    NavDocuments = 8005,
    NavComputer = 8006,
    NavCloudDocuments = 8017,
    NavTeamDocuments = 8018,
    NavEnterprise = 8033,
    NavCompany = 10000, ///< the first of the companies
};
/// At most so many recent folders are listed.
inline constexpr int kRecentFolderCount = 5;

/// One row of the navigation pane, as it is built.
struct NavigationRow
{
    int kind = KNameSpaceList::Entry; ///< or KNameSpaceList::Separator
    int id = 0; ///< 0 for a separator
};

/// The rows of the navigation pane in their order. `version` is the product's "VersionID": 0 lists the local places
/// first. Recent Visit is an open dialog's with `showRecent`, and the cloud documents are there with `showCloud`. A
/// separator opens the next group once two places or more stand above it; the recent folders follow the last row.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT QList<NavigationRow> navigationRows(bool open, bool showRecent, bool showCloud,
                                                                          bool classic, int version);

/// The desktop folder, or the home folder when the user has none.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT QString desktopFolder();
/// The documents folder, or the home folder when the user has none.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT QString documentsFolder();
/// The place behind a fixed entry of the pane; a cloud place without a path for the cloud entries.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT Location fixedLocation(int id);
/// Whether `place`, the place of the entry `id`, is the home folder that Desktop or My Documents opens because the user
/// has no such folder (or set it to the home folder): the home folder is then not that entry's, and it marks it only
/// when it brought the dialog there.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT bool isHomeStandIn(int id, const Location &place);
/// The first value of a fixed entry's target: non-zero for the places of the pane's first groups.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT int fixedCommand(int id);
/// The word that usage reports give an entry: "recent", "desktop", "documents", "computer", "cloudfiles",
/// "enterprise" or "other".
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT QString navigationKeyForId(int id);

/// The entry that marks `shown` among the entries' `places`: the first whose place it is, other than one that only
/// stands in for a folder that the user lacks (isHomeStandIn()); else Computer for any other folder, and -1 for a place
/// that has no entry.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT int navigationIdFor(const std::map<int, Location> &places, const Location &shown);

/// A recent folder for the pane.
struct RecentFolderRow
{
    int id = 0;
    QString text;
    QString path;
};
/// The recent folders of the host's records that the pane lists: folder records whose path is none of `known`, each
/// with the id 7000 + its place among the records and the folder's name (the whole path for "/").
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT QList<RecentFolderRow> recentFolderRows(const RecordInfoList &records,
                                                                              const QStringList &known);

/// One item of the look-in list.
struct LookInItem
{
    Location location;
    QString text;
};
/// The look-in list when `shown` is shown: Computer, the recent documents while they are shown, "/" and each folder
/// down to the one shown, then the desktop and the documents when they are not among those. `current` is the index of
/// the item shown, -1 when none is.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT QList<LookInItem> lookInItems(const Location &shown, int *current);

/// What a folder pick returns: the one folder that the name box names, as the confirmation reads a typed name
/// (absolute, relative to the folder shown, or from "~"; quoted or not); else the selected folders; else the folder
/// shown. A selected "/" only with `allowRoot`. Empty when there is nothing to return.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT QStringList pickedFolders(const QString &typed, const QStringList &selected,
                                                                const QString &shown, bool allowRoot);

} // namespace tavorin::filedialog
