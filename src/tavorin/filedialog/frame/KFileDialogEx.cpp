#include <tavorin/filedialog/frame/KFileDialogEx_p.h>

#include <tavorin/app/KCoreApplication.h>
#include <tavorin/comm/services/KCloudSvrProxy.h>
#include <tavorin/diag/usage/KDcInfoCDetail_p.h>
#include <tavorin/filedialog/cloud/CloudSettings_p.h>
#include <tavorin/filedialog/controls/ControlId.h>
#include <tavorin/filedialog/controls/KDrawCheckBox.h>
#include <tavorin/filedialog/controls/KFileExtendCombo.h>
#include <tavorin/filedialog/frame/DialogProperties.h>
#include <tavorin/filedialog/frame/DialogRunRules_p.h>
#include <tavorin/filedialog/frame/FilterRules_p.h>
#include <tavorin/filedialog/frame/KFileDialogFrame_p.h>
#include <tavorin/filedialog/frame/NavigationRules_p.h>
#include <tavorin/filedialog/search/KSearchEngine_p.h>
#include <tavorin/runtime/HostCloudService_p.h>
#include <tavorin/runtime/config/Product.h>

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QVariant>

#include <utility>

using namespace tavorin::filedialog;

namespace {

KFileDialogEx *g_current = nullptr;

/// The colours that go with an application's name, which is compared as it is written.
struct AppColors
{
    const char *appName;
    quint32 window; ///< also the window text
    quint32 button; ///< also both highlights
};
constexpr AppColors kAppColors[] = {
    {"qpxoffice", 0xB88259, 0xF0F0F0}, {"qpx", 0xB88259, 0xBF8054}, {"pzx", 0x407EDB, 0x4774C1},
    {"pdf", 0x407EDB, 0x4774C1},       {"vcs", 0x469C6A, 0x6A8575},
};

const QString kExtensionDataFeature = QStringLiteral("CheckExtData");

/// A folder that a host gave, made absolute against the working folder as a relative one always was.
QString absoluteFolder(const QString &folder)
{
    return folder.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
}

bool isFolder(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

} // namespace

KFileDialogEx::KFileDialogEx(QObject *parent)
    : QObject(parent)
{
    g_current = this;
}

KFileDialogEx::~KFileDialogEx()
{
    delete m_frame.data();
    delete m_searchEngine.data();
    if (g_current == this)
        g_current = nullptr;
}

KFileDialogEx *KFileDialogEx::current()
{
    return g_current;
}

void KFileDialogEx::setAppName(const QString &name)
{
    m_options.appName = name;
    for (const AppColors &entry : kAppColors) {
        if (name != QLatin1String(entry.appName))
            continue;
        m_colors.window = m_colors.windowText = entry.window;
        m_colors.inactiveButton = m_colors.activeButton = entry.button;
        m_colors.inactiveHighlight = m_colors.activeHighlight = entry.button;
        return;
    }
}

int KFileDialogEx::doModal(QWidget *owner)
{
    m_result = {};
    m_deliveredPath.clear();
    m_closedByCloud = false;
    m_firstFolderChangeDone = false;
    prepareRun();

    KCoreApplication *application = KCoreApplication::instance();
    const WId nativeDialog = application ? application->currentNativeDialog() : WId();
    probeCloudShellFolder();
    const int run = runFrame(owner);
    if (application)
        application->setCurrentNativeDialog(nativeDialog);
    finishSaveLocation(run == kConfirmed);

    reportRun();
    return run;
}

void KFileDialogEx::prepareRun()
{
    m_firstSecurityFilterIndex =
        tavorin::filedialog::firstSecurityFilterIndex(m_options.filterPairs, m_options.securityFilterPairs);
    m_requestedFilterIndex = m_options.filterIndex;

    m_initialFileName = m_options.initialName;
    if (m_initialFileName.isEmpty())
        return;
    if (const QString folder = absoluteFolder(m_options.initialDir); isFolder(folder))
        m_initialFileName = joinInitialPath(folder, m_options.initialName);

    // A document with extension data is saved as its application's Open XML type, which the type box then starts on.
    if (m_options.open || m_options.extObjects < 1 || !zrt::product::isSupported(kExtensionDataFeature))
        return;
    const int ooxmlIndex =
        FilterRules::extensionDataFilterIndex(m_options.filterPairs, m_options.appName, m_options.filterIndex);
    if (ooxmlIndex == 0)
        return;
    const QString extension = FilterRules::ooxmlSuffix(m_options.appName);
    m_options.filterIndex = m_requestedFilterIndex = ooxmlIndex;
    m_options.defaultExt = extension;
    m_initialFileName = replaceExtension(m_initialFileName, extension);
    m_result.extensionCheck = 1;
}

int KFileDialogEx::runFrame(QWidget *owner)
{
    auto *frame = new KFileDialogFrame(this, owner);
    m_frame = frame;
    if (!frame->initDialog()) {
        delete frame;
        gatherResults(false);
        return kNotBuilt;
    }
    if (KCloudSvrProxy *service = tavorin::hostCloudService())
        connect(service, &KCloudSvrProxy::loginStatusChanged, this, &KFileDialogEx::onLoginStateChanged,
                Qt::UniqueConnection);
    connectRecentProxy();
    showInitialPlace();

    // The owner may go during the run, and its frame with it.
    const bool confirmed = frame->exec() == QDialog::Accepted && m_frame;
    gatherResults(confirmed);
    delete m_frame.data();
    // Its widgets went with the window.
    delete m_searchEngine.data();
    return confirmed ? kConfirmed : kCancelled;
}

void KFileDialogEx::showInitialPlace()
{
    // A name in a folder of its own starts there, the name box showing the rest; a name whose folder does not exist
    // stays whole, relative to the folder shown.
    const QString given = absoluteFolder(m_options.initialDir);
    // Without a usable initial folder the dialog starts in the documents.
    const QString folder = isFolder(given) ? given : documentsFolder();
    const QFileInfo file(m_initialFileName);
    if (file.isAbsolute() && file.dir().exists()) {
        browseTo(file.path());
        m_frame->setFileNameText(file.fileName());
        return;
    }
    browseTo(folder);
    if (m_initialFileName.isEmpty())
        return;
    // A name below the folder shown is shown from there; one elsewhere stays whole.
    const QString relative = file.isAbsolute() ? QDir(folder).relativeFilePath(m_initialFileName) : m_initialFileName;
    m_frame->setFileNameText(relative.startsWith(QLatin1String("..")) ? m_initialFileName : relative);
}

void KFileDialogEx::gatherResults(bool confirmed)
{
    // A path that the dialog delivered by itself was chosen with no type.
    constexpr int kFirstType = 1;
    int chosen = kFirstType;
    if (!confirmed && !m_deliveredPath.isEmpty())
        m_result.paths = QStringList{m_deliveredPath};
    else
        chosen = chosenFilterIndex();
    m_result.reportedFilterIndex =
        reportedFilterIndex(chosen, m_requestedFilterIndex, m_firstSecurityFilterIndex, m_result.needCacheState);

    const auto checked = [this](int id) {
        const auto *box = m_frame ? qobject_cast<const KDrawCheckBox *>(m_frame->control(id)) : nullptr;
        return box && box->isCreated() && box->isChecked();
    };
    m_result.openSavedChecked = checked(OpenSavedCheck);
    m_result.compatibilityChecked = checked(CompatibilityCheck);
    finishCloudSync(confirmed);
}

void KFileDialogEx::reportRun() const
{
    if (m_result.paths.isEmpty())
        return;
    QHash<QString, QString> values{{QStringLiteral("dlgfrom"), m_options.callerTag}};
    const QString type = filterDescription(m_options.filterPairs, m_result.reportedFilterIndex);
    if (!type.isNull())
        values.insert(QStringLiteral("selecttype"), type);
    KDcInfoCDetail::postSampledEvent(QStringLiteral("openfiledialog_bottom"), values);
}

void KFileDialogEx::onFolderChange(const tavorin::filedialog::Location &location)
{
    // The folder view went elsewhere, and shows it in place of the cloud extension's view.
    if (location.kind != Location::Kind::Cloud)
        leaveCloudView();
    updateLookInList();
    if (!m_frame)
        return;
    if (m_options.ignoreCloudItems)
        syncNavigationWithFolder(false);
    else if (!m_firstFolderChangeDone)
        onFirstFolderChange();
    else
        syncNavigationWithFolder(true);
    updateRecentPage();
    m_closedByCloud = isDialogFlagSet(m_frame, kCloseByQpxCloudProperty);
    // Queued on the window, so that it goes with the run: a window that closed meanwhile confirms nothing, and no
    // later run gets it.
    if (m_closedByCloud)
        QMetaObject::invokeMethod(
            m_frame.data(),
            [this] {
                if (m_frame && m_frame->isVisible())
                    onCommand(ConfirmButton);
            },
            Qt::QueuedConnection);
}

void KFileDialogEx::onLoginStateChanged()
{
    KCloudSvrProxy *service = tavorin::hostCloudService();
    if (!service)
        return;
    const bool logined = service->isLogined();
    if (logined) {
        m_roamingRefreshPending = true;
        // The login that the "Cloud Sync" box asked for checks it, which is the user's own choice.
        auto *box = m_frame ? qobject_cast<KDrawCheckBox *>(m_frame->control(CloudSyncCheck)) : nullptr;
        if (std::exchange(m_cloudSyncLoginPending, false) && box && box->isCreated()) {
            box->setChecked(true);
            CloudSettings::setCloudSyncUserFlag(1);
        }
    }
    updateCompanyItems(logined);
}

KFileDialogFrame *KFileDialogEx::frame() const
{
    return m_frame;
}
