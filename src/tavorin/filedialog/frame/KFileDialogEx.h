#pragma once

#include <tavorin/Export.h>
#include <tavorin/filedialog/folder/Location.h>
#include <tavorin/filedialog/frame/FileDialogOptions.h>

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <map>

class KDialogMessageEvent;
class KFileDialogFrame;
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
    explicit KFileDialogEx(QObject *parent = nullptr);
    ~KFileDialogEx() override;

    /// The dialog that exists now, or null.
    [[nodiscard]] static KFileDialogEx *current();

    [[nodiscard]] tavorin::filedialog::FileDialogOptions &options() { return m_options; }
    [[nodiscard]] const tavorin::filedialog::FileDialogOptions &options() const { return m_options; }
    [[nodiscard]] tavorin::filedialog::FileDialogResult &result() { return m_result; }
    [[nodiscard]] const tavorin::filedialog::FileDialogResult &result() const { return m_result; }
    [[nodiscard]] tavorin::filedialog::DialogColors &colors() { return m_colors; }
    [[nodiscard]] const tavorin::filedialog::DialogColors &colors() const { return m_colors; }

    /// Sets the application name and the colours that go with it.
    void setAppName(const QString &name);

    /// What doModal() answers.
    static constexpr int kCancelled = 0;
    static constexpr int kConfirmed = 1;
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
    /// Shows the navigation entry `entryId`; `mode` 1 re-opens the cloud entry's stored record.
    int onNavigate(int entryId, int mode);
    /// Shows the folder `path` in the folder view; false when it is no folder that can be shown.
    bool browseTo(const QString &path);
    /// The folder shown, or empty when a virtual place is shown.
    [[nodiscard]] QString currentFolderPath() const;
    /// Fills the look-in list with the places and the ancestors of the folder shown.
    void updateLookInList();
    /// The page that covers the folder view: 0 none, 1 the cloud page, 2 the search page.
    [[nodiscard]] int activePage() const;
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
    /// Connects the signals of the folder view and the combo boxes that lead to commands, once.
    void connectCommandSources();

    bool m_closingByCommand = false;
    bool m_commandSourcesConnected = false;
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
        /// A company's record, which the cloud places open.
        QString recordText;
    };

    [[nodiscard]] double navigationScale() const;
    void addNavigationEntry(int id, const QString &text, const NavigationTarget &target);
    void onRecentFoldersChanged();
    /// Marks the entry of the place shown in the navigation pane.
    void syncNavigationWithFolder();
    /// The cloud and team places: the host's lite callback where the product wants it; nothing else opens them yet.
    void openCloudPlace(int entryId);

    std::map<int, NavigationTarget> m_navigationTargets;

    // State of the messages.
    /// The messages of the cloud and team places, which a dialog without them answers as having nothing there.
    bool onCloudMessage(KDialogMessageEvent &message);
    /// The navigation pane's entries by id, with the names that FDM_MATCHRECORD looks for.
    [[nodiscard]] std::map<int, QString> navigationRecords() const;
};
