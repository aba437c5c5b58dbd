/*
 * Shows recent documents in rows and downloads cloud documents before they are opened. Records are
 * kept in m_records, which m_shown filters for the view, so callers count shown rows and
 * sourceRow() turns them into rows of m_records. A download goes from downloadFileFromCloud()
 * through the reply in onDownloadFileFromCloud() to the reports in onRecentFileStateChanged(),
 * which asks for the document to be opened if its id is still in m_pendingDownloads. create() must
 * run before the selection is used, since only setModel() gives the view a selection model.
 */
#include "KDrawRecentListCtrl_p.h"

#include "RecentListModel_p.h"

#include <tavorin/comm/services/KCloudSvrProxy.h>
#include <tavorin/filedialog/controls/ColorRef.h>
#include <tavorin/filedialog/controls/DrawControl.h>
#include <tavorin/filedialog/controls/DrawControl_p.h>
#include <tavorin/liteui/KDrawHelper.h>
#include <tavorin/platform/Paths.h>
#include <tavorin/runtime/HostCloudService_p.h>
#include <tavorin/runtime/config/Product.h>

#include <QCoreApplication>
#include <QDir>
#include <QMetaMethod>
#include <QMouseEvent>

using namespace tavorin::filedialog;
using namespace tavorin::filedialog::recent;
using qpx::dravo::DownloadCloudFileArg;
using qpx::dravo::FileTransferState;

namespace {

constexpr char kContext[] = "KDrawRecentListCtrl";
// Widths before scaling, in the order of the model's columns, 730 in all.
constexpr int kColumnWidths[RecentRecordModel::ColumnCount] = {280, 200, 100, 150};

constexpr QRgb kDefaultText = fromColorRef(0x4C4C4C);
constexpr QRgb kDefaultHot = fromColorRef(0xFFEDDC);
constexpr QRgb kDefaultSelected = fromColorRef(0xFFE7D0);

const QString kCloudDocumentsFeature = QStringLiteral("EnableCloudDocs");
const QString kDownloadMethod = QStringLiteral("downloadFileFromCloud");
// Handed to the service as text, so it has to follow the name of the slot: a renamed slot would
// still compile.
const QString kDownloadSlot = QStringLiteral("onDownloadFileFromCloud");
const QString kCancelMethod = QStringLiteral("cancelTask");
/// A host's cloud service declares it in its own class, so it is found by its name.
constexpr char kStateSignal[] = "notifyRecentFileStateChanged(QVector<qpx::dravo::CloudItem>)";
// Both signatures are compared as text with what moc records, so they have no spaces and leave out
// the "const &" of the real parameter.
constexpr char kStateSlot[] = "onRecentFileStateChanged(QVector<qpx::dravo::CloudItem>)";

QIcon stateIcon(const char *name)
{
    const QString path = dialogImagePath(QLatin1String(name));
    return path.isEmpty() ? QIcon() : KDrawHelper::loadIcoIcon(path);
}

} // namespace

KDrawRecentListCtrl::KDrawRecentListCtrl(QWidget *parent)
    : QTreeView(parent)
    , m_records(new RecentRecordModel(this))
    , m_shown(new RecentKindFilter(this))
{
    // Registered under the very name that stands in the signal's signature, by which Qt looks the
    // type up when the call is queued.
    qRegisterMetaType<QVector<qpx::dravo::CloudItem>>("QVector<qpx::dravo::CloudItem>");
    hide();
    m_look.text = kDefaultText;
    m_look.hot = kDefaultHot;
    m_look.selected = kDefaultSelected;
    m_shown->setSourceModel(m_records);
}

KDrawRecentListCtrl::~KDrawRecentListCtrl() = default;

// Works once: a second call changes nothing and answers false. Until then the control stays
// hidden. The look is filled first, because the header and the delegate are built with it.
bool KDrawRecentListCtrl::create(int id, const QRect &rect, QWidget *parent, double scale)
{
    if (m_created)
        return false;
    m_created = true;
    m_look.scale = scale;
    m_look.font = controlFont(kContext, false, scale);
    m_look.newest = stateIcon("recentitem_filenewest.ico");
    m_look.cloudOnly = stateIcon("recentitem_filestate.ico");
    m_look.differs = stateIcon("recentitem_filediff.ico");
    m_look.cancel = loadControlImage(dialogImagePath(QStringLiteral("btn_cancel_download.png")));
    m_look.cloudDocuments = zrt::product::isSupported(kCloudDocumentsFeature);

    auto *header = new RecentHeaderView(m_look, this);
    setHeader(header);
    setItemDelegate(new RecentRowDelegate(m_look, this));
    // Comes before the section widths and the selection connection below: the header has no
    // sections without a model, and setting a model replaces the selection model.
    setModel(m_shown);
    setFont(m_look.font);
    setFrameShape(QFrame::NoFrame);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(false);
    setMouseTracking(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, QColor(kBackground));
    setPalette(colours);

    header->setStretchLastSection(false);
    header->setSectionsMovable(false);
    header->setSectionsClickable(false);
    header->setMinimumSectionSize(scaledLength(kMinColumnWidth, scale));
    for (int column = 0; column < RecentRecordModel::ColumnCount; ++column)
        header->resizeSection(column, scaledLength(kColumnWidths[column], scale));
    // The view would fit a column to every row and shrink it to its title without rows. It connects by name, and
    // only a disconnection by name undoes that.
    disconnect(header, SIGNAL(sectionHandleDoubleClicked(int)), this, SLOT(resizeColumnToContents(int)));
    connect(header, &QHeaderView::sectionHandleDoubleClicked, this, &KDrawRecentListCtrl::fitColumn);
    // A new choice makes the one remembered by clearItems() obsolete. An emptied selection leaves
    // it in place but is signalled as well, so a receiver of itemChosen must allow for no
    // selection.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (selectionModel()->hasSelection())
            m_chosenBeforeClear.reset();
        Q_EMIT itemChosen();
    });

    if (KCloudSvrProxy *service = tavorin::hostCloudService()) {
        const QMetaObject *host = service->metaObject();
        // Connected through the meta-objects, as the signal is unknown at compile time. A service
        // without it is still used, but its rows then get no reports of progress or of the end of
        // a download.
        if (const int signal = host->indexOfSignal(kStateSignal); signal >= 0)
            connect(service, host->method(signal), this, metaObject()->method(metaObject()->indexOfSlot(kStateSlot)));
    }

    bindControl(this, parent, id);
    setGeometry(rect);
    show();
    return true;
}

void KDrawRecentListCtrl::setColours(QRgb text, QRgb hot, QRgb selected)
{
    m_look.text = text;
    m_look.hot = hot;
    m_look.selected = selected;
    // An update of the view itself would not repaint its viewport, and the header has a viewport
    // of its own.
    viewport()->update();
    header()->viewport()->update();
}

bool KDrawRecentListCtrl::loadRecords(const RecordInfo &record)
{
    if (!m_records->addRecord(record))
        return false;
    // Restores the choice after a refill. Each record that is added triggers another try until the
    // document is back and passes the filter; selectRow() then changes the selection, which drops
    // the remembered item and ends the tries. A choice made by the user meanwhile ends them too.
    if (m_chosenBeforeClear && !selectionModel()->hasSelection()) {
        const int row = m_records->rowOfDocument(*m_chosenBeforeClear);
        if (const QModelIndex shown = m_shown->mapFromSource(m_records->index(row, 0)); shown.isValid())
            selectRow(shown.row());
    }
    return true;
}

bool KDrawRecentListCtrl::removeRecord(const RecordInfo &record)
{
    return m_records->removeRecord(record);
}

// Changes which rows are shown, so row numbers obtained earlier from hotRow() or used with
// selectRow() may mean other documents afterwards.
void KDrawRecentListCtrl::applyFilter(const QString &kind)
{
    m_shown->setKind(kind);
}

void KDrawRecentListCtrl::clearItems()
{
    // The item is copied, since the records are about to go. With nothing selected the earlier
    // memory stays, so that two clearings in a row do not lose the choice.
    if (const QModelIndexList rows = selectionModel()->selectedRows(); !rows.isEmpty())
        m_chosenBeforeClear = std::make_unique<RecentItem>(m_records->item(sourceRow(rows.constFirst())));
    // A download that was asked for still opens its document when the list has been filled anew meanwhile: the
    // service may refill it because of that very download.
    m_records->clear();
}

int KDrawRecentListCtrl::itemCount() const
{
    return m_shown->rowCount();
}

std::optional<KDrawRecentListCtrl::Selection> KDrawRecentListCtrl::selectedItem() const
{
    const QModelIndexList rows = selectionModel()->selectedRows();
    if (rows.isEmpty())
        return std::nullopt;
    const RecentItem &item = m_records->item(sourceRow(rows.constFirst()));
    return Selection{item.state,  item.name,    item.pathText, item.localPath,
                     item.fileId, item.groupId, item.appKind,  item.recordType};
}

// Counts shown rows. Answers false and leaves the selection alone for a row outside the list, such
// as -1.
bool KDrawRecentListCtrl::selectRow(int row)
{
    const QModelIndex index = m_shown->index(row, 0);
    if (!index.isValid())
        return false;
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index);
    return true;
}

// Only starts a download where the chosen row needs one. A document that is already here causes no
// openRequested, unlike in activateRow().
void KDrawRecentListCtrl::openSelected()
{
    if (const QModelIndexList rows = selectionModel()->selectedRows(); !rows.isEmpty())
        downloadFileFromCloud(rows.constFirst());
}

void KDrawRecentListCtrl::downloadFileFromCloud(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    // Done before the state is checked, so that the row is the chosen one even if there is nothing
    // to download; activateRow() relies on this when it emits openRequested.
    if (!selectionModel()->isRowSelected(index.row(), {}))
        selectRow(index.row());
    const RecentItem &item = m_records->item(sourceRow(index));
    // An online document has no file to download: the host opens it by its id.
    if ((item.state != RowState::CloudOnly && item.state != RowState::Differs) || isOnlineKind(item.appKind))
        return;
    KCloudSvrProxy *service = tavorin::hostCloudService();
    if (!service)
        return;
    DownloadCloudFileArg argument;
    argument.fileid = item.fileId.toStdString();
    argument.groupid = item.groupId.toStdString();
    argument.pid = std::to_string(QCoreApplication::applicationPid());
    argument.displayName = item.name.toStdString();
    argument.roamingid = item.roamingId.toStdString();
    // Kept by file id, not by row, because rows can move or be loaded anew before the download
    // ends. It marks the download as asked for here, which decides whether the document is opened
    // at the end.
    m_pendingDownloads.insert(item.fileId);
    service->asynCallEx(kDownloadMethod, Q_ARG(DownloadCloudFileArg, argument), this, kDownloadSlot);
}

QRect KDrawRecentListCtrl::cancelButtonRect(int row) const
{
    const QModelIndex index = m_shown->index(row, 0);
    if (!index.isValid())
        return {};
    // Without a task id there is nothing to cancel, so the button appears only after the reply in
    // onDownloadFileFromCloud(). An empty rectangle contains no point, so mousePressEvent() needs
    // no further check.
    const RecentItem &item = m_records->item(sourceRow(index));
    // Only a download that this list can cancel, and whose state the row shows.
    const bool stateShown = item.recordType != RecordType::CloudDocument || m_look.cloudDocuments;
    if (item.state != RowState::Downloading || item.taskId.isEmpty() || !stateShown)
        return {};
    return rowGeometry(rowRect(index), *header(), m_look.scale).cancelButton;
}

int KDrawRecentListCtrl::hotRow() const
{
    return m_hot.isValid() ? m_hot.row() : -1;
}

// Finds the row anew by the file id, as the list may have changed since the request. A failed
// reply, one without a task id, or one for a file no longer listed leaves the rows as they are.
void KDrawRecentListCtrl::onDownloadFileFromCloud(bool, const QString &, const DownloadCloudFileResult &result)
{
    const QString taskId = QString::fromStdString(result.taskId);
    const int row = m_records->rowOfFile(QString::fromStdString(result.fileId));
    if (result.error != qpx::dravo::CallResult::Succeeded || taskId.isEmpty() || row < 0)
        return;
    m_records->change(row, [&](RecentItem &item) {
        item.taskId = taskId;
        item.state = RowState::Downloading;
        item.progress = 0;
    });
}

void KDrawRecentListCtrl::onRecentFileStateChanged(const QVector<qpx::dravo::CloudItem> &items)
{
    for (const qpx::dravo::CloudItem &news : items) {
        const QString fileId = QString::fromStdString(news.fileId);
        const int row = m_records->rowOfFile(fileId);
        if (row < 0)
            continue;
        switch (news.event) {
        case FileTransferState::Downloading:
            // Only the progress changes here; the state and the task id were set by the reply. A
            // reported -5 becomes 0, and a value above kFullProgress becomes kFullProgress.
            m_records->change(row, [&](RecentItem &item) { item.progress = qBound(0, news.progress, kFullProgress); });
            break;
        case FileTransferState::DownloadFailed:
        case FileTransferState::DownloadCanceled:
            // A download that did not end is not opened later.
            m_pendingDownloads.remove(fileId);
            m_records->change(row, [](RecentItem &item) {
                item.state = RowState::CloudOnly;
                item.taskId.clear();
            });
            break;
        case FileTransferState::DownloadOK: {
            const QString folder = tavorin::platform::withForwardSlashes(QString::fromStdString(news.localFolder));
            // The folder "/docs" and the name "Plan.docx" give "/docs/Plan.docx". The state has to
            // be set before openRequested goes out, so that a receiver finds the document as
            // local.
            m_records->change(row, [&](RecentItem &item) {
                item.state = RowState::Newest;
                item.taskId.clear();
                item.localPath = QDir(folder).filePath(item.name);
            });
            // The removal tells whether this list asked for the file. A download begun elsewhere
            // updates its row but opens nothing. The entry is gone even if the filter hides the
            // row, so the document does not open later by surprise.
            if (!m_pendingDownloads.remove(fileId))
                break;
            // The dialog opens the chosen row: only the one downloaded, and only while it is shown.
            const QModelIndex shown = m_shown->mapFromSource(m_records->index(row, 0));
            if (shown.isValid() && selectRow(shown.row()))
                Q_EMIT openRequested();
            break;
        }
        default:
            break;
        }
    }
}

void KDrawRecentListCtrl::drawRow(QPainter *painter, const QStyleOptionViewItem &options,
                                  const QModelIndex &index) const
{
    // The delegate paints the whole row at once, across the columns.
    QStyleOptionViewItem option = options;
    option.rect = rowRect(index);
    option.widget = this;
    // Selection, hover and focus are set anew for the row as a whole, since the view's own flags
    // may hold for a single cell.
    option.state &= ~(QStyle::State_Selected | QStyle::State_MouseOver);
    if (selectionModel()->isRowSelected(index.row(), index.parent()))
        option.state |= QStyle::State_Selected;
    if (index.row() == hotRow())
        option.state |= QStyle::State_MouseOver;
    if (hasFocus() && index.row() == currentIndex().row())
        option.state |= QStyle::State_HasFocus;
    else
        option.state &= ~QStyle::State_HasFocus;
    itemDelegate()->paint(painter, option, index.siblingAtColumn(RecentRecordModel::NameColumn));
}

void KDrawRecentListCtrl::focusInEvent(QFocusEvent *event)
{
    // The base class goes first: it can make a row current without selecting it, and the check
    // below then selects that row.
    QTreeView::focusInEvent(event);
    // The keyboard's mark is the choice: the row that the focus comes to by the keyboard is chosen.
    if (event->reason() != Qt::MouseFocusReason && !selectionModel()->hasSelection() && currentIndex().isValid())
        selectionModel()->select(currentIndex(), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void KDrawRecentListCtrl::mousePressEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->pos());
    // The press is passed on afterwards in either case, so a click on the cancel button also
    // chooses the row.
    if (event->button() == Qt::LeftButton && index.isValid() && cancelButtonRect(index.row()).contains(event->pos()))
        cancelDownload(index);
    QTreeView::mousePressEvent(event);
}

void KDrawRecentListCtrl::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->pos());
    QTreeView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton && index.isValid())
        activateRow(index);
}

void KDrawRecentListCtrl::mouseMoveEvent(QMouseEvent *event)
{
    setHotRow(indexAt(event->pos()));
    // The press made the choice, and a press beside the rows kept the one before: the view would choose every row
    // that the pointer crosses with the button held, which Open would then take unseen.
    if (event->buttons() != Qt::NoButton)
        return;
    QTreeView::mouseMoveEvent(event);
}

bool KDrawRecentListCtrl::viewportEvent(QEvent *event)
{
    // No mouse move reports that the pointer has left, so the highlight would stay on the last
    // row.
    if (event->type() == QEvent::Leave)
        setHotRow({});
    return QTreeView::viewportEvent(event);
}

void KDrawRecentListCtrl::rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end)
{
    // The choice ends with its document. The view would choose a neighbour, which Open would then take unseen.
    if (const QModelIndex current = currentIndex(); current.isValid() && current.row() >= start && current.row() <= end)
        selectionModel()->clear();
    QTreeView::rowsAboutToBeRemoved(parent, start, end);
}

void KDrawRecentListCtrl::activateRow(const QModelIndex &index)
{
    downloadFileFromCloud(index);
    // A document in the cloud only opens once it has been downloaded.
    const RecentItem &item = m_records->item(sourceRow(index));
    // After a download has been requested the row is still CloudOnly or Differs, so nothing is
    // emitted here; onRecentFileStateChanged() does it once the file has arrived. Online documents
    // are opened at once, whatever their state.
    if (item.state == RowState::None || item.state == RowState::Newest || isOnlineKind(item.appKind))
        Q_EMIT openRequested();
}

void KDrawRecentListCtrl::cancelDownload(const QModelIndex &index)
{
    KCloudSvrProxy *service = tavorin::hostCloudService();
    if (!service)
        return;
    const int row = sourceRow(index);
    const RecentItem &item = m_records->item(row);
    // Has to come before the change below, which clears the task id that the service needs.
    service->asyncCall(kCancelMethod, {item.taskId}, nullptr, {});
    // A download that finishes in spite of the cancelling then only updates its row and opens
    // nothing.
    m_pendingDownloads.remove(item.fileId);
    m_records->change(row, [](RecentItem &cancelled) {
        cancelled.state = RowState::CloudOnly;
        cancelled.taskId.clear();
    });
}

// Sets the column to the widest text among the rows in sight, but never below the minimum width.
// Rows outside the viewport do not count, so the result depends on the scroll position, and a long
// list costs no more than a short one. An empty list keeps its widths.
void KDrawRecentListCtrl::fitColumn(int column)
{
    if (m_shown->rowCount() == 0)
        return;
    const QFontMetrics metrics(m_look.font);
    int width = scaledLength(kMinColumnWidth, m_look.scale);
    // The rows in sight, from the first to the last one that the viewport shows.
    const QModelIndex first = indexAt(QPoint(0, 0));
    // A row partly in view counts, as only its top has to lie above the lower edge. indexBelow()
    // gives an invalid index after the last row, which ends the loop.
    for (QModelIndex row = first.isValid() ? first : m_shown->index(0, 0);
         row.isValid() && visualRect(row).top() < viewport()->height(); row = indexBelow(row)) {
        const QString text = row.siblingAtColumn(column).data().toString();
        width = std::max(width, fittingColumnWidth(column, metrics.horizontalAdvance(text), m_look.scale));
    }
    header()->resizeSection(column, width);
}

void KDrawRecentListCtrl::setHotRow(const QModelIndex &index)
{
    const int row = index.isValid() ? index.row() : -1;
    // A move from one column to another within a row ends here without a repaint.
    if (row == hotRow())
        return;
    // A persistent index follows its row when others are added or removed above it, and turns
    // invalid with the row, so that hotRow() then answers -1.
    m_hot = index.isValid() ? QPersistentModelIndex(index.siblingAtColumn(0)) : QPersistentModelIndex();
    viewport()->update();
}

// Needs a valid index of the shown model: an invalid one would give row -1, which callers pass
// straight to m_records.
int KDrawRecentListCtrl::sourceRow(const QModelIndex &index) const
{
    return m_shown->mapToSource(index).row();
}

QRect KDrawRecentListCtrl::rowRect(const QModelIndex &index) const
{
    // The cell gives only the top and the height. The left edge is 0 and the width that of the
    // viewport, so the row fills the view even where the columns end earlier.
    const QRect cell = visualRect(index.siblingAtColumn(RecentRecordModel::NameColumn));
    return QRect(0, cell.top(), viewport()->width(), cell.height());
}

#include "moc_KDrawRecentListCtrl_p.cpp"
