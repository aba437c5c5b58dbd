#pragma once

#include <QRgb>
#include <QString>
#include <QStringList>

#include <functional>

class IFileDialogHostEx;
class QObject;
class QWidget;

namespace tavorin::filedialog {

/// The eight colours of a dialog, as 0xBBGGRR values; fromColorRef() makes each a QRgb.
struct DialogColors
{
    /// The roles of a window's colours, as in a Windows colour scheme.
    ///@{
    quint32 window = 0xB88259;
    quint32 windowText = 0xB88259;
    quint32 text = 0x000000;
    quint32 inactiveButton = 0xBF8054;
    quint32 activeButton = 0xBF8054;
    quint32 shadow = 0xBBBBBB;
    quint32 inactiveHighlight = 0xBF8054;
    quint32 activeHighlight = 0xBF8054;
    ///@}
};

/// Called by an open dialog when the chosen file does not exist: -1 shows the dialog's own message, 2 cancels the
/// dialog, anything else does nothing more. The window is the dialog's.
using NotFoundCallback = std::function<int(const QObject *dialog, QWidget *window, const QString &path)>;
/// Called in place of opening the cloud entries where the product is the lite version.
using CloudEntryCallback = std::function<void(const QObject *dialog, QWidget *window)>;

/// What the host sets before a run of the file dialog. The facade fills it from its input keys; every field keeps
/// its value when the key is absent. Filter texts are "|"-separated pairs of a description and a pattern, the
/// patterns being ";"-separated masks such as "*.docx".
struct FileDialogOptions
{
    bool open = true; ///< an open dialog; false for a save dialog
    QString title; ///< the window's title; empty for "Open" or "Save As"
    QString appName; ///< "qpxoffice", "qpx", "vcs", "pzx", "pdf" choose colours, images and the recent tab
    QString filter; ///< the pairs that the type box shows ("Filter" of an open dialog, "allFilter" of a save one)
    QString filterPairs; ///< the pairs that the rules of types count in ("Filters")
    QString securityFilterPairs; ///< appended to filterPairs for a save dialog
    int filterIndex = 0; ///< from 1; 0 is the first
    QString initialDir; ///< the folder shown first
    QString initialName; ///< save dialogs only
    QString defaultExt; ///< save dialogs only, without the dot
    QString templateFolder; ///< the folder of the application's templates, for a save dialog
    QString confirmText; ///< the Open button's text; empty for "Open" or "Save"
    QString callerTag; ///< "InfoColFrom", reported as "dlgfrom"
    QString openSavedText; ///< the open-saved-file check box; none when empty
    int openSavedInitial = 0; ///< that box's first state
    bool thirdCheckShown = false; ///< the compatibility check box
    int thirdCheckInitial = 0; ///< its first state
    QString thirdCheckText; ///< its text
    /// The switches of the input keys of these meanings: the cloud command, no cloud items, several files, the new
    /// icons, the recent and cloud places, the phone-picture and encryption buttons, the encrypted-document box, a
    /// folder pick, and whether a pick may be a drive's root.
    ///@{
    bool cloudCommand = false;
    int ignoreCloudItems = 0;
    bool multiSelect = false;
    bool newIcon = false;
    bool showRecent = true;
    bool showCloud = true;
    bool showPhonePicButton = false;
    bool showEncryptButton = false;
    bool encryptedDocCheck = false;
    bool folderPick = false;
    bool allowRoot = false;
    ///@}
    bool hideNameBoxes = false; ///< "IsOpenSaveFileDialog"
    int cloudState = 1; ///< answered to FDM_QUERYFLAG
    int returnFilePath = 0; ///< the window property "ReturnFilePath"
    int extObjects = 0; ///< how many extension objects the document carries; see the type rules
    bool saveAs = false; ///< a "Save As" rather than a first save
    bool newCloudFile = false; ///< the document is a new cloud file
    bool fusedSaveLogic = false; ///< the host's switch of the fused save logic; no input key sets it
    bool confirmOverwrite = false; ///< ask before a save replaces a file
    bool helioMode = false; ///< the Helio interface
    bool helioShellless = false; ///< the Helio interface without its shell
    QWidget *parent = nullptr; ///< also the receiver of "showInsertPhonePic"
    IFileDialogHostEx *host = nullptr; ///< the host's, for the cloud page; may be null
    NotFoundCallback notFound; ///< may be empty
    CloudEntryCallback cloudEntry; ///< may be empty
};

/// What a run leaves for the facade's output keys.
struct FileDialogResult
{
    QStringList paths; ///< the chosen files, "/"-separated
    QStringList cloudResults; ///< folders picked, and texts that outside components delivered
    int reportedFilterIndex = 1; ///< "GetFileExtendSel"
    /// Where the choice came from: the cloud, a cloud file still to be loaded, the recent list, and the cloud file's
    /// id.
    ///@{
    bool openedFromCloud = false;
    bool needOpenByCloudLoading = false;
    bool openRecentFormFile = false;
    QString cloudFileId;
    ///@}
    QString cloudResultString; ///< "HelpLink"
    QString lastFolder; ///< the folder shown last
    bool openSavedChecked = false; ///< the open-saved-file box
    bool compatibilityChecked = false; ///< the compatibility box
    /// Whether the choice is to be cached, and where.
    ///@{
    bool needCacheState = false;
    QString cachedFilePath;
    ///@}
    int extensionCheck = 0; ///< "CheckSaveExtensionWidthExtObjects"
    bool fileNameHasQuotes = false; ///< the typed name was quoted
};

} // namespace tavorin::filedialog
