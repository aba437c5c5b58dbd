#pragma once

#include <tavorin/Export.h>

#include <QDateTime>
#include <QString>

#include <array>

/// The rules of the recent documents' list that need no widget: the texts and the state of a row, and which rows a
/// tab shows.
namespace tavorin::filedialog::recent {

/// What a row shows of a document's copy, as the cloud service tells it.
enum class RowState : int {
    None = 0, ///< a local file, or a state that the list does not show
    Newest = 1, ///< the local copy is the cloud's
    CloudOnly = 2, ///< in the cloud only: opening it downloads it
    Differs = 3, ///< the local copy differs from the cloud's: opening it downloads the cloud's
    Downloading = 4,
};

/// The list keeps the newest documents, at most so many.
inline constexpr int kMaxItems = 40;
/// The progress of a download that has ended, in percent.
inline constexpr int kFullProgress = 100;

/// The keys of the kind tabs, in their order. The first lets every kind pass; a tab's label is its key translated in
/// the context "KRecentvisitContainter".
inline constexpr std::array<const char *, 5> kKindKeys = {"all", "qpx", "vcs", "pzx", "pdf"};

/// The row state of a cloud document's synchronisation status, a qpx::dravo::FileTransferState: not downloaded
/// (0) in the cloud only; downloaded, downloaded just now or uploaded (1, 6, 8) current; downloading (2); the cloud
/// has a newer version (17) different; any other none.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT RowState stateOfSyncStatus(qint32 syncStatus);

/// "0KB" for nothing, at least "1KB" for less than a KiB, whole KiB below a MiB ("1023KB"), and MiB with two
/// decimals from there ("1.50MB").
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT QString sizeText(qint64 bytes);

/// "yyyy-MM-dd hh:mm:ss" in local time; empty for an invalid time.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT QString timeText(const QDateTime &time);

/// The path that a cloud document shows: its cloud path, less the team documents' folder "团队文档\" that every team
/// document's path begins with (in any letter case).
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT QString cloudPathText(const QString &cloudPath);

/// Whether `kind` is one of the online documents (a flow chart, a mind map, a form), which the host opens by their
/// cloud id, without a file.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT bool isOnlineKind(const QString &kind);

/// The name of a file whose type icon an online kind shows: ".pof", ".pom" or ".form"; empty for any other kind.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT QString onlineIconName(const QString &kind);

/// The address under which the host opens an online flow chart or mind map: "plugin://pageProcesson_Flow?" (or
/// "_Mind?"), the file id, "&" and the group id. Empty for any other kind: a form is opened by its id alone.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT QString onlineDocumentAddress(const QString &kind, const QString &fileId,
                                                                    const QString &groupId);

/// Whether `kind` is the kind of one of the suite's applications, whose tabs follow "all": "qpx", "vcs", "pzx" or
/// "pdf", as the recent-file service writes them.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT bool isApplicationKind(const QString &kind);

/// Whether a document of `kind` shows under the tab `filter`: every kind under an empty filter and "all"; otherwise
/// the kind that the filter names, in any letter case.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT bool passesFilter(const QString &kind, const QString &filter);

} // namespace tavorin::filedialog::recent
