#include <tavorin/filedialog/frame/KFileDialogEx_p.h>

#include "FrameInput_p.h"
#include "FrameRules_p.h"
#include "FrameSettings_p.h"

#include <QAbstractButton>
#include <tavorin/comm/services/KCloudSvrProxy.h>
#include <tavorin/comm/services/KDravoIpcLoginCache.h>
#include <tavorin/filedialog/controls/ControlId.h>
#include <tavorin/filedialog/controls/KFileExtendCombo.h>
#include <tavorin/filedialog/frame/KDialogMessageEvent.h>
#include <tavorin/filedialog/frame/KFileDialogFrame_p.h>
#include <tavorin/runtime/HostCloudService_p.h>

#include <algorithm>

using namespace tavorin::filedialog;

namespace {

/// What FDM_QUERYFLAG answers for a dialog with and without the cloud state that the host gave.
constexpr qintptr kCloudStateOn = 1;
constexpr qintptr kCloudStateOff = 2;

const QString kCustomControlsKey = QStringLiteral("CustomCtrlsInfo");
const QString kAutomaticRoaming = QStringLiteral("auto");

} // namespace

bool KFileDialogEx::onDialogMessage(KDialogMessageEvent &message)
{
    qintptr answer = 0;
    switch (message.message()) {
    case FDM_QUERYFLAG:
        answer = m_options.cloudState != 0 ? kCloudStateOn : kCloudStateOff;
        break;
    case FDM_NAVIGATE:
        onNavigate(static_cast<int>(message.wParam()), static_cast<int>(message.lParam()));
        break;
    case FDM_QUERYACTIVE:
        answer = m_frame ? m_frame->activationState() : 0;
        break;
    case FDM_QUERYCLOUDPAGE:
        answer = activePage() == CloudPage ? 1 : 0;
        break;
    case FDM_MATCHRECORD:
        answer = frameinput::matchRecord(navigationRecords(), utf8TextAt(message.wParam()));
        break;
    case FDM_CLOUDRESULTPAIR: {
        // Null words are skipped: the sender is another component, and nothing checks it for us.
        const QString second = wideTextAt(static_cast<quintptr>(message.lParam()));
        const QString first = utf8TextAt(message.wParam());
        if (!second.isNull())
            m_result.cloudResults.append(second);
        if (!first.isNull())
            m_result.cloudResults.append(first);
        onCommand(CancelButton);
        break;
    }
    case FDM_SAVECUSTOMCTRLS:
        // No host control is added to this dialog, so the list that is kept is empty.
        setFileDialogSetting(kCustomControlsKey, customControlsInfo({}));
        break;
    case FDM_ATTACH:
    case FDM_REMOVECUSTOMCTRL:
    case FDM_CUSTOMCTRLCLOSED:
        // The run attaches the window itself; there are no host controls to act on.
        break;
    case FDM_SEARCHREPORT:
        onSearchReport(message);
        break;
    case FDM_RECENTITEMCHOSEN:
        onRecentItemChosen();
        break;
    default:
        return onCloudMessage(message);
    }
    message.setResult(answer);
    return true;
}

void KFileDialogEx::onFirstShown()
{
    selectInitialFileType();
    // The "Cloud Sync" box is offered from the start where the first place shown has it.
    if (const QWidget *sync = m_frame ? m_frame->control(CloudSyncCheck) : nullptr; sync && sync->isVisibleTo(m_frame))
        onCloudSyncBoxShown();
    // The encrypted-document box starts checked exactly when the dialog starts on the security type.
    auto *encrypted = m_frame ? qobject_cast<QAbstractButton *>(m_frame->control(EncryptedDocCheck)) : nullptr;
    const KFileExtendCombo *types = m_frame ? m_frame->typeBox() : nullptr;
    if (const int security = onlineSecurityFormatIndex(); encrypted && types && security >= 0)
        encrypted->setChecked(types->currentIndex() == security);
}

bool KFileDialogEx::cloudModeIsNotAuto() const
{
    KCloudSvrProxy *service = tavorin::hostCloudService();
    if (!service)
        return false;
    // Logged out, nothing roams by itself.
    if (!service->isLogined())
        return true;
    KDravoIpcLoginCache login;
    service->getUserLoginInfo(&login);
    return login.roamingMode != kAutomaticRoaming;
}

std::map<int, QString> KFileDialogEx::navigationRecords() const
{
    std::map<int, QString> records;
    for (const auto &[id, target] : m_navigationTargets)
        records.emplace(id, target.recordText);
    return records;
}
