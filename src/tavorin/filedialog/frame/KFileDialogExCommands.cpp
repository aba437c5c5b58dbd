#include <tavorin/filedialog/frame/KFileDialogEx_p.h>

#include <tavorin/filedialog/controls/ControlId.h>

#include <tavorin/comm/services/KCloudSvrProxy.h>
#include <tavorin/diag/usage/KDcInfoCDetail_p.h>
#include <tavorin/filedialog/cloud/CloudSettings_p.h>
#include <tavorin/filedialog/cloud/KCloudCtrl.h>
#include <tavorin/filedialog/controls/KDrawBrowserWnd.h>
#include <tavorin/filedialog/controls/KFileExtendCombo.h>
#include <tavorin/filedialog/controls/KFolderSelCombo.h>
#include <tavorin/filedialog/controls/KTooltipCtrl.h>
#include <tavorin/filedialog/folder/KFolderView.h>
#include <tavorin/filedialog/frame/DialogProperties.h>
#include <tavorin/filedialog/frame/FrameSettings_p.h>
#include <tavorin/filedialog/frame/KFileDialogFrame_p.h>
#include <tavorin/filedialog/frame/NameRules_p.h>
#include <tavorin/filedialog/search/KSearchEngine_p.h>
#include <tavorin/platform/Process.h>
#include <tavorin/runtime/Dirs.h>
#include <tavorin/runtime/HostCloudService_p.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QDir>
#include <QEvent>
#include <QFileInfo>

#include <functional>

using namespace tavorin::filedialog;

namespace {

// The commands of the dialog's own buttons, which its other controls send on.
constexpr int kIdOk = 1;
constexpr int kIdCancel = 2;

// Notifications of the combo boxes.
constexpr int kDropDown = 7;
constexpr int kCloseUp = 8;

const QString kCommandEvent = QStringLiteral("openfiledialog_top");
const QString kCallerKey = QStringLiteral("dlgfrom");
const QString kClick = QStringLiteral("click");
const QString kClose = QStringLiteral("close");

/// The arguments that make the suite's launcher show the cloud login, after which "Cloud Sync" can be used.
const QStringList kCloudLoginArguments = {"/dravodesk", "autologin", "/cloudsync", "/logindlg"};

/// Calls `handler` whenever the widget that it watches gets an event of the type `type`.
class EventWatcher : public QObject
{
public:
    EventWatcher(QWidget *watched, QEvent::Type type, std::function<void()> handler)
        : QObject(watched)
        , m_type(type)
        , m_handler(std::move(handler))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == m_type)
            m_handler();
        return QObject::eventFilter(watched, event);
    }

private:
    QEvent::Type m_type;
    std::function<void()> m_handler;
};

} // namespace

int KFileDialogEx::onCommand(int id, int code)
{
    const bool cloudSaving = !m_options.open && m_cloudSaveMode;
    if (code == kDropDown) {
        if (id == FileTypeCombo && !cloudSaving && m_fileTypeTip)
            m_fileTypeTip->destroy();
        return 0;
    }
    if (code == kCloseUp) {
        if (id == PathCombo) {
            reportCommand(QStringLiteral("selectlocation"), {});
            if (KFolderSelCombo *box = m_frame ? m_frame->pathBox() : nullptr)
                box->setFocus(Qt::PopupFocusReason);
            // Another folder leaves the team that it belonged to.
            if (!m_options.open)
                resetCloudSaveState();
        } else if (id == FileTypeCombo && !cloudSaving) {
            onFileTypeChanged(false);
            auto *encrypted = m_frame ? qobject_cast<QAbstractButton *>(m_frame->control(EncryptedDocCheck)) : nullptr;
            const int security = onlineSecurityFormatIndex();
            if (encrypted && security >= 0)
                encrypted->setChecked(chosenFilterIndex() == security + 1);
        }
        return 0;
    }

    KFolderView *view = m_frame ? m_frame->folderView() : nullptr;
    switch (id) {
    case kIdOk: {
        m_closingByCommand = true;
        const int confirmed = onConfirm();
        // A folder pick ends the run itself.
        if (confirmed && m_frame && m_frame->isVisible())
            m_frame->done(QDialog::Accepted);
        return confirmed;
    }
    case kIdCancel:
        cancelDialog();
        break;
    case FolderBackButton:
        reportCommand(kClick, QStringLiteral("back"));
        // The folder that the search box's last search was for is left.
        if (m_searchEngine)
            m_searchEngine->showClearButton(false);
        if (cloudShellView())
            cloudViewBack();
        else if (view)
            view->back();
        break;
    case UpButton:
        reportCommand(kClick, QStringLiteral("up"));
        if (m_searchEngine)
            m_searchEngine->showClearButton(false);
        if (cloudShellView())
            cloudViewUp();
        else if (view)
            view->up();
        break;
    case NewFolderButton:
        reportCommand(kClick, QStringLiteral("create"));
        if (view)
            view->newFolder();
        break;
    case ViewMenuButton:
        reportCommand(kClick, QStringLiteral("viewmode"));
        if (m_frame)
            m_frame->showViewModeMenu();
        break;
    case ConfirmButton:
        return onCommand(kIdOk);
    case CancelButton:
        onCommand(kIdCancel);
        break;
    case MaximizeButton:
        if (m_frame)
            m_frame->toggleMaximize();
        break;
    case CloseButton:
        m_closingByCommand = true;
        reportCommand(kClose, QStringLiteral("x"));
        onCommand(kIdCancel);
        break;
    case EncryptButton:
        // A host's content with a type list of its own counts its types from the security ones.
        if (!m_cloudPage || !m_cloudPage->contentFlag())
            m_requestedFilterIndex = chosenFilterIndex();
        else if (m_requestedFilterIndex >= m_firstSecurityFilterIndex)
            m_requestedFilterIndex = 1;
        runEncryptAction();
        break;
    case UserLocationButton:
        chooseUserLocation();
        break;
    case LastOriginButton:
        browseTo(originFolder());
        break;
    case EncryptedDocCheck:
        onEncryptedDocCommand();
        break;
    case MobilePictureButton:
        if (m_options.parent)
            QMetaObject::invokeMethod(m_options.parent, "showInsertPhonePic", Qt::QueuedConnection);
        onCommand(kIdCancel);
        break;
    case CloudSyncCheck:
        onCloudSyncCommand();
        break;
    default:
        break;
    }
    return 0;
}

void KFileDialogEx::reportCommand(const QString &key, const QString &value) const
{
    KDcInfoCDetail::postSampledEvent(kCommandEvent, {{kCallerKey, m_options.callerTag}, {key, value}});
}

void KFileDialogEx::cancelDialog()
{
    if (m_frame)
        m_frame->done(QDialog::Rejected);
}

void KFileDialogEx::onRejected()
{
    cancelInCloudView();
    // A new cloud file saved under its own name is delivered even by Cancel; the cloud client relies on it.
    // It is the initial name in its folder, as the run began with it.
    if (isDialogFlagSet(m_frame, kNewCloudFileSaveAsSameNameProperty) && !m_initialFileName.isEmpty())
        m_result.paths.append(m_initialFileName);
    // Escape and the window manager's close come here without a command.
    if (!m_closingByCommand)
        reportCommand(kClose, QStringLiteral("esc"));
}

void KFileDialogEx::onEncryptedDocCommand()
{
    auto *box = m_frame ? qobject_cast<QAbstractButton *>(m_frame->control(EncryptedDocCheck)) : nullptr;
    if (!box)
        return;
    if (!m_options.open && m_cloudSaveMode) {
        box->setChecked(true);
        return;
    }
    const int security = onlineSecurityFormatIndex();
    const KFileExtendCombo *types = m_frame->typeBox();
    if (box->isChecked() && security >= 0 && types && security >= types->count()) {
        // A place left with its security rule takes the security type with it; a check that chose no type would claim
        // an encrypted document while the plain type stays chosen.
        box->setChecked(false);
        return;
    }
    if (box->isChecked()) {
        m_typeBeforeEncrypted = chosenFilterIndex() - 1;
        if (security >= 0)
            m_requestedFilterIndex = security + 1;
    } else if (security >= 0 && m_typeBeforeEncrypted == security) {
        // There is no type to return to.
        box->setChecked(true);
        return;
    } else {
        m_requestedFilterIndex = m_typeBeforeEncrypted + 1;
    }
    onFileTypeChanged(true);
}

void KFileDialogEx::runEncryptAction()
{
    // A host whose content holds the document takes it from here: the dialog ends with the path typed, for the host
    // to cache the state that it reported.
    if (m_cloudPage) {
        m_cloudPage->queryState();
        if (m_cloudPage->contentState() != 0 && m_frame) {
            const QString shown = currentFolderPath();
            m_deliveredPath = QDir(shown.isEmpty() ? originFolder() : shown).absoluteFilePath(m_frame->fileNameText());
            m_result.needCacheState = true;
            setFileDialogSetting(QStringLiteral("DefaultMainPageIndex"),
                                 QString::number(activePage() == CloudPage ? 1 : 0));
            m_closingByCommand = true;
            cancelDialog();
        }
    }
    // The host's permission command reads the name.
    selectInitialFileType();
    if (QCoreApplication *application = QCoreApplication::instance(); application && m_frame)
        application->setProperty("KxDocPermissionCommand_OnlyAddPermissionName", m_frame->fileNameText());
}

void KFileDialogEx::chooseUserLocation()
{
    if (!m_frame)
        return;
    KDrawBrowserWnd browser;
    if (KFolderView *view = m_frame->folderView(); view && view->location().isFolder())
        browser.setStartFolder(view->location().path);
    const QString folder = browser.browseForFolder(m_frame, m_options.appName, m_frame->smallFont(), m_frame->scale());
    // The folder chosen is where the user wants to be.
    browseTo(folder);
}

void KFileDialogEx::onCloudSyncCommand()
{
    KCloudSvrProxy *cloud = tavorin::hostCloudService();
    if (!cloud)
        return;
    auto *box = m_frame ? qobject_cast<QAbstractButton *>(m_frame->control(CloudSyncCheck)) : nullptr;
    if (!cloud->isLogined()) {
        if (box)
            box->setChecked(false);
        // The dialog stays open and hears of the login from the cloud service; the login then checks the box.
        setCloudSyncLoginPending(true);
        (void)tavorin::platform::spawn(zrt::dirs::compactLaunchExePath(), kCloudLoginArguments);
        return;
    }
    if (!box)
        return;
    // A logged-in user's own choice, which later dialogs start from.
    CloudSettings::setCloudSyncUserFlag(box->isChecked() ? 1 : 0);
    reportSaveDialogSync({{kClick, box->isChecked() ? QStringLiteral("check") : QStringLiteral("uncheck")}});
}

void KFileDialogEx::onLookInChosen()
{
    KFolderSelCombo *box = m_frame ? m_frame->pathBox() : nullptr;
    KFolderView *view = m_frame ? m_frame->folderView() : nullptr;
    if (!box || !view || box->currentIndex() < 0)
        return;
    const QVariant data = box->currentData();
    const Location chosen =
        data.userType() == qMetaTypeId<Location>() ? data.value<Location>() : Location::folder(data.toString());
    // The cloud place, which the list shows alone while it is shown, is chosen already.
    if (chosen.kind == Location::Kind::Cloud || (chosen.isFolder() && chosen.path.isEmpty()))
        return;
    showInFolderView(chosen);
}

void KFileDialogEx::connectCommandSources()
{
    // Each run's window is connected once; a dialog object may run more than once.
    if (!m_frame || m_commandSourcesFrame == m_frame)
        return;
    m_commandSourcesFrame = m_frame;
    connect(m_frame, &QDialog::rejected, this, &KFileDialogEx::onRejected);
    if (KFileExtendCombo *types = m_frame->typeBox()) {
        connect(types, qOverload<int>(&QComboBox::activated), this, [this] { onCommand(FileTypeCombo, kCloseUp); });
        // A box's list lives in a window of its own, made with the box. The type box changes its type once the
        // choice is made, after its list has closed.
        new EventWatcher(types->view()->window(), QEvent::Show, [this] { onCommand(FileTypeCombo, kDropDown); });
    }
    if (KFolderSelCombo *places = m_frame->pathBox()) {
        connect(places, qOverload<int>(&QComboBox::activated), this, &KFileDialogEx::onLookInChosen);
        // A list hidden with its box, as the window closes or is destroyed, was not closed by the user; the window
        // may then be half destroyed, so only the box is asked.
        new EventWatcher(places->view()->window(), QEvent::Hide, [this, places] {
            if (places->isVisible())
                onCommand(PathCombo, kCloseUp);
        });
    }
    KFolderView *view = m_frame->folderView();
    if (!view)
        return;
    connect(view, &KFolderView::selectionChanged, this, [this](const QStringList &names) {
        if (!names.isEmpty() && m_frame)
            m_frame->setFileNameText(NameRules::joinNames(names));
    });
    connect(view, &KFolderView::activated, this, [this, view](const QString &path) {
        if (!m_frame)
            return;
        // Enter on one of several selected files opens them all; a double click has made its file the only one.
        QStringList files;
        for (const QString &selected : view->selectedPaths()) {
            if (!QFileInfo(selected).isDir())
                files.append(QFileInfo(selected).fileName());
        }
        const QString name = QFileInfo(path).fileName();
        m_frame->setFileNameText(files.size() > 1 && files.contains(name) ? NameRules::joinNames(files) : name);
        onCommand(kIdOk);
    });
    connect(view, &KFolderView::confirmRequested, this, [this] { onCommand(kIdOk); });
}
