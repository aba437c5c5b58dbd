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
    quint32 window = 0xB88259;
    quint32 windowText = 0xB88259;
    quint32 text = 0x000000;
    quint32 inactiveButton = 0xBF8054;
    quint32 activeButton = 0xBF8054;
    quint32 shadow = 0xBBBBBB;
    quint32 inactiveHighlight = 0xBF8054;
    quint32 activeHighlight = 0xBF8054;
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
    QString title;
    QString appName; ///< "qpxoffice", "qpx", "vcs", "pzx", "pdf" choose colours, images and the recent tab
    QString filter; ///< the pairs that the type box shows ("Filter" of an open dialog, "allFilter" of a save one)
    QString filterPairs; ///< the pairs that the rules of types count in ("Filters")
    QString securityFilterPairs; ///< appended to filterPairs for a save dialog
    int filterIndex = 0; ///< from 1; 0 is the first
    QString initialDir;
    QString initialName; ///< save dialogs only
    QString defaultExt; ///< save dialogs only, without the dot
    QString templateFolder;
    QString confirmText; ///< the Open button's text; empty for "Open" or "Save"
    QString callerTag; ///< "InfoColFrom", reported as "dlgfrom"
    QString openSavedText; ///< the open-saved-file check box; none when empty
    int openSavedInitial = 0;
    bool thirdCheckShown = false; ///< the compatibility check box
    int thirdCheckInitial = 0;
    QString thirdCheckText;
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
    bool hideNameBoxes = false; ///< "IsOpenSaveFileDialog"
    int cloudState = 1; ///< answered to FDM_QUERYFLAG
    int returnFilePath = 0; ///< the window property "ReturnFilePath"
    int extObjects = 0;
    bool saveAs = false;
    bool newCloudFile = false;
    bool fusedSaveLogic = false; ///< the host's switch of the fused save logic; no input key sets it
    bool confirmOverwrite = false;
    bool helioMode = false;
    bool helioShellless = false;
    QWidget *parent = nullptr; ///< also the receiver of "showInsertPhonePic"
    IFileDialogHostEx *host = nullptr; ///< the host's, for the cloud page; may be null
    NotFoundCallback notFound;
    CloudEntryCallback cloudEntry;
};

/// What a run leaves for the facade's output keys.
struct FileDialogResult
{
    QStringList paths; ///< the chosen files, "/"-separated
    QStringList cloudResults; ///< folders picked, and texts that outside components delivered
    int reportedFilterIndex = 1; ///< "GetFileExtendSel"
    bool openedFromCloud = false;
    bool needOpenByCloudLoading = false;
    bool openRecentFormFile = false;
    QString cloudFileId;
    QString cloudResultString; ///< "HelpLink"
    QString lastFolder;
    bool openSavedChecked = false;
    bool compatibilityChecked = false;
    bool needCacheState = false;
    QString cachedFilePath;
    int extensionCheck = 0; ///< "CheckSaveExtensionWidthExtObjects"
    bool fileNameHasQuotes = false;
};

} // namespace tavorin::filedialog
