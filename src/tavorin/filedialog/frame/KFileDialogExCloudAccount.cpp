#include <tavorin/filedialog/frame/KFileDialogEx.h>

#include <tavorin/filedialog/frame/KDialogMessageEvent.h>

#include <algorithm>

using namespace tavorin::filedialog;

namespace {

/// FDM_TEAMLOCATION's answer when no team's state was applied.
constexpr qintptr kNoTeamApplied = -1;

} // namespace

bool KFileDialogEx::onCloudMessage(KDialogMessageEvent &message)
{
    qintptr answer = 0;
    switch (message.message()) {
    case FDM_TEAMLOCATION:
        // Without a team place no team's security state can be looked up.
        answer = kNoTeamApplied;
        break;
    case FDM_QUERYINITIALNAME: {
        const auto capacity = static_cast<qsizetype>(message.wParam());
        auto *buffer = reinterpret_cast<char16_t *>(message.lParam());
        if (buffer && capacity > 0) {
            // As a bounded copy does: a name that does not fit leaves the buffer empty.
            const QString &name = m_options.initialName;
            const qsizetype length = name.size() < capacity ? name.size() : 0;
            std::copy_n(reinterpret_cast<const char16_t *>(name.utf16()), length, buffer);
            buffer[length] = u'\0';
        }
        answer = m_options.newCloudFile ? 1 : 0;
        break;
    }
    case FDM_SETLOCATION:
    case FDM_CHOOSEPATH:
    case FDM_CLOUDRESULT:
    case FDM_CLOUDAPPEND:
    case FDM_CLOUDHELPTIP:
        break;
    default:
        return false;
    }
    message.setResult(answer);
    return true;
}

bool KFileDialogEx::titleSaysOpen() const
{
    return false;
}

void KFileDialogEx::updateCompanyItems(bool) { }

void KFileDialogEx::fetchCompanyInfoList() { }

void KFileDialogEx::applyTeamSecurity() { }

void KFileDialogEx::resetCloudSaveState()
{
    setCloudSaveMode(false);
}

void KFileDialogEx::onGetCompanyInfoList(bool, const QString &, const GetCompanyInfoListResult &) { }

void KFileDialogEx::initCloudState() { }

void KFileDialogEx::finishCloudSync() { }

void KFileDialogEx::handSecureSaveToHost() { }
