#pragma once

#include <tavorin/Export.h>
#include <tavorin/filedialog/frame/FileDialogOptions.h>

#include <QMap>
#include <QPalette>
#include <QString>
#include <QStringList>

class IFileDialogHostEx;
class IPluginExControlBase;
class KFileDialogEx;
class QWidget;

/// The suite's open and save dialog, for a host. The host fills a map of input keys, hands it over with a map for the
/// output keys, and calls showModal(), which runs one dialog on the calling thread and returns the paths chosen,
/// "/"-separated. Where the dialog cannot be built (its images are missing), Qt's own dialog asks instead, with the
/// same title, folder and types.
///
/// Input keys of an open dialog: "Title", "Filter" (the types shown, "description|pattern|..." with ";"-separated
/// masks), "Filters" (the pairs that the type rules count in), "InitialDir", "Index" (the type, from 1; 0 is the
/// first), "selectedFilter" (Qt's dialog only), "AppName", "IsCloudCmdTag", "IgnoreCloudItemLogic", "AllowMultiSel",
/// "IsNewIcon", "IsShowRecentTab", "IsShowCloudTab", "IsShowPhonePicBtn", "ConfirmButton", "IsOpenDirDialog" (pick
/// folders), "AllowSelRoot", "IsSupportCloudState", "InfoColFrom", "returnFilePath".
///
/// Input keys of a save dialog: "Title", "FilePath" and "FilterForQT" (Qt's dialog only), "Filters", "allFilter" (the
/// types shown), "selectedFilter", "InitialDir", "InitialName", "DefaultExt", "DefaultFilterIndex", "AppName",
/// "ShowEncryptBtn", "SecurityFilters", "OpenSavedFileText", "IsDefaultOpenSaved", "MaintainCmptInit",
/// "MaintainCmptOptionText", "templates", "ExtObjects", "isSaveAs", "IgnoreCloudItemLogic", "IsCloudCmdTag",
/// "IsConfirmOverwrite", "IsNewIcon", "IsShowRecentTab", "IsShowCloudTab", "ShowSaveAccountEncryptDocCheck" ("true"),
/// "SaveNewCloudFile" ("newToCloud"), "IsOpenSaveFileDialog" (pick a folder to save in).
///
/// Numbers are decimal; text that is no number counts as 0. Other keys are ignored.
///
/// Output keys, written after every run that is no folder pick: "GetFileExtendSel" (the type chosen, from 1) and
/// "HelpLink"; of an open dialog also "openSrc", "IsNeedOpenByCloudLoading", "IsOpenRecentFormFile", "CloudFileId"
/// and "LastFolder" (the folder of the chosen files); of a save dialog "IsOpenSavedFile", "IsMaintainCompatibility",
/// "IsNeedCacheStateInfo", "GetCachedFilePathName", "CheckSaveExtensionWidthExtObjects" and "IsFileNameHasQuotes".
///
/// One facade may run any number of dialogs, one after another; its settings stay for the next. The maps are the
/// host's and must live during showModal().
class TAVORIN_EXPORT KtvInputBox
{
public:
    /// The kinds of dialog that showModal() runs.
    enum Mode { SaveMode = 0, OpenMode = 1 };

    KtvInputBox();
    /// Copies the settings and the host's pointers.
    ///@{
    KtvInputBox(const KtvInputBox &other);
    KtvInputBox &operator=(const KtvInputBox &other);
    ///@}
    ~KtvInputBox();

    /// Stores the host's interface and maps; the maps are read and written by the next runs. Nothing in the dialog
    /// asks for `control`, which is taken for the hosts that hand one over.
    void init(IFileDialogHostEx *host, IPluginExControlBase *control, QMap<QString, QString> *in,
              QMap<QString, QString> *out);
    /// The colours of the dialog: Window, WindowText, Text, Button, Shadow and Highlight, where valid.
    void setThemePalette(const QPalette &palette);
    /// The new shell's modes: the dialog tells its owner which window it is, and takes no path from outside in the
    /// shellless one.
    ///@{
    void setHelioMode(bool on);
    void setHelioShelllessMode(bool on);
    ///@}
    /// Called by an open dialog when the chosen file does not exist.
    void setOpenDlgNotFoundFileCallBack(tavorin::filedialog::NotFoundCallback callback);
    /// Called by open and save dialogs in place of opening the cloud entries of the lite version.
    void setLiteVersonNSEClickCallback(tavorin::filedialog::CloudEntryCallback callback);

    /// The output key's value from the last run; empty without the map or the key.
    [[nodiscard]] QString getOutputValue(const QString &key) const;

    /// Runs an open dialog (`mode` non-zero) or a save dialog over `parent`, and returns the paths chosen: none when
    /// cancelled, and none at all, without a look at a key, while either map is missing.
    QStringList showModal(QWidget *parent, int mode);

protected:
    /// The input key's value; empty without the map or the key.
    [[nodiscard]] QString getInputValue(const QString &key) const;
    /// Runs an open or a save dialog, as showModal() does.
    ///@{
    QStringList showOpenDlg(QWidget *parent);
    QStringList showSaveDlg(QWidget *parent);
    ///@}
    /// The host's "|"-separated pairs in the form of Qt's own dialog, for the run that stands in.
    [[nodiscard]] static QString _transFilter(const QString &filter);
    /// Gives `dialog` the valid colours of the theme palette, over those of its application.
    void _applyThemePalette(KFileDialogEx *dialog) const;

private:
    /// What open and save runs read alike.
    void readCommonKeys(KFileDialogEx &dialog) const;
    /// Qt's dialog for a folder, where the dialog's own could not be built.
    [[nodiscard]] QStringList pickFolderWithQt(QWidget *parent, bool allowRoot) const;
    void setOutput(const QString &key, const QString &value) const;
    void setOutput(const QString &key, int value) const;

    QMap<QString, QString> *m_in = nullptr;
    QMap<QString, QString> *m_out = nullptr;
    QPalette m_palette;
    bool m_helioMode = false;
    bool m_helioShellless = false;
    IFileDialogHostEx *m_host = nullptr;
    tavorin::filedialog::NotFoundCallback m_notFound;
    tavorin::filedialog::CloudEntryCallback m_cloudEntry;
};
