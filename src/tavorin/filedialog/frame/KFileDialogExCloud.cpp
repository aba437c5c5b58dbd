#include <tavorin/filedialog/frame/KFileDialogEx_p.h>

#include "NavigationRules_p.h"
#include "SaveLocationRules_p.h"

#include <tavorin/filedialog/cloud/CloudSettings_p.h>
#include <tavorin/filedialog/cloud/KNseView.h>
#include <tavorin/filedialog/cloud/NseExtension_p.h>
#include <tavorin/filedialog/cloud/NseRecord.h>
#include <tavorin/filedialog/controls/ControlId.h>
#include <tavorin/filedialog/controls/KFolderSelCombo.h>
#include <tavorin/filedialog/folder/KFolderView.h>
#include <tavorin/filedialog/frame/DialogProperties.h>
#include <tavorin/filedialog/frame/FilterRules_p.h>
#include <tavorin/filedialog/frame/KDialogMessageEvent.h>
#include <tavorin/filedialog/frame/KFileDialogFrame_p.h>
#include <tavorin/filedialog/frame/NameRules_p.h>
#include <tavorin/platform/registry/RegistrySettings.h>
#include <tavorin/webview/CloudUser.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>

using namespace tavorin::filedialog;

namespace {

/// The extension's two virtual folders: the first is the user's, the second that of an extension registered for
/// all users, as an administrator registers it.
constexpr char kUserCloudFolder[] = "shell:::{5FCD4425-CA3A-48F4-A57C-B8A75C32ACB1}";
constexpr char kMachineCloudFolder[] = "shell:::{19ADA707-057F-45EF-8985-305FEE233FAB}";
/// Tells the cloud client that the user's own, light registration of the extension is in use.
constexpr char kCloudKey[] = R"(HKEY_CURRENT_USER\Software\fennick\qpxcloud)";
constexpr char kVirtualCloudDisk[] = "EnableVirtualCloudDisk";

bool holdsFocus(const QWidget *widget)
{
    const QWidget *focused = QApplication::focusWidget();
    return widget && focused && (focused == widget || widget->isAncestorOf(focused));
}

} // namespace

void KFileDialogEx::probeCloudShellFolder()
{
    m_cloudNamespaceAvailable = false;
    m_cloudNamespacePath = QString::fromLatin1(kUserCloudFolder);
    if (nseextension::load()) {
        m_cloudNamespaceAvailable = true;
        return;
    }
    // An administrator may have the extension for all users, which would be found under its other folder; loading it
    // from there is the same load, so the answer stays.
    if (CloudSettings::isUserAdmin())
        m_cloudNamespacePath = QString::fromLatin1(kMachineCloudFolder);
}

bool KFileDialogEx::registerCloudNamespaceExtension()
{
    // The cloud client reads the value to know that the user's own form of the extension is in use.
    const bool forAllUsers = CloudSettings::isUserAdmin();
    if (!forAllUsers)
        tavorin::platform::RegistrySettings(QString::fromLatin1(kCloudKey))
            .setValue(QLatin1String(kVirtualCloudDisk), QStringLiteral("true"));
    // Only an extension that is there counts: without it the cloud places would open an empty view.
    if (!nseextension::load())
        return false;
    if (forAllUsers)
        m_cloudNamespacePath = QString::fromLatin1(kMachineCloudFolder);
    m_cloudNamespaceAvailable = true;
    return true;
}

bool KFileDialogEx::writeNseFolderRecord(const QString &folderName, bool entering)
{
    if (!m_cloudNamespaceAvailable || !m_frame)
        return false;
    nse::writeFolderRecord(folderName, entering, m_options.newCloudFile);
    return enterCloudView();
}

bool KFileDialogEx::writeNseEnterRecord(const QString &recordName, const QString &recordId, bool remember)
{
    if (!m_cloudNamespaceAvailable || !m_frame)
        return false;
    nse::writeEnterRecord(recordName, recordId, remember, nse::cloudUserId());
    return enterCloudView();
}

void KFileDialogEx::readNseRecord()
{
    const nse::Record record = nse::readRecord();
    // A record is the user's who was logged in when it was written.
    const QString user = nse::cloudUserId();
    if (!user.isEmpty() && record.userId == user && !record.recordName.isEmpty() && !record.recordId.isEmpty())
        writeNseEnterRecord(record.recordName, record.recordId, true);
    else
        writeNseFolderRecord({}, false);
}

void KFileDialogEx::onFirstFolderChange()
{
    m_firstFolderChangeDone = true;
    if (m_options.cloudCommand) {
        sendDialogMessage(m_frame, FDM_NAVIGATE, NavCloudDocuments, 0);
        return;
    }
    const bool savesFile = !m_options.open && !m_options.folderPick && !m_options.hideNameBoxes;
    if (savesFile) {
        // Where the save logic leaves the dialog in the folder it starts in, the pane and the "Cloud Sync" box follow
        // that folder all the same; where it went elsewhere, following again changes nothing.
        if (openFusionStartFolder()) {
            syncNavigationWithFolder(true);
            return;
        }
        // The new save logic starts a logged-in user in the cloud documents. No selection of a place is ever
        // remembered here to start from instead.
        if (isNewSaveLogicEnabled()) {
            removeLastOriginButton();
            if (userLogined())
                sendDialogMessage(m_frame, FDM_NAVIGATE, NavCloudDocuments, 0);
            else
                syncNavigationWithFolder(true);
            return;
        }
    }
    if (KFolderSelCombo *box = m_frame ? m_frame->pathBox() : nullptr)
        box->update();
    if (!syncNavigationWithFolder(true) && isNewSaveLogicEnabled() && userLogined() && savesFile
        && !isTemplateTypeSelected())
        writeNseFolderRecord(QString::fromUtf16(nse::kMyCloudDocuments), true);
}

QWidget *KFileDialogEx::cloudShellView() const
{
    return m_cloudViewShown ? m_cloudView.data() : nullptr;
}

Location KFileDialogEx::shownPlace() const
{
    if (cloudShellView())
        return {Location::Kind::Cloud, m_cloudNamespacePath};
    KFolderView *view = m_frame ? m_frame->folderView() : nullptr;
    return view ? view->location() : Location::computer();
}

bool KFileDialogEx::enterCloudView()
{
    if (!m_frame)
        return false;
    if (!m_cloudView) {
        m_cloudView = nseextension::createView(m_frame);
        if (!m_cloudView)
            return false;
        m_cloudView->hide();
        m_cloudView->setDialogWindow(m_frame);
        m_cloudView->setFoldersOnly(m_options.folderPick);
        m_cloudView->setNameFilters(FilterRules::folderMasks(chosenPattern()));
        connect(m_cloudView, &KNseView::folderChanged, this, &KFileDialogEx::onCloudViewFolderChanged);
        connect(m_cloudView, &KNseView::selectionChanged, this, [this](const QStringList &names) {
            if (m_frame && !names.isEmpty())
                m_frame->setFileNameText(NameRules::joinNames(names));
        });
        // A file opened in the view is confirmed as one opened in the folder view is, replacing asked about.
        connect(m_cloudView, &KNseView::activated, this, [this](const QString &path) {
            if (!m_frame)
                return;
            m_frame->setFileNameText(QFileInfo(path).fileName());
            onCommand(ConfirmButton);
        });
    }
    if (!m_cloudViewShown) {
        KFolderView *folderView = m_frame->folderView();
        const bool focused = holdsFocus(folderView);
        m_cloudViewShown = true;
        // The view takes the folder view's place (placePages()).
        m_frame->placeFolderView();
        m_cloudView->raise();
        if (focused)
            m_cloudView->setFocus(Qt::OtherFocusReason);
    }
    m_cloudView->browse();
    return true;
}

void KFileDialogEx::leaveCloudView()
{
    if (!m_cloudViewShown || !m_frame)
        return;
    const bool focused = holdsFocus(m_cloudView);
    m_cloudViewShown = false;
    // What the view said of New Folder (FDM_SETLOCATION) goes with it: the folder view's own state holds again.
    setSearchMode(false);
    if (m_cloudView)
        m_cloudView->hide();
    m_frame->placeFolderView();
    m_frame->syncToolbarButtons();
    KFolderView *view = m_frame->folderView();
    if (!view)
        return;
    if (focused && view->focusWidget())
        view->focusWidget()->setFocus(Qt::OtherFocusReason);
    // A folder of the cloud documents, as the user may have gone to in the folder view, would show the view again.
    const Location shown = view->location();
    const bool inCloud = shown.isFolder() && nse::componentsBelow(shown.path, nse::syncFileRoot(nse::cloudUserId()));
    const Location outside =
        QFileInfo(m_lastRealFolder).isDir() ? Location::folder(m_lastRealFolder) : Location::computer();
    if (!inCloud || !view->browseTo(outside) || view->location() == shown)
        onFolderChange(view->location());
}

void KFileDialogEx::cloudViewBack()
{
    if (m_cloudView && m_cloudViewShown && !m_cloudView->back())
        leaveCloudView();
}

void KFileDialogEx::cloudViewUp()
{
    if (m_cloudView && m_cloudViewShown && !m_cloudView->up())
        leaveCloudView();
}

void KFileDialogEx::onCloudViewFolderChanged()
{
    if (!m_cloudViewShown || !m_frame)
        return;
    m_frame->syncToolbarButtons();
    onFolderChange(shownPlace());
}

bool KFileDialogEx::cloudViewShowsCompany(const QString &companyId) const
{
    // A view that the dialog has left keeps what it showed last, which is not shown now.
    QWidget *view = cloudShellView();
    const QByteArray record = (QLatin1String(nse::kCompanyPrefix) + companyId).toUtf8();
    return view
        && sendDialogMessage(view, FDM_COMPANYSHOWN, reinterpret_cast<quintptr>(record.constData()))
        == KNseView::kCompanyShown;
}

int KFileDialogEx::confirmInCloudView()
{
    KNseView *view = m_cloudView;
    if (!view || !m_frame)
        return 0;
    // The view has handed its file over and asks the dialog to end with it.
    if (m_closedByCloud)
        return m_result.paths.isEmpty() ? 0 : 1;
    const auto handOver = [&](const QString &path) {
        view->setFileName(path);
        return view->confirm();
    };
    const auto closed = [this] {
        return isDialogFlagSet(m_frame, kCloseByQpxCloudProperty) && !m_result.paths.isEmpty();
    };

    // The name box's text means what it means in the folder view, the folder shown being the view's.
    const NameRules::Request request = nameRequest(view->folder(), {});
    const NameRules::Decision decision = NameRules::decide(request);
    using Action = NameRules::Decision::Action;
    switch (decision.action) {
    case Action::Nothing:
        handOver({});
        break;
    case Action::Navigate: {
        const QString folder = decision.paths.constFirst();
        // A folder outside the cloud documents is the folder view's to show.
        const bool inCloud = nse::componentsBelow(folder, nse::syncFileRoot(nse::cloudUserId())).has_value();
        if (inCloud ? handOver(folder) : browseTo(folder))
            m_frame->setFileNameText({});
        break;
    }
    case Action::Filter: {
        // A mask lists the files of the view's folder that match it; one after a folder shows that folder first.
        const QString folder = decision.paths.value(0);
        if (!folder.isEmpty() && QDir::cleanPath(folder) != QDir::cleanPath(view->folder())) {
            const bool inCloud = nse::componentsBelow(folder, nse::syncFileRoot(nse::cloudUserId())).has_value();
            if (!inCloud) {
                // The folder view's to show, filtered.
                if (browseTo(folder) && m_frame->folderView())
                    m_frame->folderView()->setNameFilters(decision.masks);
                break;
            }
            if (!handOver(folder))
                break;
        }
        view->setNameFilters(decision.masks);
        const QString typed = request.typed.trimmed();
        m_frame->setFileNameText(typed.mid(typed.lastIndexOf(QLatin1Char('/')) + 1));
        break;
    }
    case Action::NotFound:
        onFileNotFound(decision.subject);
        break;
    case Action::Refuse:
        showRefusal(decision);
        break;
    case Action::Accept:
        if (!mayReplace(decision.overwrite))
            break;
        for (const QString &path : decision.paths)
            handOver(path);
        m_result.fileNameHasQuotes = !m_options.open && decision.quoted;
        break;
    }
    return closed() ? 1 : 0;
}

void KFileDialogEx::cancelInCloudView()
{
    if (m_cloudView)
        m_cloudView->cancel();
}
