/*
 * Stands in for the web content of the file dialog's cloud page with plain widgets. A login change
 * rebuilds the list of spaces and, when logged in, sends an asynchronous request whose answer adds
 * the teams. Choosing a row reports the row's route to the KCloudCtrl as a loaded document, and a
 * KDialogMessageEvent that comes back says which view to show. Mouse events on the header are
 * caught by an event filter and passed on to the same control, which moves or maximises the
 * dialog.
 */
#include "CloudPageContent.h"

#include <tavorin/app/KCoreApplication.h>
#include <tavorin/comm/services/KCloudSvrProxy.h>
#include <tavorin/filedialog/cloud/KCloudCtrl.h>
#include <tavorin/filedialog/frame/KDialogMessageEvent.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The routes of the spaces, as the page sorts them into the user's own and the teams'.
const QString kOwnSpaceRoute = QStringLiteral("#myspace");
// A team with the id "42" gets the route "#cg/42".
const QString kTeamRoute = QStringLiteral("#cg/%1");
constexpr int kRouteRole = Qt::UserRole;

// Null while there is no application object, so each caller checks the answer and the page then
// behaves as if logged out.
KCloudSvrProxy *cloudService()
{
    KCoreApplication *application = KCoreApplication::instance();
    return application ? application->cloudService() : nullptr;
}

} // namespace

CloudPageContent::CloudPageContent(KCloudCtrl *page)
    : m_page(page)
{
    setObjectName(QStringLiteral("CloudPageContent"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 8, 16, 16);

    m_header = new QWidget;
    m_header->setObjectName(QStringLiteral("CloudPageHeader"));
    m_header->setToolTip(tr("Drag to move the dialog; double-click to maximise it."));
    // The header is a plain QWidget, so its mouse events are handled in eventFilter() of this
    // class instead of in a subclass.
    m_header->installEventFilter(this);
    auto *headerRow = new QHBoxLayout(m_header);
    headerRow->setContentsMargins({});
    auto *title = new QLabel(tr("Cloud documents"));
    QFont big = title->font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    title->setFont(big);
    headerRow->addWidget(title);
    headerRow->addStretch();
    m_account = new QLabel;
    headerRow->addWidget(m_account);
    layout->addWidget(m_header);

    auto *row = new QHBoxLayout;
    m_spaces = new QListWidget;
    m_spaces->setObjectName(QStringLiteral("CloudSpaces"));
    m_spaces->setMaximumWidth(260);
    row->addWidget(m_spaces);
    auto *right = new QVBoxLayout;
    m_view = new QLabel;
    m_view->setObjectName(QStringLiteral("CloudView"));
    m_view->setWordWrap(true);
    m_view->setTextFormat(Qt::PlainText);
    m_view->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    right->addWidget(m_view, 1);
    m_login = new QPushButton(tr("Log in..."));
    right->addWidget(m_login, 0, Qt::AlignLeft);
    row->addLayout(right, 1);
    layout->addLayout(row, 1);

    // The signal's row number is dropped; openSpace() asks the list for its current item.
    connect(m_spaces, &QListWidget::currentRowChanged, this, &CloudPageContent::openSpace);
    connect(m_login, &QPushButton::clicked, this, [] {
        // The service is fetched at each click and not kept, so the lambda holds no pointer that
        // could become stale.
        if (KCloudSvrProxy *cloud = cloudService())
            cloud->login(KCloudSvrProxy::Default, {}, {});
    });
    connect(page, &KCloudCtrl::SetViewIndex, this, [this](int index) {
        if (index == KCloudCtrl::kTakeFocus)
            m_spaces->setFocus(Qt::OtherFocusReason);
    });
    if (KCloudSvrProxy *cloud = cloudService())
        connect(cloud, &KCloudSvrProxy::loginStatusChanged, this, &CloudPageContent::showSpaces);
    // The signal tells only of later changes, so the state at the start is shown by hand.
    showSpaces();
}

void CloudPageContent::showSpaces()
{
    KCloudSvrProxy *cloud = cloudService();
    const bool loggedIn = cloud && cloud->isLogined();
    m_account->setText(loggedIn ? cloud->queryLoginInfo(QStringLiteral("userName")).toString() : tr("Not logged in"));
    m_login->setVisible(!loggedIn);
    // Clearing deletes the items and starts the list afresh, so the teams of an earlier login do
    // not stay behind.
    m_spaces->clear();
    // Giving the list as the parent also appends the item, and the list owns it from then on.
    auto *own = new QListWidgetItem(tr("My space"), m_spaces);
    own->setData(kRouteRole, kOwnSpaceRoute);
    m_view->setText(loggedIn ? tr("Looking for your team spaces...")
                             : tr("Log in to the cloud to see your documents and your team spaces."));
    if (loggedIn) {
        // The argument travels under its name without the namespace, which the cloud module looks for.
        using qpx::dravo::GetCompanyInfoListArg;
        GetCompanyInfoListArg argument;
        argument.userId = cloud->queryLoginInfo(QStringLiteral("userID")).toString().toStdString();
        // The call returns before the answer is there. The receiving slot is named by a string, so
        // renaming onGetCompanyInfoList() would still compile but the answer would no longer find
        // it.
        cloud->asynCallEx(QStringLiteral("getCompanyInfoList"), Q_ARG(GetCompanyInfoListArg, argument), this,
                          QStringLiteral("onGetCompanyInfoList"));
    }
}

void CloudPageContent::onGetCompanyInfoList(bool succeeded, const QString &callId,
                                            const GetCompanyInfoListResult &result)
{
    Q_UNUSED(callId)
    if (!succeeded || result.companies.empty()) {
        // A failed call and an empty list are shown alike, and "My space" stays in the list in
        // both cases.
        m_view->setText(tr("You belong to no team space yet. Your own documents are in My space."));
        return;
    }
    for (const qpx::dravo::CompanyInfo &company : result.companies) {
        auto *item = new QListWidgetItem(QString::fromStdString(company.name), m_spaces);
        // The route is kept with the item, so openSpace() treats the user's own space and a team
        // alike.
        item->setData(kRouteRole, kTeamRoute.arg(QString::fromStdString(company.id)));
    }
    m_view->setText(tr("Choose a space."));
}

void CloudPageContent::openSpace()
{
    const QListWidgetItem *item = m_spaces->currentItem();
    // The current row also changes when the list loses its current item, as when it is cleared;
    // there is nothing to open then.
    if (!item)
        return;
    m_view->setText(tr("Opening %1...").arg(item->text()));
    // As a web page would report its loaded route.
    m_page->OnDocumentLoadFinish(true, true, item->data(kRouteRole).toString());
}

bool CloudPageContent::event(QEvent *event)
{
    if (event->type() != KDialogMessageEvent::eventType())
        return QWidget::event(event);
    auto *message = static_cast<KDialogMessageEvent *>(event);
    // Other dialog messages go to the base class unaccepted by this one.
    if (message->message() != FDM_CLOUDCONTENT)
        return QWidget::event(event);
    const QListWidgetItem *item = m_spaces->currentItem();
    const QString name = item ? item->text() : tr("My space");
    // Every value other than TeamView counts as the user's own view, so NoView lasts only until
    // the first such message.
    m_shownView = message->lParam() == TeamView ? TeamView : OwnView;
    m_view->setText(m_shownView == TeamView ? tr("%1: the team's documents are shown here.").arg(name)
                                            : tr("%1: your own documents are shown here.").arg(name));
    message->accept();
    return true;
}

bool CloudPageContent::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_header)
        return QWidget::eventFilter(watched, event);
    // Called only in the mouse cases below, where the cast holds.
    const auto mouse = [event] { return static_cast<QMouseEvent *>(event); };
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        m_dragging = mouse()->button() == Qt::LeftButton;
        // Global positions are used because the header moves along with the dialog, which would
        // shift positions measured within it.
        m_dragFrom = mouse()->globalPos();
        // A press of the left button is consumed; one of another button goes on to the header.
        return m_dragging;
    case QEvent::MouseMove:
        if (!m_dragging)
            break;
        // Passes on the step since the last move, not since the press: from (100, 50) to (103, 48)
        // it is 3 and -2. That is why the starting point is moved up afterwards.
        m_page->OnMoveWindow(mouse()->globalPos().x() - m_dragFrom.x(), mouse()->globalPos().y() - m_dragFrom.y());
        m_dragFrom = mouse()->globalPos();
        return true;
    case QEvent::MouseButtonRelease:
        m_dragging = false;
        break;
    case QEvent::MouseButtonDblClick:
        // The second press arrives as a double click and not as a press, so no drag starts from it
        // and a small movement before the release does not move the dialog.
        m_dragging = false;
        m_page->OnLButtonDbClicked();
        return true;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}
