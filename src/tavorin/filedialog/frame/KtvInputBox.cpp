/*
 * Turns a host's map of text keys into the options of one KFileDialogEx run, and the run's result
 * back into paths and output keys. init() must hand over both maps before showModal(), which picks
 * the open or the save path. Both paths read the shared keys in readCommonKeys(), add their own,
 * apply the palette and run the dialog modally. When the dialog reports that it was not built, a
 * Qt dialog asks in its place. The maps stay the host's, while the palette, modes and callbacks
 * live in the object and serve later runs.
 */
#include <tavorin/filedialog/frame/KtvInputBox.h>

#include <tavorin/diag/usage/KDcInfoCDetail_p.h>
#include <tavorin/filedialog/controls/ColorRef.h>
#include <tavorin/filedialog/frame/DialogRunRules_p.h>
#include <tavorin/filedialog/frame/KFileDialogEx_p.h>
#include <tavorin/runtime/config/Product.h>
#include <tavorin/skin/resources/KLiteUiRes_p.h>

#include <QApplication>
#include <QColor>
#include <QDir>
#include <QFileDialog>
#include <QHash>

using namespace tavorin::filedialog;

namespace {

// Product feature that the cloud tab depends on, whatever the host's key says; see
// readCommonKeys().
const QString kCloudDocsFeature = QStringLiteral("EnableCloudDocs");
// The value of "openSrc" for a file opened from the cloud page, which hosts compare with.
const QString kOpenedFromCloud = QStringLiteral("dazeduveraridiri");

/// A number as the host writes it; text that is no decimal number counts as 0.
int number(const QString &value)
{
    // toInt() gives 0 on failure, so "7" is 7, while an empty text, "true" and "3000000000", which
    // overflows an int, are all 0.
    return value.toInt();
}

// Any non-zero number is on: "1" and "-1" are true, but "0", an empty text and the word "true" are
// false. Keys that hold words therefore need a comparison of their own, as in showSaveDlg().
bool flag(const QString &value)
{
    return number(value) != 0;
}

/// A flag that keeps its default while the key is empty.
bool flagOr(const QString &value, bool fallback)
{
    // With a fallback of true, a missing key stays true and "0" switches it off. So does "yes",
    // which is not empty and counts as 0.
    return value.isEmpty() ? fallback : flag(value);
}

/// The application's palette without the colours that a host must set for them to count.
QPalette initialPalette()
{
    QPalette palette = QApplication::palette();
    // Without a colour group, setColor() covers the active, inactive and disabled groups alike.
    // The invalid colours fail the isValid() tests in _applyThemePalette(), so the dialog keeps
    // its own. Button and Shadow are not cleared and count even when the host sets no palette.
    for (const auto role :
         {QPalette::Window, QPalette::WindowText, QPalette::Text, QPalette::Highlight, QPalette::Light})
        palette.setColor(role, QColor());
    return palette;
}

} // namespace

// The application's palette is read once, here; a later change to it does not reach this object.
KtvInputBox::KtvInputBox()
    : m_palette(initialPalette())
{
}

// The copy shares the host's maps with the original, so runs of either write their output into the
// same map.
KtvInputBox::KtvInputBox(const KtvInputBox &other) = default;
KtvInputBox &KtvInputBox::operator=(const KtvInputBox &other) = default;
KtvInputBox::~KtvInputBox() = default;

void KtvInputBox::init(IFileDialogHostEx *host, IPluginExControlBase *control, QMap<QString, QString> *in,
                       QMap<QString, QString> *out)
{
    Q_UNUSED(control)
    m_host = host;
    // Only the pointers are kept and the keys are read during a run, so the host may still fill or
    // change the map between init() and showModal().
    m_in = in;
    m_out = out;
}

void KtvInputBox::setThemePalette(const QPalette &palette)
{
    // Replaces the whole palette, so the roles that initialPalette() cleared count again wherever
    // the host's palette has a valid colour.
    m_palette = palette;
}

void KtvInputBox::setHelioMode(bool on)
{
    m_helioMode = on;
}

// Handed on by showOpenDlg() alone; the general mode set above goes to both kinds of dialog.
void KtvInputBox::setHelioShelllessMode(bool on)
{
    m_helioShellless = on;
}

// Used by open runs only. An empty callback replaces an earlier one.
void KtvInputBox::setOpenDlgNotFoundFileCallBack(NotFoundCallback callback)
{
    m_notFound = std::move(callback);
}

void KtvInputBox::setLiteVersonNSEClickCallback(CloudEntryCallback callback)
{
    m_cloudEntry = std::move(callback);
}

QString KtvInputBox::getInputValue(const QString &key) const
{
    // value() does not insert a missing key as operator[] would, so reading leaves the host's map
    // unchanged.
    return m_in ? m_in->value(key) : QString();
}

QString KtvInputBox::getOutputValue(const QString &key) const
{
    return m_out ? m_out->value(key) : QString();
}

// Const because it changes the host's map and not this object. It does not test m_out: callers
// rely on the check in showModal().
void KtvInputBox::setOutput(const QString &key, const QString &value) const
{
    m_out->insert(key, value);
}

// Also takes a bool, which converts to int and is written as "1" or "0".
void KtvInputBox::setOutput(const QString &key, int value) const
{
    m_out->insert(key, QString::number(value));
}

QStringList KtvInputBox::showModal(QWidget *parent, int mode)
{
    // The one check of both maps for a run; the functions below write to m_out without another.
    if (!m_in || !m_out)
        return {};
    // Compared with SaveMode only, so 1, 2 and -1 all run the open dialog.
    return mode != SaveMode ? showOpenDlg(parent) : showSaveDlg(parent);
}

QString KtvInputBox::_transFilter(const QString &filter)
{
    return qtFilterFromPairs(filter);
}

void KtvInputBox::_applyThemePalette(KFileDialogEx *dialog) const
{
    if (!dialog)
        return;
    // A reference, so the colours are changed in place, and a field whose role is invalid keeps
    // the value it had.
    DialogColors &colors = dialog->colors();
    if (const QColor window = m_palette.color(QPalette::Window); window.isValid())
        colors.window = toColorRef(window.rgb());
    if (const QColor windowText = m_palette.color(QPalette::WindowText); windowText.isValid())
        colors.windowText = toColorRef(windowText.rgb());
    // The inactive Button colour decides for three fields: without it, neither Text nor the active
    // Button is applied. With it, an invalid Text becomes black and an invalid active Button takes
    // the inactive colour.
    if (const QColor inactive = m_palette.color(QPalette::Inactive, QPalette::Button); inactive.isValid()) {
        const QColor text = m_palette.color(QPalette::Text);
        const QColor active = m_palette.color(QPalette::Active, QPalette::Button);
        colors.text = toColorRef((text.isValid() ? text : QColor(Qt::black)).rgb());
        colors.inactiveButton = toColorRef(inactive.rgb());
        colors.activeButton = toColorRef((active.isValid() ? active : inactive).rgb());
    }
    // Shadow decides for the highlights in the same way. With the palette from initialPalette(),
    // where Highlight is cleared, a valid Shadow fills all three fields.
    if (const QColor shadow = m_palette.color(QPalette::Shadow); shadow.isValid()) {
        const QColor inactive = m_palette.color(QPalette::Inactive, QPalette::Highlight);
        const QColor active = m_palette.color(QPalette::Active, QPalette::Highlight);
        colors.shadow = toColorRef(shadow.rgb());
        colors.inactiveHighlight = toColorRef((inactive.isValid() ? inactive : shadow).rgb());
        colors.activeHighlight = toColorRef((active.isValid() ? active : shadow).rgb());
    }
}

void KtvInputBox::readCommonKeys(KFileDialogEx &dialog) const
{
    FileDialogOptions &options = dialog.options();
    options.title = getInputValue(QStringLiteral("Title"));
    options.filterPairs = getInputValue(QStringLiteral("Filters"));
    options.initialDir = getInputValue(QStringLiteral("InitialDir"));
    dialog.setAppName(getInputValue(QStringLiteral("AppName")));
    options.cloudCommand = flag(getInputValue(QStringLiteral("IsCloudCmdTag")));
    options.ignoreCloudItems = number(getInputValue(QStringLiteral("IgnoreCloudItemLogic")));
    options.newIcon = flag(getInputValue(QStringLiteral("IsNewIcon")));
    // The two tabs are shown unless the host turns them off, unlike the plain flags, which are off
    // when their key is missing.
    options.showRecent = flagOr(getInputValue(QStringLiteral("IsShowRecentTab")), true);
    // Both conditions must hold: "0" hides the cloud tab in any product, but "1" cannot show it
    // where the product lacks the feature.
    options.showCloud =
        flagOr(getInputValue(QStringLiteral("IsShowCloudTab")), true) && zrt::product::isSupported(kCloudDocsFeature);
    options.helioMode = m_helioMode;
    options.host = m_host;
    options.cloudEntry = m_cloudEntry;
}

QStringList KtvInputBox::showOpenDlg(QWidget *parent)
{
    // Comes before the dialog is created, since a dialog without its images cannot be built and
    // the run would fall to Qt's.
    KLiteUiRes::ensure();
    KFileDialogEx dialog;
    FileDialogOptions &options = dialog.options();
    options.open = true;
    readCommonKeys(dialog);
    options.filter = getInputValue(QStringLiteral("Filter"));
    options.filterIndex = number(getInputValue(QStringLiteral("Index")));
    options.multiSelect = flag(getInputValue(QStringLiteral("AllowMultiSel")));
    options.showPhonePicButton = flag(getInputValue(QStringLiteral("IsShowPhonePicBtn")));
    options.confirmText = getInputValue(QStringLiteral("ConfirmButton"));
    options.folderPick = flag(getInputValue(QStringLiteral("IsOpenDirDialog")));
    options.allowRoot = flag(getInputValue(QStringLiteral("AllowSelRoot")));
    options.cloudState = flagOr(getInputValue(QStringLiteral("IsSupportCloudState")), true);
    options.callerTag = getInputValue(QStringLiteral("InfoColFrom"));
    options.returnFilePath = number(getInputValue(QStringLiteral("returnFilePath")));
    options.confirmOverwrite = true;
    options.helioShellless = m_helioShellless;
    options.parent = parent;
    options.notFound = m_notFound;
    _applyThemePalette(&dialog);
    // Posted before the run, so it does not depend on whether the user chooses a file or cancels.
    KDcInfoCDetail::postSampledEvent(
        QStringLiteral("openfiledialog"),
        {{QStringLiteral("open"), QString()}, {QStringLiteral("dlgfrom"), options.callerTag}});

    // kNotBuilt is kept apart from a cancel: only the former brings up Qt's dialog, so a user who
    // cancels is not asked a second time.
    const int run = dialog.doModal(parent);
    const FileDialogResult &result = dialog.result();
    if (result.openedFromCloud)
        setOutput(QStringLiteral("openSrc"), kOpenedFromCloud);
    // A folder pick returns here, before the output keys below are written. Its folders come from
    // cloudResults, not from paths.
    if (options.folderPick)
        return run == KFileDialogEx::kNotBuilt ? pickFolderWithQt(parent, options.allowRoot) : result.cloudResults;

    QStringList paths = result.paths;
    if (run == KFileDialogEx::kNotBuilt) {
        const QString filter = getInputValue(QStringLiteral("Filter"));
        QString selected = qtSelectedFilter(filter, getInputValue(QStringLiteral("selectedFilter")));
        // The host's pairs are converted to Qt's form first, and `selected` preselects the type in
        // that dialog.
        paths += QFileDialog::getOpenFileNames(parent, options.title, options.initialDir, _transFilter(filter),
                                               &selected, QFileDialog::DontUseNativeDialog);
    }
    // Written after a cancel too; the empty list of paths is what tells the host that nothing was
    // chosen.
    setOutput(QStringLiteral("GetFileExtendSel"), result.reportedFilterIndex);
    setOutput(QStringLiteral("IsNeedOpenByCloudLoading"), result.needOpenByCloudLoading);
    setOutput(QStringLiteral("IsOpenRecentFormFile"), result.openRecentFormFile);
    setOutput(QStringLiteral("CloudFileId"), result.cloudFileId);
    setOutput(QStringLiteral("HelpLink"), result.cloudResultString);
    setOutput(QStringLiteral("LastFolder"), result.lastFolder);
    return paths;
}

QStringList KtvInputBox::showSaveDlg(QWidget *parent)
{
    KLiteUiRes::ensure();
    KFileDialogEx dialog;
    FileDialogOptions &options = dialog.options();
    options.open = false;
    readCommonKeys(dialog);
    // The types shown come from a different key than in an open run, which reads "Filter".
    options.filter = getInputValue(QStringLiteral("allFilter"));
    options.initialName = getInputValue(QStringLiteral("InitialName"));
    options.defaultExt = getInputValue(QStringLiteral("DefaultExt"));
    options.filterIndex = number(getInputValue(QStringLiteral("DefaultFilterIndex")));
    options.showEncryptButton = flag(getInputValue(QStringLiteral("ShowEncryptBtn")));
    options.securityFilterPairs = getInputValue(QStringLiteral("SecurityFilters"));
    options.openSavedText = getInputValue(QStringLiteral("OpenSavedFileText"));
    options.openSavedInitial = number(getInputValue(QStringLiteral("IsDefaultOpenSaved")));
    // The key's presence shows the check box and its number sets the initial state: "0" shows it
    // with state 0, while an empty value leaves these options untouched.
    if (const QString compatibility = getInputValue(QStringLiteral("MaintainCmptInit")); !compatibility.isEmpty()) {
        options.thirdCheckShown = true;
        options.thirdCheckInitial = number(compatibility);
        options.thirdCheckText = getInputValue(QStringLiteral("MaintainCmptOptionText"));
    }
    options.templateFolder = getInputValue(QStringLiteral("templates"));
    options.extObjects = number(getInputValue(QStringLiteral("ExtObjects")));
    options.saveAs = flag(getInputValue(QStringLiteral("isSaveAs")));
    options.confirmOverwrite = flag(getInputValue(QStringLiteral("IsConfirmOverwrite")));
    // Both words are compared as the hosts write them.
    options.encryptedDocCheck = getInputValue(QStringLiteral("ShowSaveAccountEncryptDocCheck")) == u"true";
    // The match is exact and case-sensitive, so "1" leaves this off.
    options.newCloudFile = getInputValue(QStringLiteral("SaveNewCloudFile")) == u"newToCloud";
    options.hideNameBoxes = flag(getInputValue(QStringLiteral("IsOpenSaveFileDialog")));
    options.parent = parent;
    _applyThemePalette(&dialog);

    const int run = dialog.doModal(parent);
    const FileDialogResult &result = dialog.result();
    // This flag makes the run a folder pick, which writes no output keys. No key sets allowRoot in
    // a save run, so the options' own default applies.
    if (options.hideNameBoxes)
        return run == KFileDialogEx::kNotBuilt ? pickFolderWithQt(parent, options.allowRoot) : result.cloudResults;

    QStringList paths = result.paths;
    if (run == KFileDialogEx::kNotBuilt) {
        QString selected = getInputValue(QStringLiteral("selectedFilter"));
        // "FilterForQT" is passed as it stands, without _transFilter(), so the host must supply it
        // in Qt's filter form.
        const QString path = QFileDialog::getSaveFileName(
            parent, options.title, getInputValue(QStringLiteral("FilePath")),
            getInputValue(QStringLiteral("FilterForQT")), &selected, QFileDialog::DontUseNativeDialog);
        // Qt returns an empty string on cancel; adding it would make the list look like a choice
        // of one path.
        if (!path.isEmpty())
            paths.append(path);
    }
    setOutput(QStringLiteral("GetFileExtendSel"), result.reportedFilterIndex);
    setOutput(QStringLiteral("HelpLink"), result.cloudResultString);
    setOutput(QStringLiteral("IsOpenSavedFile"), result.openSavedChecked);
    setOutput(QStringLiteral("IsMaintainCompatibility"), result.compatibilityChecked);
    setOutput(QStringLiteral("IsNeedCacheStateInfo"), result.needCacheState);
    setOutput(QStringLiteral("GetCachedFilePathName"), result.cachedFilePath);
    setOutput(QStringLiteral("CheckSaveExtensionWidthExtObjects"), result.extensionCheck);
    setOutput(QStringLiteral("IsFileNameHasQuotes"), result.fileNameHasQuotes);
    return paths;
}

QStringList KtvInputBox::pickFolderWithQt(QWidget *parent, bool allowRoot) const
{
    const QString folder = QFileDialog::getExistingDirectory(
        parent, getInputValue(QStringLiteral("Title")), getInputValue(QStringLiteral("InitialDir")),
        QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    // A refused root looks like a cancel to the caller: without allowRoot, "/" gives an empty
    // list, while "/home" is returned.
    if (folder.isEmpty() || (!allowRoot && QDir(folder).isRoot()))
        return {};
    return {folder};
}
