// The companies of the user logged in, as entries of the navigation pane below the cloud documents.

#include <tavorin/filedialog/frame/KFileDialogEx_p.h>

#include "FrameRules_p.h"
#include "NavigationRules_p.h"

#include <tavorin/comm/services/KCloudSvrProxy.h>
#include <tavorin/filedialog/cloud/CloudSettings_p.h>
#include <tavorin/filedialog/controls/DrawControl.h>
#include <tavorin/filedialog/controls/DrawControl_p.h>
#include <tavorin/filedialog/controls/KNameSpaceList.h>
#include <tavorin/filedialog/frame/KFileDialogFrame_p.h>
#include <tavorin/runtime/HostCloudService_p.h>

#include <QLoggingCategory>

using namespace tavorin::filedialog;
// An argument travels under its name without the namespace.
using qpx::dravo::GetCompanyInfoListArg;

namespace {

Q_LOGGING_CATEGORY(lcCompanies, "tavorin.filedialog.companies", QtWarningMsg)

const QString kCompanyRecord = QStringLiteral("company@%1");
constexpr char kCompanyIcon[] = "item_company.png";

} // namespace

void KFileDialogEx::updateCompanyItems(bool logined)
{
    if (logined)
        fetchCompanyInfoList();
    else
        removeCompanyItems();
}

void KFileDialogEx::fetchCompanyInfoList()
{
    KCloudSvrProxy *service = tavorin::hostCloudService();
    if (!service || !service->isLogined())
        return;
    const QString user = CloudSettings::getCloudUserId();
    if (user.isEmpty())
        return;
    GetCompanyInfoListArg argument;
    argument.userId = user.toStdString();
    argument.needSync = true;
    service->asynCallEx(QStringLiteral("getCompanyInfoList"), Q_ARG(GetCompanyInfoListArg, argument), this,
                        QStringLiteral("onGetCompanyInfoList"));
}

void KFileDialogEx::onGetCompanyInfoList(bool succeeded, const QString &callId, const GetCompanyInfoListResult &result)
{
    Q_UNUSED(callId)
    // A failed request keeps the entries shown.
    if (!succeeded || result.error != qpx::dravo::CallResult::Succeeded) {
        qCDebug(lcCompanies) << "onGetCompanyInfoList fail";
        return;
    }
    KNameSpaceList *pane = m_frame ? m_frame->navigationPane() : nullptr;
    if (!pane)
        return;
    // Each answer replaces the companies of the one before.
    removeCompanyItems();
    const int cloud = pane->indexOfId(NavCloudDocuments);
    if (result.companies.empty() || cloud < 0)
        return;
    bool selected = false;
    int position = cloud + 1;
    for (const qpx::dravo::CompanyInfo &company : result.companies) {
        // The ids follow each other, as the removal expects.
        const int id = NavCompany + position - (cloud + 1);
        const QString name = QString::fromStdString(company.name);
        const QString record = kCompanyRecord.arg(QString::fromStdString(company.id));
        // A company without a name has no entry to show.
        if (!pane->insertItem(KNameSpaceList::Entry, position, name, id))
            continue;
        ++position;
        pane->setItemIcon(id, dialogImagePath(scaledImageFolder(pane->scale()) + QLatin1String(kCompanyIcon)));
        m_navigationTargets[id] = {id, {Location::Kind::Cloud, record}, record, name};
        // The extension's view tells which company it shows, if any.
        if (!selected && cloudViewShowsCompany(QString::fromStdString(company.id)))
            selected = pane->selectItemById(id);
    }
    if (position > cloud + 1 && pane->itemKind(position) != KNameSpaceList::Separator)
        pane->insertItem(KNameSpaceList::Separator, position, {}, 0);
}

void KFileDialogEx::removeCompanyItems()
{
    KNameSpaceList *pane = m_frame ? m_frame->navigationPane() : nullptr;
    for (int id = NavCompany;; ++id) {
        const bool listed = pane && pane->removeItemById(id);
        if (m_navigationTargets.erase(id) == 0 && !listed)
            break;
    }
    // The separator that the companies brought, where nothing stood between the cloud documents and the places.
    if (pane && pane->indexOfId(NavCloudDocuments) == 0 && pane->itemKind(1) == KNameSpaceList::Separator)
        pane->removeItemAt(1);
}
