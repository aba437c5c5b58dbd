// The cloud account's side of the dialog: the messages of the cloud extension and the host, team security, and the
// "Cloud Sync" box with its roaming choice and its tip.

#include <tavorin/filedialog/frame/KFileDialogEx_p.h>

#include "DialogRunRules_p.h"

#include <tavorin/app/KCoreApplication.h>
#include <tavorin/diag/usage/KDcInfoC.h>
#include <tavorin/filedialog/cloud/CloudSettings_p.h>
#include <tavorin/filedialog/cloud/KCloudCtrl.h>
#include <tavorin/filedialog/controls/ControlId.h>
#include <tavorin/filedialog/controls/KNameSpaceList.h>
#include <tavorin/filedialog/controls/KTooltipCtrl.h>
#include <tavorin/filedialog/frame/DialogProperties.h>
#include <tavorin/filedialog/frame/KDialogMessageEvent.h>
#include <tavorin/filedialog/frame/KFileDialogFrame_p.h>
#include <tavorin/filedialog/frame/NavigationRules_p.h>
#include <tavorin/filedialog/search/KSearchEngine_p.h>

#include <QAbstractButton>

#include <algorithm>
#include <utility>

using namespace tavorin::filedialog;

namespace {

/// FDM_TEAMLOCATION's answers.
constexpr qintptr kTeamApplied = 0;
constexpr qintptr kNoTeamApplied = -1;
/// The ids stored for a FDM_TEAMLOCATION that could not be read, and after a navigation.
constexpr qint64 kUnknownId = -1;
/// The current team once its place was left: no team has this id, so entering any team applies its rule anew.
constexpr qint64 kLeftTeam = -2;
/// The team switch that, at 1, allows a team's documents to be saved only in the security type.
const QString kSecureSwitch = QStringLiteral("switch_state");
constexpr qint64 kSecureSwitchOn = 1;

/// FDM_CHOOSEPATH's answers.
enum ChoosePathAnswer : qintptr {
    PathRefusedByShell = 1, ///< the suite shell takes a path only from a dialog that allows it
    PathTaken = 2,
    PathIgnoredShellless = 3, ///< the new shell's shellless mode keeps no path
};
const QString kShellAppName = QStringLiteral("qpxoffice");

/// FDM_SETLOCATION's place, in the low word of lParam; the high word is an entry's id for ShowEntry. The extension
/// sends three numbers for the computer.
enum SetLocationPlace : quint32 {
    ShowComputer = 0,
    ShowComputerAlso = 1,
    ShowEnterprise = 2,
    ShowCloudDocuments = 3,
    ShowComputerAsWell = 4,
    ShowSearchBox = 5,
    ShowEntry = 6,
};
constexpr int kWordBits = 16;
constexpr quint32 kLowWord = 0xFFFF;

/// FDM_CLOUDHELPTIP's wParam; anything else is not meant for this dialog.
constexpr quintptr kHelpTipKey = 0xF002;

const QString kSyncEvent = QStringLiteral("tav_savefiledialog_sync");

/// A number of the team message: decimal text, 0 for anything else.
qint64 decimalId(const QString &text)
{
    return text.toLongLong(nullptr, 10);
}

} // namespace

bool KFileDialogEx::onCloudMessage(KDialogMessageEvent &message)
{
    qintptr answer = 0;
    switch (message.message()) {
    case FDM_TEAMLOCATION:
        answer = onTeamLocation(utf8TextAt(message.wParam()));
        break;
    case FDM_CLOUDRESULT:
        // A sender without a link still cancels.
        if (const QString link = wideTextAt(static_cast<quintptr>(message.lParam())); !link.isNull())
            m_result.cloudResultString = link;
        onCommand(CancelButton);
        break;
    case FDM_CLOUDAPPEND: {
        const QString folder = wideTextAt(static_cast<quintptr>(message.lParam()));
        const QString item = utf8TextAt(message.wParam());
        // Half a pair names nothing.
        if (!folder.isNull() && !item.isNull())
            m_result.lastFolder += QStringLiteral("%1;%2").arg(folder, item);
        break;
    }
    case FDM_QUERYINITIALNAME:
        copyInitialName(reinterpret_cast<char16_t *>(message.lParam()), message.wParam());
        answer = m_options.newCloudFile ? 1 : 0;
        break;
    case FDM_SETLOCATION:
        onSetLocation(message.wParam() != 0, static_cast<quint32>(message.lParam()));
        break;
    case FDM_CHOOSEPATH:
        answer = onChoosePath(wideTextAt(message.wParam()));
        break;
    case FDM_CLOUDHELPTIP:
        if (message.wParam() == kHelpTipKey)
            showCloudHelpTip(message.lParam() != 0);
        break;
    default:
        return false;
    }
    message.setResult(answer);
    return true;
}

void KFileDialogEx::copyInitialName(char16_t *buffer, quintptr capacity) const
{
    if (!buffer || capacity == 0)
        return;
    // What fits, and the end: the buffer is never written past its capacity. The name is the run's, in the initial
    // folder where that exists, as the name box starts from it.
    const QString &name = m_initialFileName;
    const auto length = std::min<quintptr>(static_cast<quintptr>(name.size()), capacity - 1);
    std::copy_n(reinterpret_cast<const char16_t *>(name.utf16()), length, buffer);
    buffer[length] = u'\0';
}

qintptr KFileDialogEx::onTeamLocation(const QString &ids)
{
    if (m_options.open)
        return kNoTeamApplied;
    const int at = ids.indexOf(QLatin1Char('@'));
    if (at < 0) {
        m_teamId = m_teamSecondId = kUnknownId;
        return kNoTeamApplied;
    }
    m_teamId = decimalId(ids.left(at));
    m_teamSecondId = decimalId(ids.mid(at + 1));
    if (m_teamId <= 0 || m_teamId == m_currentTeamId)
        return kNoTeamApplied;
    // The host answers for the team; without one, or when it cannot tell, the team stays unapplied.
    QMap<QString, qint64> switches;
    if (!m_cloudPage || !m_cloudPage->queryTeamSwitches(m_teamId, &switches))
        return kNoTeamApplied;
    m_teamSwitches = switches;
    m_teamSecure = m_teamSwitches.value(kSecureSwitch) == kSecureSwitchOn;
    applyTeamSecurity();
    m_currentTeamId = m_teamId;
    return kTeamApplied;
}

void KFileDialogEx::applyTeamSecurity()
{
    if (m_options.open || !m_frame)
        return;
    // Without a security type among the host's, a secure team finds nothing to impose.
    setCloudSaveMode(m_teamSecure);
    onFileTypeChanged(false);
    // The encrypted-document box says whether the type chosen is the security type, which a secure team imposes.
    auto *encrypted = qobject_cast<QAbstractButton *>(m_frame->control(EncryptedDocCheck));
    if (const int security = onlineSecurityFormatIndex(); encrypted && security >= 0)
        encrypted->setChecked(chosenFilterIndex() == security + 1);
}

void KFileDialogEx::resetCloudSaveState()
{
    if (!m_options.open && m_cloudSaveMode) {
        m_teamSecure = false;
        applyTeamSecurity();
        m_currentTeamId = kLeftTeam;
    }
    m_teamId = m_teamSecondId = kUnknownId;
}

qintptr KFileDialogEx::onChoosePath(const QString &path)
{
    if (m_options.helioShellless)
        return PathIgnoredShellless;
    if (!isDialogFlagSet(m_frame, kReturnFilePathProperty) && m_options.appName == kShellAppName)
        return PathRefusedByShell;
    if (!path.isNull())
        m_result.paths.append(path);
    m_result.reportedFilterIndex = reportedFilterIndex(chosenFilterIndex(), m_requestedFilterIndex,
                                                       m_firstSecurityFilterIndex, m_result.needCacheState);
    return PathTaken;
}

void KFileDialogEx::onSetLocation(bool canMakeFolder, quint32 place)
{
    m_searchMode = true;
    if (!m_frame)
        return;
    if (QWidget *button = m_frame->control(NewFolderButton))
        button->setEnabled(canMakeFolder);
    // The view goes back to its place, and shows unless a page covers it.
    m_frame->placeFolderView();
    KNameSpaceList *pane = m_frame->navigationPane();
    const auto select = [pane](int id) {
        if (pane)
            pane->selectItemById(id);
    };
    switch (place & kLowWord) {
    case ShowComputer:
    case ShowComputerAlso:
    case ShowComputerAsWell:
        select(NavComputer);
        break;
    case ShowEnterprise:
        // As the extension expects: the team documents keep the layout as it is.
        select(NavTeamDocuments);
        return;
    case ShowCloudDocuments:
        select(NavCloudDocuments);
        break;
    case ShowSearchBox:
        if (m_searchEngine)
            m_searchEngine->setSearchBoxVisible(true);
        break;
    case ShowEntry:
        select(static_cast<int>(place >> kWordBits));
        break;
    default:
        return;
    }
    m_frame->relayout();
}

void KFileDialogEx::showCloudHelpTip(bool show)
{
    const KNameSpaceList *pane = m_frame ? m_frame->navigationPane() : nullptr;
    if (!m_cloudPage || !pane)
        return;
    const int left = pane->x() + pane->width();
    // Below the title bar.
    const int top = m_frame->titleHeight();
    const int right = m_frame->width() - 1;
    // The open dialog's cloud page reaches the window's foot.
    const bool fullHeight = m_options.open && activePage() == CloudPage;
    const int bottom = m_frame->height() - (fullHeight ? 0 : m_frame->bottomBand());
    m_cloudPage->showHelpTip(show, left, top, right, bottom);
}

bool KFileDialogEx::titleSaysOpen() const
{
    return m_options.title.contains(QStringLiteral("打开"))
        || m_options.title.contains(QLatin1String("Open"), Qt::CaseInsensitive);
}

void KFileDialogEx::initCloudState()
{
    // A new run begins outside every team.
    m_currentTeamId = m_teamId = m_teamSecondId = 0;
    m_teamSwitches.clear();
    m_teamSecure = false;
    m_cloudSyncOffered = m_cloudSyncChosen = m_cloudSyncShown = false;
    m_sizeGripHovered = m_cloudSyncHovered = false;
    if (auto *box = m_frame ? qobject_cast<QAbstractButton *>(m_frame->control(CloudSyncCheck)) : nullptr)
        box->setChecked(CloudSettings::cloudSyncDefault());
}

void KFileDialogEx::handSecureSaveToHost()
{
    if (m_cloudPage) {
        if (m_cloudSaveMode)
            m_cloudPage->setSecureSaveSettings(m_teamSwitches);
        else
            m_cloudPage->clearSecureSaveSettings();
        m_cloudPage->setSecureSave(m_cloudSaveMode, m_teamId, m_teamSecondId);
    }
    // Where the cloud keeps documents by itself, there is nothing to choose.
    const auto *box = m_frame ? qobject_cast<const QAbstractButton *>(m_frame->control(CloudSyncCheck)) : nullptr;
    m_cloudSyncOffered = box && box->isVisibleTo(m_frame) && cloudModeIsNotAuto();
    m_cloudSyncChosen = m_cloudSyncOffered && box->isChecked();
}

void KFileDialogEx::finishCloudSync(bool confirmed)
{
    if (confirmed && m_cloudSyncOffered && !m_result.paths.isEmpty())
        CloudSettings::setRoamingFileChoice(m_result.paths.constFirst(), m_cloudSyncChosen);
    m_cloudSyncOffered = m_cloudSyncChosen = false;
}

void KFileDialogEx::reportSaveDialogSync(const QHash<QString, QString> &values) const
{
    KCoreApplication *application = KCoreApplication::instance();
    if (KDcInfoC *usage = application ? application->getDcInfo() : nullptr; usage && !values.isEmpty())
        usage->postGeneralEvent(kSyncEvent, values, 0, 0);
}

void KFileDialogEx::onCloudSyncBoxShown()
{
    if (std::exchange(m_cloudSyncShown, true) || !cloudModeIsNotAuto())
        return;
    QHash<QString, QString> values{{QStringLiteral("show"), QString()}};
    // A box checked at its offer was checked by the user's own choice, or by the count of dialogs that pre-check it.
    const auto *box = m_frame ? qobject_cast<const QAbstractButton *>(m_frame->control(CloudSyncCheck)) : nullptr;
    if (box && box->isChecked())
        values.insert(QStringLiteral("type"),
                      CloudSettings::cloudSyncUserFlag() ? QStringLiteral("user") : QStringLiteral("auto"));
    reportSaveDialogSync(values);
}

QRect KFileDialogEx::cloudSyncHoverRect() const
{
    const QRect mark = m_frame ? m_frame->helpMarkRect() : QRect();
    if (mark.isEmpty())
        return {};
    // A pixel round the mark.
    const int margin = static_cast<int>(m_frame->scale());
    return mark.adjusted(-margin, -margin, margin, margin);
}

void KFileDialogEx::onMouseMove(QPoint point)
{
    if (!m_frame)
        return;
    const QRect grip = m_frame->sizeGrip();
    if (const bool over = grip.contains(point); over != m_sizeGripHovered) {
        m_sizeGripHovered = over;
        m_frame->update(grip);
    }
    const QRect mark = cloudSyncHoverRect();
    const bool over = mark.contains(point);
    if (over == m_cloudSyncHovered)
        return;
    m_cloudSyncHovered = over;
    m_frame->update(mark);
    if (!over) {
        if (QWidget *tip = m_cloudSyncTip ? m_cloudSyncTip->window() : nullptr)
            tip->hide();
        return;
    }
    if (!m_cloudSyncTip)
        m_cloudSyncTip = new KTooltipCtrl(this);
    if (QWidget *tip = m_cloudSyncTip->window()) {
        tip->show();
        m_cloudSyncTip->reposition();
        return;
    }
    m_cloudSyncTip->create(m_frame->control(CloudSyncCheck),
                           tr("Syn doc to cloud then everywhere to continue accessing"), m_frame->smallFont(),
                           m_frame->scale(), KTooltipCtrl::Card);
}

KTooltipCtrl *KFileDialogEx::cloudSyncTip() const
{
    return m_cloudSyncTip;
}

void KFileDialogEx::onMouseLeave()
{
    if (!m_frame)
        return;
    if (m_sizeGripHovered) {
        m_sizeGripHovered = false;
        m_frame->update(m_frame->sizeGrip());
    }
    if (m_cloudSyncHovered) {
        m_cloudSyncHovered = false;
        m_frame->update(cloudSyncHoverRect());
        if (QWidget *tip = m_cloudSyncTip ? m_cloudSyncTip->window() : nullptr)
            tip->hide();
    }
}
