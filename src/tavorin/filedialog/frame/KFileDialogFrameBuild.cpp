// Building the dialog's window: every control, its images, fonts and colours.

#include <tavorin/filedialog/frame/KFileDialogFrame_p.h>

#include "FrameRules_p.h"
#include "FrameSettings_p.h"
#include "KFileDlgBorderWnd_p.h"

#include <tavorin/app/KCoreApplication.h>
#include <tavorin/filedialog/controls/ColorRef.h>
#include <tavorin/filedialog/controls/ControlId.h>
#include <tavorin/filedialog/controls/DrawControl_p.h>
#include <tavorin/filedialog/controls/KDrawButton.h>
#include <tavorin/filedialog/controls/KDrawCheckBox.h>
#include <tavorin/filedialog/controls/KDrawComboBox.h>
#include <tavorin/filedialog/controls/KFileExtendCombo.h>
#include <tavorin/filedialog/controls/KFolderSelCombo.h>
#include <tavorin/filedialog/controls/KNameSpaceList.h>
#include <tavorin/filedialog/folder/KFolderView.h>
#include <tavorin/filedialog/frame/DialogProperties.h>
#include <tavorin/filedialog/frame/FilterRules_p.h>
#include <tavorin/filedialog/frame/FrameInput_p.h>
#include <tavorin/filedialog/frame/KFileDialogEx_p.h>
#include <tavorin/liteui/KLiteStyle.h>
#include <tavorin/runtime/config/Product.h>
#include <tavorin/runtime/log/Log_p.h>
#include <tavorin/webview/widgets/KAdViewContainer.h>

#include <QCompleter>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

using namespace tavorin::filedialog;

namespace {

/// The screen that shows a placement rectangle: the one under its centre, else the primary one.
const QScreen *screenOf(const QRect &placement)
{
    const QScreen *screen = QGuiApplication::screenAt(placement.center());
    return screen ? screen : QGuiApplication::primaryScreen();
}

constexpr char kDesignFace[] = "Microsoft Yahei";
constexpr char kFallbackFace[] = "Default Font";
constexpr char kAdViewFeature[] = "FileDialogOnlinePublisher";
constexpr QRgb kWhite = qRgb(0xff, 0xff, 0xff);
constexpr int kCheckBoxFrames = 4;
constexpr int kWindowButtonFrames = 3;
constexpr int kTextButtonFrames = 3;

// Design sizes of the controls before the layout places them.
constexpr QSize kConfirmSize(90, 25);
constexpr QSize kWindowButtonSize(35, 32);
constexpr QSize kToolbarButtonSize(20, 20);
constexpr QSize kViewMenuButtonSize(29, 20);
constexpr QSize kMobilePictureSize(130, 38);
constexpr int kPathFieldHeight = 24;
constexpr int kPathBoxWidth = 218;
constexpr int kEncryptTextLeft = 34;
constexpr int kMobileIconMargin = 5;
constexpr int kMobileIconGap = 5;

QImage loadImage(const QString &relative)
{
    const QString path = dialogImagePath(relative);
    return path.isEmpty() ? QImage() : loadControlImage(path);
}

bool faceInstalled(const QString &family)
{
    return QFontDatabase().families().contains(family);
}

QFont dialogFont(const char *face, FontPoints points, double scale)
{
    return controlFont("KFileDialogFrame", face, points, scale);
}

} // namespace

bool KFileDialogFrame::initDialog()
{
    if (control(ConfirmButton))
        return true;
    const FileDialogOptions &options = m_dialog->options();
    m_scale = KLiteStyle::dpiScaled(1.0);

    m_smallFont = !faceInstalled(fontFamily("KFileDialogFrame", kDesignFace));
    m_labelFont = m_smallFont ? dialogFont(kFallbackFace, FontPoints::Small, m_scale)
                              : dialogFont(kDesignFace, FontPoints::Normal, m_scale);
    m_titleFont = m_smallFont ? m_labelFont : dialogFont(kDesignFace, FontPoints::Large, m_scale);
    const QString tag = FilterRules::appImageTag(options.appName);
    m_sizeGrip = loadImage(QStringLiteral("rightbottom.png"));
    m_titleIcon = loadImage(QStringLiteral("titleicon%1.png").arg(tag));
    setWindowTitle(options.title.isEmpty() ? (options.open ? tr("Open") : tr("Save As")) : options.title);

    // The Open and Cancel buttons are what the dialog cannot do without.
    KDrawButton *confirm = newButton();
    const QString confirmText =
        options.confirmText.isEmpty() ? (options.open ? tr("Open") : tr("Save")) : options.confirmText;
    const QString confirmImage = QStringLiteral("openbtn%1.png").arg(tag);
    confirm = keep(confirm,
                   confirm->createImageButton(confirmText, QRect(QPoint(), kConfirmSize), this, ConfirmButton,
                                              dialogImagePath(confirmImage), true, kStateCount, kWhite, {}, m_smallFont,
                                              KDrawButton::WhiteText));
    KDrawButton *cancel = newButton();
    const QString cancelImage = QStringLiteral("cancelbtn%1.png").arg(tag);
    cancel = keep(cancel,
                  cancel->createImageButton(tr("Cancel"), QRect(QPoint(), kConfirmSize), this, CancelButton,
                                            dialogImagePath(cancelImage), true, kStateCount, kWhite, {}, m_smallFont,
                                            KDrawButton::BlackText));
    if (!confirm || !cancel) {
        // The host's user gets Qt's dialog in its place; the log says what the installation lacks.
        tavorin::logWarning(QStringLiteral("FileDialog"),
                            QStringLiteral("The file dialog cannot be built: its image %1 is missing")
                                .arg(confirm ? cancelImage : confirmImage));
        return false;
    }
    confirm->show();
    cancel->show();

    m_folderView = new KFolderView(this);
    bindControl(m_folderView, this, FolderViewHost);
    registerControl(FolderViewHost, m_folderView);
    m_folderView->setFoldersOnly(options.folderPick);
    m_folderView->setMultiSelect(options.multiSelect);
    createBoxes();
    connectFolderView();
    createBottomBand();
    createWindowButtons();
    createToolbarButtons();
    m_dialog->buildNavigationPane();
    if (KNameSpaceList *pane = navigationPane()) {
        const DialogColors &colors = m_dialog->colors();
        pane->setBackgroundColor(colors.window);
        pane->setSelectedTextColor(colors.windowText);
        pane->setItemColors(colors.text, colors.inactiveButton, colors.activeButton);
        // The pane widens for the names of the places that come and go (recent folders, companies).
        connect(pane->model(), &QAbstractItemModel::rowsInserted, this, &KFileDialogFrame::followNavigationWidth);
        connect(pane->model(), &QAbstractItemModel::rowsRemoved, this, &KFileDialogFrame::followNavigationWidth);
    }
    if (options.showPhonePicButton)
        createMobilePictureButton();
    m_dialog->setupTypeBox();
    m_dialog->createPages();

    // Placed before it is shown, so that the layout has its size and the window never shows elsewhere. The smallest
    // size and the place reach the window system before the native window exists: a window manager that gets either
    // while it maps the window may leave Qt with the position (0, 0), which saveGeometry() would then store.
    const QRect placement = restoreGeometry();
    if (const QScreen *screen = screenOf(placement))
        setMinimumSize(frameinput::minimumFrameSize(m_scale, screen->size()));
    setGeometry(placement);
    if (m_maximized)
        readRestoreRect();
    // The ad view goes into the native window, which the place has to reach first.
    attachAdView();
    if (KCoreApplication *application = KCoreApplication::instance())
        application->setCurrentNativeDialog(winId());
    m_border = std::make_unique<KFileDlgBorderWnd>();
    m_border->create(this);
    relayout();
    placeFolderView();
    if (options.folderPick)
        setProperty(kSelectFolderDialogProperty, 1);
    return true;
}

KDrawButton *KFileDialogFrame::newButton()
{
    auto *button = new KDrawButton;
    button->setScale(true, m_scale);
    return button;
}

KDrawButton *KFileDialogFrame::keep(KDrawButton *button, bool created)
{
    if (!created) {
        delete button;
        return nullptr;
    }
    registerControl(controlId(button), button);
    connect(button, &KDrawButton::command, this, [this](int id, int code) { m_dialog->onCommand(id, code); });
    return button;
}

KDrawCheckBox *KFileDialogFrame::newCheckBox(int id, const QString &text, QPoint position)
{
    auto *box = new KDrawCheckBox;
    box->setScale(m_scale);
    if (!box->create(text, position, this, id, dialogImagePath(QStringLiteral("checkbox_normal.png")),
                     dialogImagePath(QStringLiteral("checkbox_check.png")), kCheckBoxFrames, kWhite, m_smallFont)) {
        delete box;
        return nullptr;
    }
    registerControl(id, box);
    connect(box, &KDrawCheckBox::command, this, [this](int id, int code) { m_dialog->onCommand(id, code); });
    return box;
}

void KFileDialogFrame::createBoxes()
{
    const FileDialogOptions &options = m_dialog->options();
    const DialogColors &colors = m_dialog->colors();
    const QString tag = FilterRules::appImageTag(options.appName);
    const int boxHeight = control(ConfirmButton)->height();
    const auto colour = [&](DrawCombo *box) {
        box->setBorderColors(fromColorRef(colors.shadow), fromColorRef(colors.inactiveHighlight),
                             fromColorRef(colors.activeHighlight));
        box->setTextColor(fromColorRef(colors.text));
    };

    m_pathBox = new KFolderSelCombo;
    m_pathBox->create(QRect(0, 0, scaledLength(kPathBoxWidth, m_scale), 0), this, PathCombo, m_smallFont,
                      scaledLength(kPathFieldHeight, m_scale), m_scale);
    m_pathBox->setArrowImage(dialogImagePath(QStringLiteral("combo_folderSel%1.png").arg(tag)));
    // What it says while the search results stand in the folder view's place.
    m_pathBox->setDisplayText(tr("Search Title"));
    colour(m_pathBox);
    registerControl(PathCombo, m_pathBox);

    const bool boxesShown = !options.hideNameBoxes && !options.folderPick;
    auto *nameHost = new QWidget(this);
    nameHost->setObjectName(QStringLiteral("NameComboHost"));
    nameHost->resize(scaledLength(kPathBoxWidth, m_scale), boxHeight);
    m_nameBox = new KDrawComboBox;
    m_nameBox->attach(nameHost, boxHeight, m_smallFont);
    m_nameBox->setArrowImage(dialogImagePath(QStringLiteral("combo_filepath%1.png").arg(tag)));
    m_nameBox->setProperty(kControlIdProperty, int(NameCombo));
    m_nameBox->setObjectName(QStringLiteral("NameCombo"));
    colour(m_nameBox);
    registerControl(NameCombo, m_nameBox);
    nameHost->setVisible(boxesShown);

    m_typeBox = new KFileExtendCombo;
    m_typeBox->create(QRect(0, 0, scaledLength(kPathBoxWidth, m_scale), boxHeight), this, FileTypeCombo, boxHeight);
    m_typeBox->setArrowImage(dialogImagePath(QStringLiteral("combo_filepath%1.png").arg(tag)));
    colour(m_typeBox);
    registerControl(FileTypeCombo, m_typeBox);
    m_typeBox->setVisible(boxesShown);
}

void KFileDialogFrame::createBottomBand()
{
    const FileDialogOptions &options = m_dialog->options();
    setFileDialogSetting(QStringLiteral("DpiScale"), m_scale);

    BandContents band;
    band.buttonHeight = control(ConfirmButton)->height();
    if (isSaveTitle(options.title)) {
        // Shown by the cloud location's rules, which decide whether the choice is offered.
        band.cloudSync = newCheckBox(CloudSyncCheck, tr("Cloud Sync"), {}) != nullptr;
        m_helpIcon = loadImage(m_scale > 1.9 ? QStringLiteral("help_round_normal@2x.png")
                                             : QStringLiteral("help_round_normal.png"));
    }
    setFileDialogSetting(QStringLiteral("ShowEncryptBtn"), QLatin1String(options.showEncryptButton ? "1" : "0"));
    if (options.showEncryptButton) {
        KDrawButton *encrypt = newButton();
        encrypt->setTextLeft(kEncryptTextLeft);
        // The size of the Open button above it, also when the host's text for that one is long: a button as wide as
        // that text would reach out of the window, and its picture would be stretched under its text.
        encrypt = keep(encrypt,
                       encrypt->createImageButton(
                           tr("Encrypt"), QRect(QPoint(), kConfirmSize), this, EncryptButton,
                           dialogImagePath(scaledImageFolder(m_scale) + QStringLiteral("encryptbtn_icon.png")), false,
                           kStateCount, kWhite, {}, m_smallFont));
        if (encrypt) {
            encrypt->show();
            band.encryptButton = true;
        }
    }
    if (!options.openSavedText.isEmpty()) {
        if (KDrawCheckBox *box = newCheckBox(OpenSavedCheck, options.openSavedText, {})) {
            box->setChecked(options.openSavedInitial != 0);
            box->show();
            band.openSavedCheck = true;
        }
    } else if (options.encryptedDocCheck) {
        // Checked at the first placement, by the type that the dialog starts with.
        if (KDrawCheckBox *box = newCheckBox(EncryptedDocCheck, tr("Save encrypted document"), {})) {
            box->show();
            band.encryptedDocCheck = true;
        }
    }
    if (options.thirdCheckShown) {
        // Shown by the type chosen.
        if (KDrawCheckBox *box = newCheckBox(CompatibilityCheck, options.thirdCheckText, {})) {
            box->setChecked(options.thirdCheckInitial != 0);
            band.thirdCheck = true;
        }
    }
    m_bottomBand = bottomBandHeight(band, m_scale);
}

void KFileDialogFrame::createWindowButtons()
{
    const QRgb background = fromColorRef(m_dialog->colors().windowText);
    const QString folder = scaledImageFolder(m_scale);
    KDrawButton *close = newButton();
    if (keep(close,
             close->createImageButton({}, QRect(QPoint(), kWindowButtonSize), this, CloseButton,
                                      dialogImagePath(folder + QStringLiteral("closebtn.png")), false,
                                      kWindowButtonFrames, background))) {
        close->setToolTip(tr("Close"));
        close->show();
    }
    m_maximized = storedMaximized();
    KDrawButton *maximize = newButton();
    if (keep(maximize,
             maximize->createImageButton({}, QRect(QPoint(), kWindowButtonSize), this, MaximizeButton,
                                         dialogImagePath(folder + QStringLiteral("maxbtn.png")), false,
                                         kWindowButtonFrames, background,
                                         dialogImagePath(folder + QStringLiteral("restorebtn.png"))))) {
        maximize->show();
        showMaximizedState();
    }
}

void KFileDialogFrame::createMobilePictureButton()
{
    const DialogColors &colors = m_dialog->colors();
    KDrawButton *button = newButton();
    if (keep(button,
             button->createTextButton(tr("Mobile Picture"), QRect(QPoint(), kMobilePictureSize), this,
                                      MobilePictureButton, kTextButtonFrames, fromColorRef(colors.window),
                                      fromColorRef(colors.activeButton), fromColorRef(colors.inactiveButton),
                                      m_smallFont, KDrawButton::LargeFontSize, fromColorRef(colors.text),
                                      fromColorRef(colors.windowText)))) {
        button->setTextColors(fromColorRef(colors.text), fromColorRef(colors.text), fromColorRef(colors.windowText),
                              fromColorRef(colors.text));
        // An application without a phone image of its own takes the one in the default colour, as its buttons do.
        QString icon = dialogImagePath(QStringLiteral("phonepicturebtn_%1.png").arg(m_dialog->options().appName));
        if (icon.isEmpty())
            icon = dialogImagePath(QStringLiteral("phonepicturebtn.png"));
        button->setIcon(icon, kMobileIconMargin, kMobileIconGap);
        button->show();
    }
}

void KFileDialogFrame::attachAdView()
{
    if (!zrt::product::isSupported(QLatin1String(kAdViewFeature)))
        return;
    m_adView = new KAdViewContainer(this);
    if (!m_adView->embedAdView(winId(), m_dialog->options().open)) {
        m_adView->release();
        delete m_adView;
        m_adView = nullptr;
    }
}

void KFileDialogFrame::createToolbarButtons()
{
    const QString prefix = scaledImageFolder(m_scale);
    const QString tag = FilterRules::appImageTag(m_dialog->options().appName);
    struct Tool
    {
        ControlId id;
        const char *image;
        QSize size;
        QString tip;
    };
    const Tool tools[] = {
        {FolderBackButton, "forwarfolderbtn", kToolbarButtonSize, tr("Forward Folder")},
        {UpButton, "forwarbtn", kToolbarButtonSize, tr("Forward")},
        {NewFolderButton, "newfolderbtn", kToolbarButtonSize, tr("New Folder")},
        {ViewMenuButton, "viewmodebtn", kViewMenuButtonSize, tr("View Menu")},
    };
    for (const Tool &tool : tools) {
        KDrawButton *button = newButton();
        const QString path = dialogImagePath(prefix + QLatin1String(tool.image) + tag + QStringLiteral(".png"));
        if (keep(button,
                 button->createImageButton({}, QRect(QPoint(), tool.size), this, tool.id, path, false, kStateCount,
                                           kWhite))) {
            button->setToolTip(tool.tip);
            button->show();
        }
    }
    syncToolbarButtons();
}

void KFileDialogFrame::connectFolderView()
{
    connect(m_folderView, &KFolderView::navigationStateChanged, this, &KFileDialogFrame::syncToolbarButtons);
    connect(m_folderView, &KFolderView::locationChanged, this, [this](const Location &location) {
        syncToolbarButtons();
        m_dialog->onFolderChange(location);
    });
    if (QCompleter *completer = m_folderView->completer())
        m_nameBox->setCompleter(completer);
    connect(m_folderView, &KFolderView::errorOccurred, this, [this](const QString &message) { showMessage(message); });
}

bool KFileDialogFrame::showMessage(const QString &text, const QString &caption, bool question)
{
    // A question too bears the warning sign: what it asks about is a file to be replaced.
    QMessageBox box(QMessageBox::Warning, caption.isEmpty() ? windowTitle() : caption, text,
                    question ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    if (question)
        box.setDefaultButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Ok;
}

void KFileDialogFrame::syncToolbarButtons()
{
    if (!m_folderView)
        return;
    // In the cloud extension's view Back and Up always lead somewhere: within the cloud documents or out of them.
    const bool cloud = m_dialog->cloudShellView() != nullptr;
    const std::pair<ControlId, bool> states[] = {
        {FolderBackButton, cloud || m_folderView->canGoBack()},
        {UpButton, cloud || m_folderView->canGoUp()},
        {NewFolderButton, !cloud && m_folderView->canMakeFolder()},
    };
    for (const auto &[id, enabled] : states) {
        // While the cloud extension's view searches, it says itself whether a folder can be made.
        if (id == NewFolderButton && m_dialog->searchMode())
            continue;
        if (QWidget *button = control(id))
            button->setEnabled(enabled);
    }
}
