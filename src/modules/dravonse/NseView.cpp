#include "NseView.h"

#include "NsePlace.h"

#include <tavorin/filedialog/cloud/NseRecord.h>
#include <tavorin/filedialog/folder/FolderProxyModel_p.h>
#include <tavorin/filedialog/folder/KFolderModel.h>
#include <tavorin/filedialog/frame/DialogProperties.h>
#include <tavorin/filedialog/frame/KDialogMessageEvent.h>
#include <tavorin/liteui/KLiteStyle.h>

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QStackedLayout>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace fd = tavorin::filedialog;
namespace nse = tavorin::filedialog::nse;

namespace {

/// The dialog's answer to FDM_CHOOSEPATH when it took the path.
constexpr qintptr kPathTaken = 2;
/// FDM_SETLOCATION's words: the New Folder button stays off, and the entry to mark.
constexpr quintptr kNoNewFolder = 0;
constexpr qintptr kMarkCloudDocuments = 3;

/// Between the folders of the way to the folder shown.
constexpr char16_t kWaySeparator[] = u"  \u203A  ";
/// Design lengths, scaled as the dialog's are.
constexpr int kWayMargin = 8;
constexpr int kNameColumnWidth = 300;
constexpr int kTypeColumnWidth = 160;

int scaled(int length)
{
    return static_cast<int>(KLiteStyle::dpiScaled(length));
}

/// A mask that takes the text as it stands: wildcard characters match themselves. The model splits masks at ";",
/// which therefore stands for any character.
QString literalMask(const QString &text)
{
    QString mask;
    for (const QChar c : text) {
        if (c == u'*' || c == u'?' || c == u'[')
            mask += u'[' + QString(c) + u']';
        else if (c == u';')
            mask += u'?';
        else
            mask += c;
    }
    return u'*' + mask + u'*';
}

} // namespace

NseView::NseView(QWidget *parent)
    : KNseView(parent)
    , m_model(new KFolderModel(this))
    , m_rows(new fd::FolderProxyModel(this))
    , m_list(new QTreeView)
    , m_way(new QLabel)
    , m_empty(new QLabel)
    , m_pages(new QStackedLayout)
{
    // Every entry, or the folders alone where the dialog picks one.
    m_rows->setSourceModel(m_model);

    m_list->setModel(m_rows);
    m_list->setRootIsDecorated(false);
    m_list->setItemsExpandable(false);
    m_list->setExpandsOnDoubleClick(false);
    m_list->setUniformRowHeights(true);
    m_list->setSortingEnabled(true);
    m_list->sortByColumn(0, Qt::AscendingOrder);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->header()->resizeSection(KFolderModel::NameColumn, scaled(kNameColumnWidth));
    m_list->header()->resizeSection(KFolderModel::TypeColumn, scaled(kTypeColumnWidth));
    m_list->installEventFilter(this);
    setFocusProxy(m_list);

    const int margin = scaled(kWayMargin);
    m_way->setContentsMargins(margin, margin, margin, margin);
    m_way->setTextFormat(Qt::PlainText);
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setWordWrap(true);
    m_empty->setTextFormat(Qt::PlainText);
    m_empty->setContentsMargins(margin, margin, margin, margin);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(m_way);
    layout->addLayout(m_pages);
    m_pages->addWidget(m_list);
    m_pages->addWidget(m_empty);

    connect(m_list, &QTreeView::doubleClicked, this, &NseView::activate);
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this, &NseView::onSelectionChanged);
    connect(m_model, &KFolderModel::loaded, this, &NseView::selectPending);
    connect(m_model, &KFolderModel::failed, this, &NseView::onListingFailed);
}

NseView::~NseView() = default;

void NseView::setDialogWindow(QWidget *window)
{
    m_dialog = window;
}

void NseView::browse()
{
    m_name.clear();
    m_history.clear();
    const QString user = nse::cloudUserId();
    if (user.isEmpty()) {
        m_root.clear();
        showEmpty(tr("Nobody is logged in to the cloud. Log in to see your cloud documents here."));
        return;
    }
    m_root = nse::syncFileRoot(user);
    const nse::Record record = nse::readRecord();
    NsePlace place = placeFor(record, user, m_root);
    if (record.enterType == nse::EnterType::Once)
        nse::forgetOnceRecord();
    if (place.folder.isEmpty()) {
        showEmpty(tr("Your cloud documents are not kept on this computer yet."));
        return;
    }
    // A record may name a link that leads out of them.
    if (!isInCloud(place.folder))
        place = {m_root, {}, {}};
    m_companyId = place.companyId;
    m_companyFolder = place.companyId.isEmpty() ? QString() : place.folder;
    show(place.folder, place.selected, false);
}

void NseView::setFileName(const QString &name)
{
    m_name = name;
}

bool NseView::confirm()
{
    const QString name = std::exchange(m_name, {});
    if (m_folder.isEmpty())
        return false;
    QString path;
    if (name.isEmpty()) {
        const QModelIndexList rows = m_list->selectionModel()->selectedRows();
        if (rows.size() != 1)
            return false;
        path = pathOf(rows.constFirst());
    } else {
        path = QDir::cleanPath(QDir(m_folder).absoluteFilePath(name));
    }
    // Only the cloud documents are the view's to give.
    if (!isInCloud(path))
        return false;
    if (QFileInfo(path).isDir()) {
        show(path, {}, true);
        return true;
    }
    return handOver(path);
}

void NseView::cancel()
{
    m_name.clear();
    setSearchText({});
}

bool NseView::back()
{
    // A search is left as a folder is, as the dialog's clear button does by going back.
    if (!m_searchText.isEmpty()) {
        setSearchText({});
        return true;
    }
    while (!m_history.isEmpty()) {
        // A folder that went away since it was shown is passed over.
        const QString folder = m_history.takeLast();
        if (QFileInfo(folder).isDir()) {
            show(folder, {}, false);
            return true;
        }
    }
    return false;
}

bool NseView::up()
{
    const std::optional<QStringList> below = nse::componentsBelow(m_folder, m_root);
    if (!below || below->isEmpty())
        return false;
    const QFileInfo shown(m_folder);
    show(shown.path(), shown.fileName(), true);
    return true;
}

QString NseView::folder() const
{
    return m_folder;
}

QStringList NseView::selectedPaths() const
{
    QModelIndexList rows = m_list->selectionModel()->selectedRows();
    std::sort(rows.begin(), rows.end(), [](const QModelIndex &a, const QModelIndex &b) { return a.row() < b.row(); });
    QStringList paths;
    for (const QModelIndex &row : rows)
        paths.append(pathOf(row));
    return paths;
}

void NseView::setFoldersOnly(bool foldersOnly)
{
    m_rows->setFoldersOnly(foldersOnly);
}

bool NseView::event(QEvent *event)
{
    if (event->type() != KDialogMessageEvent::eventType())
        return KNseView::event(event);
    auto *message = static_cast<KDialogMessageEvent *>(event);
    switch (message->message()) {
    case FDM_COMPANYSHOWN: {
        const char *text = fd::utf8TextFrom(message->wParam());
        const QString record = text ? QString::fromUtf8(text) : QString();
        const QString prefix = QLatin1String(nse::kCompanyPrefix);
        const bool shown =
            !m_companyId.isEmpty() && record.startsWith(prefix) && record.mid(prefix.size()) == m_companyId;
        message->setResult(shown ? KNseView::kCompanyShown : 0);
        break;
    }
    case FDM_SHELLVIEWSEARCH: {
        const char16_t *text = fd::wideTextFrom(static_cast<quintptr>(message->lParam()));
        setSearchText(text ? QString::fromUtf16(text) : QString());
        break;
    }
    case FDM_QUERYVIEWMODE:
        // The view lists in details, never in tiles.
        message->setResult(0);
        break;
    default:
        return KNseView::event(event);
    }
    message->accept();
    return true;
}

bool NseView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Taken in every case, so that the dialog does not confirm a second time.
            if (m_list->currentIndex().isValid())
                activate(m_list->currentIndex());
            return true;
        }
    }
    return KNseView::eventFilter(watched, event);
}

void NseView::show(const QString &folder, const QString &selected, bool remember)
{
    const QString target = QDir::cleanPath(folder);
    if (remember && !m_folder.isEmpty() && m_folder != target)
        m_history.append(m_folder);
    m_folder = target;
    if (m_folder != m_companyFolder)
        m_companyId.clear();
    setSearchText({});
    m_model->setLocation(fd::Location::folder(m_folder));
    m_list->selectionModel()->clear();
    m_pendingSelection = selected;
    selectPending();

    QStringList way{tr("Private Space")};
    way += nse::componentsBelow(m_folder, m_root).value_or(QStringList());
    m_way->setText(way.join(QStringView(kWaySeparator)));
    m_pages->setCurrentWidget(m_list);
    Q_EMIT folderChanged(m_folder);
    announcePlace();
}

void NseView::showEmpty(const QString &reason)
{
    m_folder.clear();
    m_companyId.clear();
    m_companyFolder.clear();
    m_way->setText(tr("Private Space"));
    m_empty->setText(reason);
    m_pages->setCurrentWidget(m_empty);
    Q_EMIT folderChanged({});
    announcePlace();
}

void NseView::activate(const QModelIndex &index)
{
    const QString path = pathOf(index);
    if (path.isEmpty())
        return;
    if (!QFileInfo(path).isDir())
        Q_EMIT activated(path);
    else if (isInCloud(path))
        show(path, {}, true);
}

void NseView::onListingFailed(const QString &message)
{
    if (m_folder.isEmpty())
        return;
    if (m_folder == m_root) {
        showEmpty(message);
        return;
    }
    QString above = QFileInfo(m_folder).path();
    while (above != m_root && !QFileInfo(above).isDir())
        above = QFileInfo(above).path();
    // Shown from the folder above, so that a folder there that cannot be read is left too.
    show(above, {}, false);
}

bool NseView::isInCloud(const QString &path) const
{
    return nse::componentsBelow(path, m_root).has_value();
}

bool NseView::handOver(const QString &path)
{
    if (!m_dialog)
        return false;
    const auto *text = reinterpret_cast<const char16_t *>(path.utf16());
    if (fd::sendDialogMessage(m_dialog, FDM_CHOOSEPATH, fd::wideTextParam(text)) != kPathTaken)
        return false;
    m_dialog->setProperty(fd::kCloseByQpxCloudProperty, true);
    Q_EMIT folderChanged(m_folder);
    return true;
}

void NseView::setNameFilters(const QStringList &masks)
{
    m_typeMasks = masks;
    applyFilters();
}

void NseView::setSearchText(const QString &text)
{
    m_searchText = text.trimmed();
    applyFilters();
}

void NseView::applyFilters()
{
    // A search looks through every type, as the dialog's own search does. Folders stay listed.
    m_model->setNameFilters(m_searchText.isEmpty() ? m_typeMasks : QStringList{literalMask(m_searchText)});
}

void NseView::onSelectionChanged()
{
    QStringList names;
    for (const QModelIndex &row : m_list->selectionModel()->selectedRows()) {
        if (const QFileInfo entry(pathOf(row)); entry.isFile())
            names.append(entry.fileName());
    }
    if (!names.isEmpty())
        Q_EMIT selectionChanged(names);
}

void NseView::selectPending()
{
    if (m_pendingSelection.isEmpty())
        return;
    const QModelIndex row = m_rows->mapFromSource(m_model->indexOf(m_pendingSelection));
    if (!row.isValid())
        return;
    m_pendingSelection.clear();
    m_list->setCurrentIndex(row);
    m_list->scrollTo(row);
}

void NseView::announcePlace()
{
    // Every folder of the view is one of the cloud documents, the team documents too: the dialog has no entry of
    // their own for those.
    fd::sendDialogMessage(m_dialog, FDM_SETLOCATION, kNoNewFolder, kMarkCloudDocuments);
}

QString NseView::pathOf(const QModelIndex &index) const
{
    return index.isValid() ? m_model->filePath(m_rows->mapToSource(index)) : QString();
}
