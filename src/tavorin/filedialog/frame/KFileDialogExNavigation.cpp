#include <tavorin/filedialog/frame/KFileDialogEx_p.h>

#include "FrameRules_p.h"
#include "NavigationRules_p.h"

#include <tavorin/app/KCoreApplication.h>
#include <tavorin/comm/services/KRecentFileProxy.h>
#include <tavorin/diag/usage/KDcInfoCDetail_p.h>
#include <tavorin/filedialog/cloud/KNseView.h>
#include <tavorin/filedialog/cloud/NseRecord.h>
#include <tavorin/filedialog/controls/ControlId.h>
#include <tavorin/filedialog/controls/DrawControl.h>
#include <tavorin/filedialog/controls/DrawControl_p.h>
#include <tavorin/filedialog/controls/KFolderSelCombo.h>
#include <tavorin/filedialog/controls/KNameSpaceList.h>
#include <tavorin/filedialog/controls/KTooltipCtrl.h>
#include <tavorin/filedialog/folder/KFolderView.h>
#include <tavorin/filedialog/frame/KFileDialogFrame_p.h>
#include <tavorin/filedialog/search/KSearchEngine_p.h>
#include <tavorin/liteui/KLiteStyle.h>
#include <tavorin/runtime/CloudPaths.h>
#include <tavorin/runtime/HostCloudService_p.h>
#include <tavorin/runtime/config/Product.h>
#include <tavorin/runtime/log/Log_p.h>

#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QPixmap>
#include <QSignalBlocker>

using namespace tavorin::filedialog;

namespace {

constexpr char kSideEvent[] = "openfiledialog_side";
constexpr char kLiteVersion[] = "QPXLiteVersion";
const QString kLogTag = QStringLiteral("FileDialog");

/// The pages over the folder view that the navigation shows and leaves.
constexpr int kCloudPage = 1;
constexpr int kSearchPage = 2;
/// onNavigate()'s mode that re-opens the record that the cloud extension remembers.
constexpr int kReopenRecord = 1;

QString imagePath(double scale, const char *name)
{
    return dialogImagePath(scaledImageFolder(scale) + QLatin1String(name));
}

const char *iconName(int id)
{
    switch (id) {
    case NavComputer:
        return "item_computer.png";
    case NavDesktop:
        return "item_desktop.png";
    case NavRecentVisit:
        return "item_recentVisit.png";
    case NavCloudDocuments:
        return "item_privateSpace.png";
    default:
        return "item_foler.png";
    }
}

KFolderView *folderViewOf(const KFileDialogFrame *frame)
{
    return frame ? frame->folderView() : nullptr;
}

} // namespace

double KFileDialogEx::navigationScale() const
{
    return KLiteStyle::dpiScaled(1.0);
}

void KFileDialogEx::buildNavigationPane()
{
    if (!m_frame || m_frame->navigationPane())
        return;
    const double scale = navigationScale();
    auto *pane = new KNameSpaceList;
    // The frame's layout gives the pane its place, as it does at every resize.
    if (!pane->create(NavigationPane, QRect(), m_frame, scale)) {
        delete pane;
        return;
    }
    m_frame->registerControl(NavigationPane, pane);
    // The entries of an earlier run's window are gone with it.
    m_navigationTargets.clear();
    connect(pane, &KNameSpaceList::entryActivated, this, [this](int id) { onNavigate(id, 0); });

    const bool cloud = m_options.showCloud && tavorin::hostCloudService();
    const QList<NavigationRow> rows = navigationRows(m_options.open, m_options.showRecent, cloud,
                                                     zrt::product::isClassicUI(false), zrt::product::versionID());
    for (const NavigationRow &row : rows) {
        if (row.kind == KNameSpaceList::Separator) {
            pane->addItem(KNameSpaceList::Separator, {}, 0);
            continue;
        }
        QString text;
        switch (row.id) {
        case NavComputer:
            text = tr("Computer");
            break;
        case NavDesktop:
            text = tr("Desktop");
            break;
        case NavDocuments:
            text = tr("My Documents");
            break;
        case NavRecentVisit:
            text = tr("Recent Visit");
            break;
        default:
            text = tr("Private Space");
            break;
        }
        addNavigationEntry(row.id, text, {fixedCommand(row.id), fixedLocation(row.id), {}});
    }

    KCoreApplication *const application = KCoreApplication::instance();
    if (KRecentFileProxy *proxy = application ? application->recentFileProxy() : nullptr) {
        connect(proxy, &KRecentFileProxy::sigRecentFoldersListChanged, this, &KFileDialogEx::onRecentFoldersChanged,
                Qt::UniqueConnection);
        if (proxy->isRecordLoaded(RecordType::Folder))
            onRecentFoldersChanged();
        else
            proxy->loadRecentRecords(RecordType::Folder);
    }
    // The companies of a logged-in user go below the cloud documents once the cloud service answers.
    fetchCompanyInfoList();

    // The mark follows every change of folder through onFolderChange().
    syncNavigationWithFolder(false);
}

void KFileDialogEx::addNavigationEntry(int id, const QString &text, const NavigationTarget &target)
{
    KNameSpaceList *pane = m_frame ? m_frame->navigationPane() : nullptr;
    if (!pane || !pane->addItem(KNameSpaceList::Entry, text, id))
        return;
    m_navigationTargets[id] = target;
    // An entry whose icon is missing is drawn with its text centred.
    pane->setItemIcon(id, imagePath(pane->scale(), iconName(id)));
}

void KFileDialogEx::onRecentFoldersChanged()
{
    auto *application = KCoreApplication::instance();
    KRecentFileProxy *proxy = application ? application->recentFileProxy() : nullptr;
    KNameSpaceList *pane = m_frame ? m_frame->navigationPane() : nullptr;
    if (!proxy || !pane)
        return;
    // Each answer replaces the rows of the one before.
    for (auto it = m_navigationTargets.begin(); it != m_navigationTargets.end();) {
        if (it->first >= NavRecentFolder && it->first < NavRecentFolder + kRecentFolderCount) {
            pane->removeItemById(it->first);
            it = m_navigationTargets.erase(it);
        } else {
            ++it;
        }
    }
    QStringList known;
    for (const auto &entry : m_navigationTargets) {
        if (entry.second.location.isFolder())
            known.append(entry.second.location.path);
    }
    const QList<RecentFolderRow> rows =
        recentFolderRows(proxy->recentRecords(RecordType::Folder, kRecentFolderCount, false), known);
    for (const RecentFolderRow &row : rows)
        addNavigationEntry(row.id, row.text, {0, Location::folder(row.path), {}});
    // The mark of a recent folder that went with the rows before goes to the entry of the place shown.
    syncNavigationWithFolder(false);
}

bool KFileDialogEx::isCurrentFolder(const Location &folder) const
{
    const bool placeless = folder.kind == Location::Kind::Cloud && folder.path.isEmpty();
    return m_frame && !placeless && folder == shownPlace();
}

bool KFileDialogEx::syncNavigationWithFolder(bool userAction)
{
    if (m_searchEngine) {
        m_searchEngine->setSearchBoxVisible(activePage() != kCloudPage);
        m_searchEngine->showClearButton(false);
    }
    setSearchMode(false);
    KNameSpaceList *pane = m_frame ? m_frame->navigationPane() : nullptr;
    if (!pane || !folderViewOf(m_frame))
        return false;
    const Location shown = shownPlace();
    // A virtual place has no folder of its own.
    const QString path = shown.isFolder() ? shown.path : QString();
    if (activePage() == kSearchPage)
        switchPage(FolderViewPage);

    const QString root = nse::syncFileRoot(nse::cloudUserId());
    const std::optional<QStringList> belowRoot = nse::componentsBelow(path, root);
    if (userAction && !path.isEmpty() && !belowRoot)
        m_lastRealFolder = path;

    // The entry that brought the dialog here keeps its mark: two entries can open the same folder when one stands in
    // for a folder that the user lacks, and the other only marks it when nothing brought the dialog there.
    const int marked = pane->selectedId();
    for (const auto &[id, target] : m_navigationTargets) {
        const bool placeless = target.location.kind == Location::Kind::Cloud && target.location.path.isEmpty();
        if (placeless || target.location != shown || (id != marked && isHomeStandIn(id, target.location)))
            continue;
        pane->selectItemById(id);
        // A local place offers the cloud synchronisation; a folder of the cloud documents is synchronised already.
        if (!tavorin::checkIsCloudFile(path))
            showCloudSyncBox(true);
        return true;
    }
    // A page over the folder view keeps the mark of the place that it stands for, and so does the cloud extension's
    // view, which marks its place itself (FDM_SETLOCATION).
    if (activePage() != FolderViewPage || cloudShellView())
        return true;
    if (path.isEmpty()) {
        pane->selectItemById(-1);
        return true;
    }
    showCloudSyncBox(!tavorin::checkIsCloudFile(path));
    if (!m_cloudNamespaceAvailable || !userAction || !belowRoot) {
        pane->selectItemById(NavComputer);
        return true;
    }
    // A folder of the cloud documents shows in the extension's view, which enters the folders of the top by name.
    if (belowRoot->isEmpty()) {
        writeNseFolderRecord({}, userAction);
        return true;
    }
    const QString first = belowRoot->constFirst();
    const bool named = first == QStringView(nse::kRoamingDocuments) || first == QStringView(nse::kTeamDocuments)
        || first == QStringView(nse::kSharedWithMe);
    if (!named)
        tavorin::logInfo(kLogTag, QStringLiteral("[tavnse]:3"));
    writeNseFolderRecord(named ? first : QString(), true);
    return true;
}

int KFileDialogEx::onNavigate(int entryId, int mode)
{
    const auto found = m_navigationTargets.find(entryId);
    if (found == m_navigationTargets.end())
        return 0;
    const NavigationTarget target = found->second;
    // Any other place leaves the cloud page, whatever the folder view beneath it shows.
    if (entryId != NavCloudDocuments && entryId != NavTeamDocuments && activePage() == kCloudPage)
        switchPage(FolderViewPage);
    // The place shown again changes nothing, and no folder change would bring back what the step below hides.
    if (isCurrentFolder(target.location))
        return 0;
    // Hidden on the way; the place that opens offers it again (syncNavigationWithFolder()).
    showCloudSyncBox(target.command != 0 && !target.recordText.isEmpty());

    const bool recentFolder = entryId >= NavRecentFolder && entryId < NavRecentFolder + kRecentFolderCount;
    if (entryId == NavCloudDocuments || entryId == NavTeamDocuments) {
        openCloudPlace(entryId, mode);
    } else if (recentFolder && !QFileInfo(target.location.path).isDir()) {
        showMessage(QStringLiteral("%1\n%2").arg(tr("Folder is not exist"), target.location.path), tr("Notice"));
        syncNavigationWithFolder(false);
    } else if (!target.recordText.isEmpty()) {
        // A company's documents, which the extension's view shows by their record, under the company's mark.
        if (!writeNseEnterRecord(target.recordName, target.recordText, true))
            syncNavigationWithFolder(false);
        else if (KNameSpaceList *pane = m_frame ? m_frame->navigationPane() : nullptr)
            pane->selectItemById(entryId);
    } else {
        KDcInfoCDetail::postSampledEvent(QString::fromLatin1(kSideEvent),
                                         {{QStringLiteral("click"), navigationKeyForId(entryId)}});
        // A place that cannot be shown keeps the one shown, and the mark goes back to it.
        if (!showInFolderView(target.location))
            syncNavigationWithFolder(false);
    }
    // A cloud-save target chosen for one place is not carried to another.
    resetCloudSaveState();
    return 0;
}

void KFileDialogEx::openCloudPlace(int entryId, int mode)
{
    KDcInfoCDetail::postSampledEvent(
        QString::fromLatin1(kSideEvent),
        {{QStringLiteral("dlgfrom"), m_options.callerTag}, {QStringLiteral("click"), navigationKeyForId(entryId)}});
    if (zrt::product::isSupported(QString::fromLatin1(kLiteVersion)) && m_options.cloudEntry) {
        m_options.cloudEntry(this, m_frame.data());
        syncNavigationWithFolder(false);
        return;
    }
    if (!m_cloudNamespaceAvailable)
        registerCloudNamespaceExtension();
    if (entryId == NavTeamDocuments)
        writeNseFolderRecord(QString::fromUtf16(nse::kTeamDocuments), false);
    else if (mode == kReopenRecord)
        readNseRecord();
    else
        writeNseFolderRecord({}, false);
    switchPage(kCloudPage);
    // Without the extension and the cloud page the folder shown stays, usable, and so does its mark.
    if (!cloudShellView() && activePage() != kCloudPage)
        syncNavigationWithFolder(false);
}

bool KFileDialogEx::showInFolderView(const Location &location)
{
    KFolderView *view = folderViewOf(m_frame);
    if (!view)
        return false;
    // The folder view may still show the place under the extension's view, and then tells of no change.
    const bool unchanged = view->location() == location && cloudShellView();
    leaveCloudView();
    if (!view->browseTo(location))
        return false;
    if (unchanged)
        onFolderChange(location);
    return true;
}

bool KFileDialogEx::browseTo(const QString &path)
{
    KFolderView *view = folderViewOf(m_frame);
    if (!view || path.isEmpty() || !QDir::isAbsolutePath(path))
        return false;
    return showInFolderView(Location::folder(QDir::cleanPath(path)));
}

QString KFileDialogEx::currentFolderPath() const
{
    if (cloudShellView())
        return m_cloudView->folder();
    KFolderView *view = folderViewOf(m_frame);
    if (!view)
        return {};
    const Location shown = view->location();
    return shown.isFolder() ? shown.path : QString();
}

void KFileDialogEx::updateLookInList()
{
    KFolderSelCombo *box = m_frame ? m_frame->pathBox() : nullptr;
    KFolderView *view = folderViewOf(m_frame);
    if (!box || !view)
        return;
    int current = -1;
    const QList<LookInItem> items = lookInItems(view->location(), &current);
    const QSignalBlocker blocker(box);
    QFileIconProvider icons;
    // The places of the pane wear its pictures of them, whose first frame is the unchosen look. These are drawn for
    // the dialog's scale, where the desktop's icons may have a small size only.
    const KNameSpaceList *pane = m_frame->navigationPane();
    const auto paneIcon = [&](int id) {
        const QImage picture = pane ? pane->iconFor(id) : QImage();
        return picture.isNull() ? icons.icon(QFileIconProvider::Folder)
                                : QIcon(QPixmap::fromImage(picture.copy(0, 0, picture.height(), picture.height())));
    };
    box->clear();
    if (cloudShellView()) {
        // The cloud documents are a place of their own, whose folders the extension's view shows.
        box->addItem(paneIcon(NavCloudDocuments), tr("Private Space"), QVariant::fromValue(shownPlace()));
        box->setCurrentIndex(0);
        box->update();
        return;
    }
    const QIcon recentIcon = paneIcon(NavRecentVisit);
    for (const LookInItem &item : items) {
        QIcon icon = icons.icon(QFileIconProvider::Folder);
        if (item.location.kind == Location::Kind::Computer)
            icon = icons.icon(QFileIconProvider::Computer);
        else if (item.location.kind == Location::Kind::Recent)
            icon = recentIcon;
        box->addItem(icon, item.text, QVariant::fromValue(item.location));
    }
    box->setCurrentIndex(current);
    box->update();
}

void KFileDialogEx::showCloudSyncBox(bool show)
{
    QWidget *box = m_frame ? m_frame->control(CloudSyncCheck) : nullptr;
    if (!box || !isSaveTitle(m_options.title))
        return;
    if (show)
        onCloudSyncBoxShown();
    if (box->isVisibleTo(m_frame) == show)
        return;
    box->setVisible(show);
    // The check box beside it makes room for it, or takes the room back. The help mark beside the box is the
    // window's own painting, which the layout repaints; its tip goes with it.
    m_frame->relayout();
    if (QWidget *tip = !show && cloudSyncTip() ? cloudSyncTip()->window() : nullptr)
        tip->hide();
}

int KFileDialogEx::confirmFolderPick()
{
    m_result.cloudResults.clear();
    KFolderView *view = folderViewOf(m_frame);
    if (!m_frame || !view)
        return 0;
    // A hidden name box holds nothing the user typed, only the names selected last, perhaps in another folder.
    const QWidget *nameBox = m_frame->control(NameCombo);
    const QString typed = nameBox && nameBox->isVisibleTo(m_frame) ? m_frame->fileNameText() : QString();
    // The folders of the cloud documents are picked in the extension's view while it shows.
    const QStringList selected = cloudShellView() ? m_cloudView->selectedPaths() : view->selectedPaths();
    const QStringList folders = pickedFolders(typed, selected, currentFolderPath(), m_options.allowRoot);
    if (folders.isEmpty())
        return 0;
    m_result.cloudResults = folders;
    m_frame->accept();
    return 1;
}
