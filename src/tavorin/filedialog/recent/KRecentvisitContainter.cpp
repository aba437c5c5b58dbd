/*
 * Joins the kind tabs and the document list into one page and passes the dialog's calls on to
 * whichever of the two is concerned. create() makes both children and connects their signals;
 * before it the calls change nothing and the queries return empty values. Records go straight into
 * the list, while the chosen tab reaches it through reloadLists(), run by the switch's command or
 * by the dialog. Signals travel the other way, as a posted message for a chosen row and as
 * confirmRequested() for one to open.
 */
#include "KRecentvisitContainter_p.h"

#include <tavorin/diag/usage/KDcInfoCDetail_p.h>
#include <tavorin/filedialog/controls/ControlId.h>
#include <tavorin/filedialog/controls/DrawControl.h>
#include <tavorin/filedialog/controls/KSwitchButton.h>
#include <tavorin/filedialog/frame/KDialogMessageEvent.h>

#include <QCoreApplication>
#include <QPainter>

using namespace tavorin::filedialog;
using namespace tavorin::filedialog::recent;

namespace {

constexpr char kContext[] = "KRecentvisitContainter";
// Design lengths.
constexpr int kListLeft = 8;
constexpr int kListTop = 34; ///< the band of the tabs above it
constexpr int kSwitchRight = 46;

/// The suite's shell opens on every kind, each application on its own.
constexpr char kShellName[] = "qpxoffice";

const QString kTabEvent = QStringLiteral("openfiledialog_top");

} // namespace

KRecentvisitContainter::KRecentvisitContainter(QWidget *parent)
    : QWidget(parent)
{
    // Qt shows the children of a window along with it unless they were hidden explicitly.
    hide();
}

KRecentvisitContainter::~KRecentvisitContainter() = default;

bool KRecentvisitContainter::create(const QRect &rect, QWidget *parent, int id, double scale, bool hideKinds)
{
    if (m_created)
        return false;
    m_created = true;
    m_scale = scale;
    bindControl(this, parent, id);
    setGeometry(rect);

    // Made without a parent; create() puts it on the page, which then deletes it as its child. The
    // QPointer turns null should the list go earlier, hence the null checks in the methods below.
    m_list = new KDrawRecentListCtrl;
    m_list->create(RecentList, QRect(), this, scale);
    connect(m_list, &KDrawRecentListCtrl::itemChosen, this, [this] {
        // The dialog takes the chosen name from the list when it gets to the message.
        postDialogMessage(parentWidget(), FDM_RECENTITEMCHOSEN);
    });
    connect(m_list, &KDrawRecentListCtrl::openRequested, this, &KRecentvisitContainter::confirmRequested);

    m_switch = new KSwitchButton;
    m_switch->create(RecentTypeSwitch, QPoint(0, 0), this, scale);
    // The tabs are added in the order of kKindKeys, because filterValue() and selectKindForApp()
    // take a tab's index for that of its key. With hideKinds the switch still exists, just without
    // tabs.
    if (!hideKinds) {
        // A tab's label is its key translated.
        for (const char *key : kKindKeys)
            m_switch->addItem(QCoreApplication::translate(kContext, key));
    }
    connect(m_switch, &KSwitchButton::command, this, &KRecentvisitContainter::onKindChosen);
    // Qt holds back the resize event of a hidden widget until it is shown, so the children are
    // placed here, once the switch has its tabs and layOut() can go by its size.
    layOut();
    return true;
}

void KRecentvisitContainter::clearItems()
{
    if (m_list)
        m_list->clearItems();
}

void KRecentvisitContainter::setColours(QRgb text, QRgb hot, QRgb selected)
{
    if (m_list)
        m_list->setColours(text, hot, selected);
}

void KRecentvisitContainter::setSwitchColours(QRgb accent, QRgb text)
{
    if (m_switch)
        m_switch->setColors(accent, text);
}

void KRecentvisitContainter::selectKindForApp(const QString &appName)
{
    if (!m_switch)
        return;
    if (appName.compare(QLatin1String(kShellName), Qt::CaseInsensitive) == 0) {
        m_switch->setSelectedIndex(0);
        return;
    }
    // The tabs after "all" are the applications'.
    for (size_t tab = 1; tab < kKindKeys.size(); ++tab) {
        // This moves the tab alone; the list takes the new filter at the next reloadLists().
        if (appName.compare(QLatin1String(kKindKeys[tab]), Qt::CaseInsensitive) == 0)
            m_switch->setSelectedIndex(int(tab));
    }
}

void KRecentvisitContainter::loadRecords(const RecordInfo &record)
{
    if (m_list)
        m_list->loadRecords(record);
}

void KRecentvisitContainter::removeRecords(const RecordInfo &record)
{
    if (m_list)
        m_list->removeRecord(record);
}

void KRecentvisitContainter::reloadLists()
{
    if (m_list)
        m_list->applyFilter(filterValue());
}

QString KRecentvisitContainter::filterValue() const
{
    const int tab = m_switch ? m_switch->selectedIndex() : -1;
    // The sign is tested before the cast, which would turn -1 into a huge index. The empty key
    // makes applyFilter() show every kind.
    return tab >= 0 && size_t(tab) < kKindKeys.size() ? QLatin1String(kKindKeys[size_t(tab)]) : QString();
}

std::optional<KDrawRecentListCtrl::Selection> KRecentvisitContainter::selectedItem() const
{
    return m_list ? m_list->selectedItem() : std::nullopt;
}

void KRecentvisitContainter::openSelected()
{
    if (m_list)
        m_list->openSelected();
}

void KRecentvisitContainter::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), QColor(kBackground));
}

void KRecentvisitContainter::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layOut();
}

void KRecentvisitContainter::layOut()
{
    const int left = scaledLength(kListLeft, m_scale);
    const int top = scaledLength(kListTop, m_scale);
    // On a page of 800 by 600 at scale 1.5 the margin is 12 and the band 51, so the list starts at
    // (12, 51) and is 776 wide and 549 high.
    if (m_list)
        m_list->setGeometry(left, top, width() - 2 * left, height() - top);
    if (m_switch)
        m_switch->move(width() - m_switch->width() - scaledLength(kSwitchRight, m_scale),
                       (top - m_switch->height()) / 2);
}

void KRecentvisitContainter::onKindChosen()
{
    reloadLists();
    // The report carries the tab's key rather than its label, so it does not depend on the
    // language of the dialog.
    KDcInfoCDetail::postSampledEvent(kTabEvent,
                                     {{QStringLiteral("click"), filterValue()}, {QStringLiteral("dlgfrom"), m_origin}});
}

#include "moc_KRecentvisitContainter_p.cpp"
