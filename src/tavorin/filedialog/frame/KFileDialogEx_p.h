#pragma once

#include <tavorin/Export.h>
#include <tavorin/comm/services/DravoTypes.h>
#include <tavorin/comm/services/RecordInfo.h>
#include <tavorin/filedialog/folder/Location.h>
#include <tavorin/filedialog/frame/FileDialogOptions.h>

#include <QHash>
#include <QMap>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSet>
#include <QString>

#include <map>
#include <optional>

namespace tavorin::filedialog::NameRules {
struct Decision;
struct Request;
} // namespace tavorin::filedialog::NameRules

class KCloudCtrl;
class KDialogMessageEvent;
class KFileDialogFrame;
class KNseView;
class KRecentvisitContainter;
class KSearchEngine;
class KTooltipCtrl;
class QWidget;

/// One run of the skinned file dialog: the controller that holds what the host asked for (options), what the run
/// leaves (result) and the rules in between, and runs the dialog window, a frameless QDialog, modally. At most one
/// exists at a time in a process; current() finds it.
///
/// The window and its controls are KFileDialogFrame's; the folder it shows is KFolderView's. Commands of the drawn
/// controls arrive in onCommand(), the dialog's own messages in onDialogMessage().
class TAVORIN_AUTOTEST_EXPORT KFileDialogEx : public QObject
{
    Q_OBJECT

public:
    /// A dialog with the default options, not shown.
    explicit KFileDialogEx(QObject *parent = nullptr);
    ~KFileDialogEx() override;

    /// The dialog that exists now, or null.
    [[nodiscard]] static KFileDialogEx *current();

    /// The options of the next run, its result, and its colours.
    ///@{
    [[nodiscard]] tavorin::filedialog::FileDialogOptions &options() { return m_options; }
    [[nodiscard]] const tavorin::filedialog::FileDialogOptions &options() const { return m_options; }
    [[nodiscard]] tavorin::filedialog::FileDialogResult &result() { return m_result; }
    [[nodiscard]] const tavorin::filedialog::FileDialogResult &result() const { return m_result; }
    [[nodiscard]] tavorin::filedialog::DialogColors &colors() { return m_colors; }
    [[nodiscard]] const tavorin::filedialog::DialogColors &colors() const { return m_colors; }
    ///@}

    /// Sets the application name and the colours that go with it.
    void setAppName(const QString &name);

    /// What doModal() answers.
    ///@{
    static constexpr int kCancelled = 0;
    static constexpr int kConfirmed = 1;
    ///@}
    /// The dialog could not be built (its images are missing): the caller falls back on another.
    static constexpr int kNotBuilt = 2;

    /// Runs the dialog modally over `owner` with the options set before: kConfirmed when the user confirmed,
    /// kCancelled when the dialog was cancelled, kNotBuilt when it could not be built.
    int doModal(QWidget *owner);

    /// The dialog window while the run lasts; null before, after, and when its owner went during the run.
    [[nodiscard]] KFileDialogFrame *frame() const;

    /// The folder shown changed (the folder view's notification). A dialog whose window has the property
    /// "CloseByQpxCloud" then confirms, so that it ends with the path that a cloud view gave it.
    void onFolderChange(const tavorin::filedialog::Location &location);

    // The run, as doModal() prepares it for the other parts.
    /// The index of the first security type, from 1, where a save dialog's security pairs follow its filter pairs;
    /// -1 without security pairs.
    [[nodiscard]] int firstSecurityFilterIndex() const { return m_firstSecurityFilterIndex; }
    /// The filter index that the host asked for, or that the extension check or the last command chose.
    [[nodiscard]] int requestedFilterIndex() const { return m_requestedFilterIndex; }
    /// The initial name as the host gave it, joined to the initial folder where that exists.
    [[nodiscard]] const QString &initialFileName() const { return m_initialFileName; }
    /// A path that the dialog chose by itself and then ended with a cancel: it becomes the only result. Set it only
    /// once the path is accepted, since a cancel returns it as chosen.
    void setDeliveredPath(const QString &path) { m_deliveredPath = path; }
    /// Whether the window had the property "CloseByQpxCloud" at the last change of folder or confirmation.
    [[nodiscard]] bool closedByCloud() const { return m_closedByCloud; }
    /// Whether the recent page should ask for the roaming files again; set at every login.
    [[nodiscard]] bool roamingRefreshPending() const { return m_roamingRefreshPending; }
    /// Whether the recent page, when it next shows with an account logged in, asks again for the roaming documents.
    void setRoamingRefreshPending(bool pending) { m_roamingRefreshPending = pending; }
    /// Whether checking the cloud-sync box waits for a login; a login then checks it.
    void setCloudSyncLoginPending(bool pending) { m_cloudSyncLoginPending = pending; }

public Q_SLOTS:
    /// The cloud service's login state changed.
    void onLoginStateChanged();

public:
    // Commands (the drawn controls' clicks and selections) and the confirmation.
    /// Runs the command of control `id` with the notification `code`; non-zero when it handled a confirmation.
    int onCommand(int id, int code = 0);
    /// The Open or Save button, or Enter: non-zero when the dialog may end with the chosen paths.
    int onConfirm();

    // Types and filters.
    /// Fills the type box from the filter pairs and selects the requested type.
    void setupTypeBox();
    /// The type box's selection changed.
    void onFileTypeChanged(bool reselect);

    // Navigation between places, the navigation pane and the look-in list.
    /// Builds the navigation pane's entries on the frame.
    void buildNavigationPane();
    /// Whether `folder` is the place shown; a cloud place without a path of its own never is.
    [[nodiscard]] bool isCurrentFolder(const tavorin::filedialog::Location &folder) const;
    /// Shows the navigation entry `entryId`; `mode` 1 re-opens the cloud entry's stored record.
    int onNavigate(int entryId, int mode);
    /// Shows the folder `path` in the folder view; false when it is no folder that can be shown.
    bool browseTo(const QString &path);
    /// The folder shown, also in the cloud extension's view; empty when a virtual place is shown.
    [[nodiscard]] QString currentFolderPath() const;
    /// Fills the look-in list with the places and the ancestors of the folder shown.
    void updateLookInList();
    /// Folder-pick mode: ends the dialog with the folders chosen; 0 when there was nothing to return.
    int confirmFolderPick();

    // The dialog's own messages.
    /// Handles a message sent to the dialog window; false when it is not one of the dialog's.
    bool onDialogMessage(KDialogMessageEvent &message);
    /// The window has been placed and shown for the first time: the type that the host asked for is selected again,
    /// and the encrypted-document box follows it.
    void onFirstShown();
    /// Whether the cloud does not keep the user's documents by itself: true while nobody is logged in, else whether
    /// the login's roaming mode is other than "auto"; false without a cloud service.
    [[nodiscard]] bool cloudModeIsNotAuto() const;

private:
    tavorin::filedialog::FileDialogOptions m_options;
    tavorin::filedialog::FileDialogResult m_result;
    tavorin::filedialog::DialogColors m_colors;
    QPointer<KFileDialogFrame> m_frame;

    // State of the run.
    /// Builds the frame, runs it and gathers what it leaves; the result of doModal().
    int runFrame(QWidget *owner);
    /// Prepares the initial name and filters of the options for the run.
    void prepareRun();
    /// Shows the initial folder and name in the frame just built.
    void showInitialPlace();
    /// The result paths, the chosen filter index and the check boxes, before the frame goes.
    void gatherResults(bool confirmed);
    void reportRun() const;

    int m_firstSecurityFilterIndex = -1;
    QString m_initialFileName;
    QString m_deliveredPath;
    bool m_closedByCloud = false;
    bool m_roamingRefreshPending = true;
    bool m_cloudSyncLoginPending = false;

    // State of the commands and the confirmation.
    /// Posts one of the commands' sampled usage events, "openfiledialog_top", with the caller and `key` = `value`.
    void reportCommand(const QString &key, const QString &value) const;
    /// Ends the run as Cancel does; what the host gets back is decided by the result alone.
    void cancelDialog();
    /// The run ends without a confirmation, by any road: Cancel, Escape, the window's close.
    void onRejected();
    void onEncryptedDocCommand();
    void runEncryptAction();
    void chooseUserLocation();
    void onCloudSyncCommand();
    void onLookInChosen();
    /// Shows a message over the dialog, its names as plain text. With `question` it asks, and answers whether the
    /// user agreed.
    bool showMessage(const QString &text, const QString &caption = {}, bool question = false);
    /// An open dialog's chosen file does not exist: asks the host's callback what to do.
    void onFileNotFound(const QString &path);
    /// Fills the result with the confirmed paths; false when the user declined to replace a file.
    bool acceptPaths(const QStringList &paths, const QString &overwrite, bool quoted);
    /// What the confirmation decides on: the name box's text in `folder`, with `selected` selected there.
    [[nodiscard]] tavorin::filedialog::NameRules::Request nameRequest(const QString &folder,
                                                                      const QStringList &selected) const;
    /// Asks whether the file `overwrite` may be replaced; true without one.
    bool mayReplace(const QString &overwrite);
    /// Tells the user why the confirmation refused the name.
    void showRefusal(const tavorin::filedialog::NameRules::Decision &decision);
    /// Connects the signals of the folder view and the combo boxes that lead to commands, once.
    void connectCommandSources();

    bool m_closingByCommand = false;
    QPointer<KFileDialogFrame> m_commandSourcesFrame;
    int m_typeBeforeEncrypted = 0;

    // State of the types and filters.
    /// The pairs that the type box shows and the rules of types count in.
    [[nodiscard]] QString typeFilters() const;
    /// The type chosen, from 1 as hosts count.
    [[nodiscard]] int chosenFilterIndex() const;
    [[nodiscard]] QString chosenPattern() const;
    /// The chosen type's description and pattern, which the rule of extension data looks into.
    [[nodiscard]] QString chosenTypeText() const;
    /// Lists the names of the type chosen in the folder view.
    void applyTypeToView();
    /// Keeps the typed name's extension in step with the type chosen (save dialogs only).
    void adjustNameToFilter(bool stripExtension);
    /// The position (from 0) of the "QPX Online Security Document Format" type, or -1.
    [[nodiscard]] int onlineSecurityFormatIndex() const;
    /// While on, a save dialog offers the security format alone.
    void setCloudSaveMode(bool on);
    /// Selects the type that the host or the last command asked for.
    void selectInitialFileType();
    void updateCompatibilityCheck();
    void updateExtDataTip();
    /// Shows the template folder while a template type is chosen, and the folder shown before once it is not.
    void followTemplateFolder();
    [[nodiscard]] bool isTemplateTypeSelected() const;

    int m_requestedFilterIndex = 0;
    /// The type that the name box's text was last made to fit.
    int m_nameFilterIndex = 0;
    int m_cloudSaveTypeIndex = 0;
    bool m_cloudSaveMode = false;
    QSet<QString> m_extensionMap;
    QString m_folderBeforeTemplates;
    QPointer<KTooltipCtrl> m_fileTypeTip;

    // State of the navigation.
public:
    /// Shows the folder view with the controls round it (`show`), or hides them all for a page that covers them;
    /// either way the controls are enabled again. Boxes that the dialog's mode hides stay hidden.
    void enableStandardControls(bool show);
    /// Shows or hides the "Cloud Sync" check box; only a save dialog by its title has one.
    void showCloudSyncBox(bool show);

private:
    /// What an entry of the navigation pane leads to.
    struct NavigationTarget
    {
        int command = 0;
        tavorin::filedialog::Location location;
        /// A company's record, which the cloud places open: "company@" and the company's id.
        QString recordText;
        /// The company's name, under which the cloud places know the record.
        QString recordName;
    };

    [[nodiscard]] double navigationScale() const;
    void addNavigationEntry(int id, const QString &text, const NavigationTarget &target);
    void onRecentFoldersChanged();
    /// Follows the place shown after it changed: marks its entry in the navigation pane, offers the "Cloud Sync" box
    /// in local places, and shows a folder of the cloud documents in the extension's view. `userAction`: the user
    /// went there, so that the extension enters the folder as named. Whether a place shown could be read.
    bool syncNavigationWithFolder(bool userAction);
    /// The cloud and team places: the host's lite callback where the product wants it, else the extension's view or
    /// the cloud page; without either the folder shown stays, and its mark.
    void openCloudPlace(int entryId, int mode);
    /// Shows a local place in the folder view, leaving the cloud places.
    bool showInFolderView(const tavorin::filedialog::Location &location);

    std::map<int, NavigationTarget> m_navigationTargets;

    // State of the pages that cover the folder view: the cloud page, the search page and the cloud extension's view.
public:
    /// The pages that can fill the dialog's centre.
    enum Page : int {
        FolderViewPage = 0,
        CloudPage = 1,
        SearchResultsPage = 2,
    };
    /// The page that covers the folder view: FolderViewPage while none does.
    [[nodiscard]] int activePage() const;
    /// Shows page 0 (the folder view), 1 (the cloud page) or 2 (the search results).
    void switchPage(int page);
    /// Places the pages and the search box for the window's size; the frame's layout ends with it.
    void placePages();
    /// The search page, while the window exists.
    [[nodiscard]] KSearchEngine *searchEngine() const;
    /// The cloud page, while the window exists.
    [[nodiscard]] KCloudCtrl *cloudPage() const;
    /// Whether the folder view shown is the cloud extension's, which searches by itself (set by FDM_SETLOCATION,
    /// cleared when the navigation follows a folder change).
    [[nodiscard]] bool searchMode() const { return m_searchMode; }
    /// Whether the search page is being used.
    void setSearchMode(bool on) { m_searchMode = on; }
    /// Makes the search page, the cloud page and what goes with them once the window's controls exist.
    void createPages();

private:
    /// Remembers the focused control as the one to give the focus back to when the folder view returns.
    void rememberFocus();

    QPointer<KSearchEngine> m_searchEngine;
    QPointer<KCloudCtrl> m_cloudPage;
    QPointer<QWidget> m_rememberedFocus;
    bool m_searchMode = false;

    // State of the search.
public:
    /// Where the search box goes, in the window's coordinates.
    [[nodiscard]] QRect searchBoxRect() const;
    /// Where the result list goes.
    [[nodiscard]] QRect searchPageRect() const;
    /// Shows the result list over the folder view.
    void showSearchPage();
    /// Shows the page that the search page covered.
    void restorePage();
    /// Hands a search to the cloud extension's view, which searches its own folders.
    void searchInShellView(const QString &text);
    /// The cloud extension's view, which searched by itself, goes back to what it showed before.
    void leaveShellViewSearch();
    /// The word sent as "dlgfrom" in usage reports.
    [[nodiscard]] QString origin() const { return m_options.callerTag; }
    /// The id of the navigation entry selected, or -1.
    [[nodiscard]] int currentPlaceId() const;
    /// The result selected in the list changed: in an open dialog the Open button follows whether it can be opened.
    void onSearchSelectionChanged();

private:
    /// Makes the search box and the result list (called by createPages()).
    void createSearchPage();
    /// The confirmation while the search page is shown.
    int confirmSearchResult();
    /// FDM_SEARCHREPORT: a usage report of the search.
    void onSearchReport(const KDialogMessageEvent &message);

    int m_pageBeforeSearch = 0;

    // State of the recent page.
public:
    /// Shows the recent page in place of the folder view while the folder view shows the recent place and no other
    /// page covers it, and hides it otherwise; whether it covers the folder view. Neither in the classic interface,
    /// whose folder view lists the recent files, nor in a dialog without the navigation's recent place. It places the
    /// page and never lays out the window, so that the window's layout can end with it.
    bool updateRecentPage();
    /// Whether the recent page covers the folder view.
    [[nodiscard]] bool isRecentPageShown() const;

public Q_SLOTS:
    /// Fills the page anew from the recent-file service.
    void onSigRecentFileListChanged();
    /// The recent list has gained or lost records: the recent page follows.
    ///@{
    void onSigRecentRecordsAdded(const RecordInfoList &records);
    void onSigRecentRecordsRemoved(const RecordInfoList &records);
    ///@}

private:
    /// Connects the signals of the recent-file service, in an open dialog that offers the recent place.
    void connectRecentProxy();
    /// Where the page goes, in the window.
    [[nodiscard]] QRect recentPageRect() const;
    /// Makes the page the first time that the recent place is shown, and fills it.
    void createRecentPage(const QRect &place);
    void hideRecentPage();
    /// The confirmation while the recent page is shown: the chosen document, or the name typed, opens. 1 when the
    /// run is to end confirmed with it (an online document ends it unconfirmed, with its address); nothing when the
    /// name box holds a path, which the ordinary confirmation takes.
    std::optional<int> confirmRecentItem();
    /// A document in the cloud only: an online one ends the run unconfirmed for the host to open it, another is
    /// downloaded.
    int openCloudDocument(const QString &kind, const QString &fileId, const QString &groupId);
    /// FDM_RECENTITEMCHOSEN: the name of the row chosen goes into the name box.
    void onRecentItemChosen();

    QPointer<KRecentvisitContainter> m_recentPage;

    // State of the cloud extension: its virtual folders, the records it obeys and the view that shows them.
public:
    /// Before the window is shown: loads the cloud extension, which makes the cloud places available.
    void probeCloudShellFolder();
    /// Loads the cloud extension when a cloud place is opened and it is not available yet; whether it is now.
    bool registerCloudNamespaceExtension();
    /// Writes the record that the extension obeys, the folder `folderName` of the cloud documents (their top when
    /// empty), and shows the extension's view; true when the view shows. Nothing without the extension.
    bool writeNseFolderRecord(const QString &folderName, bool entering);
    /// The same for a record of the cloud documents (NseRecord.h), remembered for later or shown once.
    bool writeNseEnterRecord(const QString &recordName, const QString &recordId, bool remember);
    /// Re-enters the record that the extension remembers for the user logged in, else the cloud documents' top.
    void readNseRecord();
    /// The first folder change of a run chooses where the dialog starts.
    void onFirstFolderChange();
    /// The extension's view while it shows the cloud places in the folder view's place, else null.
    [[nodiscard]] QWidget *cloudShellView() const;
    /// Whether the cloud extension's places can be shown.
    [[nodiscard]] bool isCloudNamespaceAvailable() const { return m_cloudNamespaceAvailable; }
    /// The cloud places' name: one of the extension's two virtual folders.
    [[nodiscard]] const QString &cloudNamespacePath() const { return m_cloudNamespacePath; }
    /// The place shown: the cloud place while the extension's view shows, else the folder view's.
    [[nodiscard]] tavorin::filedialog::Location shownPlace() const;
    /// Back and Up while the extension's view shows: within the cloud documents, and from their top out of them.
    void cloudViewBack();
    /// Shows the parent of the cloud extension's place.
    void cloudViewUp();
    /// The folder view takes the extension's view's place again. When it shows a folder of the cloud documents, which
    /// would lead straight back, it goes to the last folder shown outside them.
    void leaveCloudView();
    /// Whether the extension's view, while it shows, shows the documents of that company: its answer to
    /// FDM_COMPANYSHOWN.
    [[nodiscard]] bool cloudViewShowsCompany(const QString &companyId) const;

private:
    /// The confirmation while the extension's view is shown: the name box's text, decided as in the folder view, is
    /// handed to the view, which shows a folder or gives the file to the dialog.
    int confirmInCloudView();
    /// The run is cancelled: the view forgets what it was given.
    void cancelInCloudView();
    /// Shows the extension's view with what the record names; false without the extension.
    bool enterCloudView();
    void onCloudViewFolderChanged();

    QString m_cloudNamespacePath;
    bool m_cloudNamespaceAvailable = false;
    bool m_firstFolderChangeDone = false;
    /// The last folder shown outside the cloud documents, which leaving them shows again.
    QString m_lastRealFolder;
    QPointer<KNseView> m_cloudView;
    bool m_cloudViewShown = false;

    // State of the cloud account: team security, companies, the cloud-sync box and the extension's messages.
public:
    /// Whether the title says that the dialog opens: it holds "打开" or "Open", in any case.
    [[nodiscard]] bool titleSaysOpen() const;
    /// The login state changed: a login asks for the user's companies, which then appear in the navigation pane
    /// below the cloud documents; a logout removes them.
    void updateCompanyItems(bool logined);
    /// Asks the cloud service for the companies of the user logged in; onGetCompanyInfoList() gets the answer.
    void fetchCompanyInfoList();
    /// A save dialog offers the types that the current team allows: the security type alone while the team's
    /// security switch is on, otherwise all of them with the type chosen before.
    void applyTeamSecurity();
    /// A navigation leaves the cloud-save target of the place before: the ids received are forgotten, and a secure
    /// team's save mode is switched off, the team counting as left, so that entering it again applies its rule again.
    void resetCloudSaveState();
    /// The mouse moved over the window, at `point` in its coordinates: the size grip and the help mark of the
    /// "Cloud Sync" box light up, and the mark shows its tip.
    void onMouseMove(QPoint point);
    /// The mouse left the window.
    void onMouseLeave();
    /// Whether the pointer is over the size grip.
    [[nodiscard]] bool isSizeGripHovered() const { return m_sizeGripHovered; }
    /// The tip of the "Cloud Sync" box while it exists.
    [[nodiscard]] KTooltipCtrl *cloudSyncTip() const;
    /// Posts the usage event of the "Cloud Sync" box with `values`; none for no values.
    void reportSaveDialogSync(const QHash<QString, QString> &values) const;
    /// The "Cloud Sync" box is offered: the first offer of a run is counted where the documents do not roam by
    /// themselves.
    void onCloudSyncBoxShown();

public Q_SLOTS:
    /// The cloud service's answer to fetchCompanyInfoList().
    void onGetCompanyInfoList(bool succeeded, const QString &callId, const GetCompanyInfoListResult &result);

private:
    /// Called by createPages(): the team state of a new run and the cloud-sync box's first state.
    void initCloudState();
    /// After the run: a confirmed save tells the cloud client how the document is to roam, where the box was offered.
    void finishCloudSync(bool confirmed);
    /// A save being confirmed hands the secure-save state to the host, and notes whether the "Cloud Sync" choice
    /// was offered.
    void handSecureSaveToHost();
    /// FDM_TEAMLOCATION with the text "<team id>@<second id>", null when the sender gave none: the answer.
    qintptr onTeamLocation(const QString &ids);
    /// FDM_CHOOSEPATH with the path, null when the sender gave none: the answer.
    qintptr onChoosePath(const QString &path);
    /// FDM_SETLOCATION: the extension's view shows again, having searched or chosen a place.
    void onSetLocation(bool canMakeFolder, quint32 place);
    /// FDM_CLOUDHELPTIP: the cloud page shows its help over the page area, or hides it.
    void showCloudHelpTip(bool show);
    /// FDM_QUERYINITIALNAME: copies as much of initialFileName() as fits into `buffer`, terminated.
    void copyInitialName(char16_t *buffer, quintptr capacity) const;
    /// Removes the companies' entries from the navigation pane.
    void removeCompanyItems();
    /// Where the mouse lights the "Cloud Sync" box's help mark; empty while the mark is not shown.
    [[nodiscard]] QRect cloudSyncHoverRect() const;

    /// The team whose security state was applied last: 0 before any, -2 once its place was left.
    qint64 m_currentTeamId = 0;
    /// The ids of the last FDM_TEAMLOCATION: 0 before any, -1 when it could not be read and after a navigation.
    qint64 m_teamId = 0;
    qint64 m_teamSecondId = 0;
    QMap<QString, qint64> m_teamSwitches;
    /// Whether the current team allows the security type alone; the save mode that follows it is m_cloudSaveMode.
    bool m_teamSecure = false;
    /// The "Cloud Sync" choice at the confirmation, which a save then hands to the cloud client.
    bool m_cloudSyncOffered = false;
    bool m_cloudSyncChosen = false;
    bool m_cloudSyncShown = false;
    bool m_sizeGripHovered = false;
    bool m_cloudSyncHovered = false;
    QPointer<KTooltipCtrl> m_cloudSyncTip;

    // State of the save location: where a save starts, the origin button and the folder remembered.
public:
    /// Whether saves follow the fused save logic: the setting "SupportFusionSaveLogic", the host's switch and a
    /// product of version 1.
    [[nodiscard]] bool isFusionSaveLogicSupported() const;
    /// Whether the dialog saves a PDF document (application "pdf", not picking a folder).
    [[nodiscard]] bool isPdfSaveDialog() const;
    /// The new save logic sends the dialog to the cloud documents instead of offering the origin: the button goes,
    /// and the navigation pane reaches down to the window's foot again.
    void removeLastOriginButton();
    /// Under the fused save logic, at the first change of folder: shows the folder of the last save, or, where there
    /// is none, the cloud documents of a logged-in user. Whether the save logic placed the dialog.
    bool openFusionStartFolder();
    /// Makes the button at the pane's foot that leads back to the origin folder, where the save logic offers it.
    void initLastOriginButton();
    /// The fused save logic's origin button; whether it made it.
    bool initFusionOriginButton();
    /// Makes the origin button with `text`.
    void createLastOriginButton(const QString &text);
    /// The folder of a chosen file becomes the last folder that the host is told of ("LastFolder"), unless it lies
    /// in the cloud documents or the cloud extension closed the dialog.
    void rememberChosenFolder(const QString &folder);
    /// After a save under the fused save logic: the folder saved in, where the next save starts.
    void storeFusionLastSaveFolder(const QString &folder, const QStringList &results);
    /// The folder of the document being saved, or the folder last opened: the folder the host started the dialog in.
    [[nodiscard]] QString originFolder() const;
    /// Whether no save dialog of this process has returned a file yet.
    [[nodiscard]] static bool noSaveYet();

private:
    /// After the run: the folders remembered and the new save logic's day.
    void finishSaveLocation(bool confirmed);

    // State of the messages.
    /// The messages of the cloud extension and the host about the cloud and team places; false for other numbers.
    bool onCloudMessage(KDialogMessageEvent &message);
    /// The navigation pane's entries by id, with the names that FDM_MATCHRECORD looks for.
    [[nodiscard]] std::map<int, QString> navigationRecords() const;
};
