#include <tavorin/filedialog/cloud/KCloudCtrl.h>

#include <tavorin/filedialog/frame/IFileDialogHostEx.h>

KCloudCtrl::KCloudCtrl(QWidget *parent, KFileDialogEx *owner)
    : QWidget(parent)
    , m_owner(owner)
{
    hide();
}

KCloudCtrl::~KCloudCtrl() = default;

void KCloudCtrl::setPageGeometry(int, int, int, int) { }

void KCloudCtrl::setActive(bool) { }

bool KCloudCtrl::isActive() const
{
    return m_active;
}

bool KCloudCtrl::hasContent() const
{
    return false;
}

void KCloudCtrl::setViewIndex(int, bool) { }

void KCloudCtrl::showHelpTip(bool, int, int, int, int) { }

void KCloudCtrl::closePage() { }

void KCloudCtrl::setHostInterface(IFileDialogHostEx *host)
{
    m_host = host;
}

void KCloudCtrl::queryState()
{
    if (m_host)
        m_host->queryState(&m_contentState);
}

bool KCloudCtrl::contentFlag() const
{
    return m_host && m_host->contentFlag();
}

bool KCloudCtrl::queryTeamSwitches(qint64 teamId, QMap<QString, qint64> *switches) const
{
    return m_host && m_host->queryTeamSwitches(teamId, switches);
}

void KCloudCtrl::setSecureSaveSettings(const QMap<QString, qint64> &switches) const
{
    if (m_host)
        m_host->setSecureSaveSettings(switches);
}

void KCloudCtrl::clearSecureSaveSettings() const
{
    if (m_host)
        m_host->clearSecureSaveSettings();
}

void KCloudCtrl::setSecureSave(bool teamSecure, qint64 teamId, qint64 secondId) const
{
    if (m_host)
        m_host->setSecureSave(teamSecure, teamId, secondId);
}

void KCloudCtrl::WebViewClose(int) { }

void KCloudCtrl::OnMoveWindow(int, int) { }

void KCloudCtrl::OnLButtonDbClicked() { }

void KCloudCtrl::RoamingHomePageShow() { }

void KCloudCtrl::OnDocumentLoadFinish(bool, bool, const QString &) { }

void KCloudCtrl::OnInitDlgTimer() { }
