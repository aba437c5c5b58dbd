#include <tavorin/filedialog/frame/KFileDialogEx_p.h>

#include "NavigationRules_p.h"

#include <tavorin/app/KCoreApplication.h>
#include <tavorin/comm/services/KCloudSvrProxy.h>
#include <tavorin/comm/services/KRecentFileProxy.h>
#include <tavorin/filedialog/controls/ColorRef.h>
#include <tavorin/filedialog/controls/ControlId.h>
#include <tavorin/filedialog/controls/KNameSpaceList.h>
#include <tavorin/filedialog/controls/KSwitchButton.h>
#include <tavorin/filedialog/folder/KFolderView.h>
#include <tavorin/filedialog/frame/KFileDialogFrame_p.h>
#include <tavorin/filedialog/recent/KRecentvisitContainter_p.h>
#include <tavorin/runtime/HostCloudService_p.h>
#include <tavorin/runtime/config/Product.h>

#include <QFileInfo>

using namespace tavorin::filedialog;
using namespace tavorin::filedialog::recent;

namespace {

/// The recent documents that the page asks for: local files, cloud documents and the others.
constexpr RecordType kRecentDocuments = RecordType::LocalFile | RecordType::CloudDocument | RecordType::OtherDocument;

// Design lengths of the page's place: from the navigation pane's right, from the top, and from the window's right.
constexpr double kPageLeft = 3;
constexpr double kPageTop = 76;
constexpr double kPageRight = 10;

// How much of the window colour the list's hot and chosen rows take, the rest being white.
constexpr double kHotTint = 0.12;
constexpr double kSelectedTint = 0.22;

QRgb tinted(const QColor &colour, double share)
{
    constexpr int kWhiteChannel = 255;
    const auto mix = [share](int channel) { return qRound(channel * share + kWhiteChannel * (1 - share)); };
    return qRgb(mix(colour.red()), mix(colour.green()), mix(colour.blue()));
}

KRecentFileProxy *recentProxy()
{
    KCoreApplication *application = KCoreApplication::instance();
    return application ? application->recentFileProxy() : nullptr;
}

/// Whether the name box holds a path rather than a name, which the ordinary confirmation takes. A name may begin
/// with "~", as the lock files of documents do; the home folder alone is a path.
bool isTypedPath(const QString &typed)
{
    return typed.contains(u'/') || typed == QLatin1String("~") || typed.contains(QLatin1String("\\\\"))
        || typed.contains(QLatin1String(":\\"));
}

} // namespace

void KFileDialogEx::connectRecentProxy()
{
    KRecentFileProxy *proxy = recentProxy();
    if (!proxy || !m_options.open || !m_options.showRecent)
        return;
    connect(proxy, &KRecentFileProxy::sigRecentRecordsAdded, this, &KFileDialogEx::onSigRecentRecordsAdded,
            Qt::UniqueConnection);
    connect(proxy, &KRecentFileProxy::sigRecentRecordsRemoved, this, &KFileDialogEx::onSigRecentRecordsRemoved,
            Qt::UniqueConnection);
    connect(proxy, &KRecentFileProxy::sigRecentFileListChanged, this, &KFileDialogEx::onSigRecentFileListChanged,
            Qt::UniqueConnection);
}

bool KFileDialogEx::updateRecentPage()
{
    KFolderView *view = m_frame ? m_frame->folderView() : nullptr;
    // The classic interface shows the recent files in the folder view.
    if (!view || !m_navigationTargets.count(NavRecentVisit) || zrt::product::isClassicUI(false))
        return false;
    // The cloud and search pages cover the recent page as they cover the folder view, and the cloud extension's
    // view takes its place as it takes the folder view's, which may still be at the recent place below it.
    if (view->location().kind != Location::Kind::Recent || activePage() != FolderViewPage || cloudShellView()) {
        hideRecentPage();
        return false;
    }
    const QRect place = recentPageRect();
    if (m_recentPage)
        m_recentPage->setGeometry(place);
    else
        createRecentPage(place);
    if (!m_recentPage)
        return false;

    // Once for each login: the documents that roam with the account.
    KCloudSvrProxy *cloud = tavorin::hostCloudService();
    KRecentFileProxy *proxy = recentProxy();
    if (m_roamingRefreshPending && cloud && proxy && cloud->isLogined()) {
        m_roamingRefreshPending = false;
        proxy->updateRecentRoamingFiles(true, {}, false);
    }

    view->hide();
    m_recentPage->show();
    m_recentPage->raise();
    if (QWidget *viewMenu = m_frame->control(ViewMenuButton))
        viewMenu->setEnabled(false);
    return true;
}

bool KFileDialogEx::isRecentPageShown() const
{
    return m_recentPage && !m_recentPage->isHidden();
}

QRect KFileDialogEx::recentPageRect() const
{
    const double scale = m_frame->scale();
    const QWidget *pane = m_frame->navigationPane();
    const QWidget *view = m_frame->folderView();
    const int left = qRound((pane ? pane->geometry().right() + 1 : 0) + kPageLeft * scale);
    const int top = qRound(kPageTop * scale);
    const int right = qRound(m_frame->width() - kPageRight * scale);
    // Down to the bottom band, as the folder view.
    const int bottom = view->geometry().bottom() + 1;
    return QRect(left, top, right - left, bottom - top);
}

void KFileDialogEx::createRecentPage(const QRect &place)
{
    auto *page = new KRecentvisitContainter;
    if (!page->create(place, m_frame, RecentPage, m_frame->scale(), false)) {
        delete page;
        return;
    }
    m_recentPage = page;
    m_frame->registerControl(RecentPage, page);
    m_frame->registerControl(RecentList, page->list());
    m_frame->registerControl(RecentTypeSwitch, page->kindSwitch());
    page->selectKindForApp(m_options.appName);
    page->setSwitchColours(fromColorRef(m_colors.windowText), fromColorRef(m_colors.text));
    // The button colours fill the navigation pane's rows on the window colour, and a host's palette may make them
    // white: on the list's white its rows take light tints of the window colour instead.
    const QColor accent(fromColorRef(m_colors.window));
    page->setColours(fromColorRef(m_colors.text), tinted(accent, kHotTint), tinted(accent, kSelectedTint));
    page->setOrigin(m_options.callerTag);
    // From the event loop: the list is still at work when it asks.
    connect(
        page, &KRecentvisitContainter::confirmRequested, this, [this] { onCommand(ConfirmButton); },
        Qt::QueuedConnection);

    KRecentFileProxy *proxy = recentProxy();
    if (!proxy)
        return;
    // Records that are not loaded yet come with the proxy's signal.
    if (proxy->isRecordLoaded(RecordType::LocalFile))
        onSigRecentFileListChanged();
    else
        proxy->loadRecentRecords(RecordType::LocalFile);
}

void KFileDialogEx::hideRecentPage()
{
    if (!isRecentPageShown())
        return;
    m_recentPage->hide();
    if (QWidget *viewMenu = m_frame->control(ViewMenuButton))
        viewMenu->setEnabled(true);
    if (KFolderView *view = m_frame->folderView())
        view->setVisible(activePage() == FolderViewPage && !cloudShellView());
}

void KFileDialogEx::onSigRecentFileListChanged()
{
    KRecentFileProxy *proxy = recentProxy();
    if (!m_recentPage || !proxy)
        return;
    m_recentPage->clearItems();
    onSigRecentRecordsAdded(proxy->recentRecords(kRecentDocuments, kMaxItems, false));
}

void KFileDialogEx::onSigRecentRecordsAdded(const RecordInfoList &records)
{
    if (!m_recentPage)
        return;
    for (const RecordInfo &record : records)
        m_recentPage->loadRecords(record);
    m_recentPage->reloadLists();
}

void KFileDialogEx::onSigRecentRecordsRemoved(const RecordInfoList &records)
{
    if (!m_recentPage)
        return;
    for (const RecordInfo &record : records)
        m_recentPage->removeRecords(record);
    m_recentPage->reloadLists();
}

std::optional<int> KFileDialogEx::confirmRecentItem()
{
    // A folder pick picks no document; a path typed into the name box is the ordinary confirmation's.
    const QString typed = m_frame->fileNameText();
    if (m_options.folderPick || m_options.hideNameBoxes || isTypedPath(typed))
        return std::nullopt;
    const std::optional<KDrawRecentListCtrl::Selection> chosen = m_recentPage->selectedItem();
    const QString fileId = chosen ? chosen->fileId : QString();
    QString path = chosen ? chosen->localPath : QString();
    if (path.isEmpty() && fileId.isEmpty()) {
        // Nothing chosen: the name typed stands for the document.
        if (typed.trimmed().isEmpty())
            return 0;
        path = typed;
    } else if (path.isEmpty()) {
        return openCloudDocument(chosen->kind, fileId, chosen->groupId);
    } else if (!fileId.isEmpty() && !QFileInfo::exists(path)) {
        // The copy here has gone: the cloud's is downloaded, and then opened.
        m_recentPage->openSelected();
        return 0;
    }

    // A name without a folder names no file here.
    const QFileInfo target(path);
    if (!target.isAbsolute() || !target.exists()) {
        onFileNotFound(path);
        return 0;
    }
    if (target.isDir()) {
        browseTo(target.absoluteFilePath());
        return 0;
    }
    m_result.needOpenByCloudLoading =
        chosen && chosen->state == RowState::Newest && titleSaysOpen() && isApplicationKind(chosen->kind);
    m_result.cloudFileId = fileId;
    return acceptPaths({target.absoluteFilePath()}, m_options.open ? QString() : target.absoluteFilePath(), false) ? 1
                                                                                                                   : 0;
}

int KFileDialogEx::openCloudDocument(const QString &kind, const QString &fileId, const QString &groupId)
{
    // An online document is no file here: the run ends unconfirmed, so that no folder of it is remembered, and the
    // host opens it by the address that it returns, or a form by its id alone.
    if (const QString address = onlineDocumentAddress(kind, fileId, groupId); !address.isEmpty()) {
        m_result.cloudFileId = fileId;
        m_result.paths.append(address);
        cancelDialog();
        return 0;
    }
    if (isOnlineKind(kind)) {
        m_result.openRecentFormFile = true;
        m_result.cloudFileId = fileId;
        cancelDialog();
        return 0;
    }
    // Any other document is downloaded, and the list asks again once it is here.
    m_recentPage->openSelected();
    return 0;
}

void KFileDialogEx::onRecentItemChosen()
{
    if (!m_frame || !m_recentPage)
        return;
    if (const std::optional<KDrawRecentListCtrl::Selection> chosen = m_recentPage->selectedItem())
        m_frame->setFileNameText(chosen->name);
}
