#include <tavorin/filedialog/folder/KFolderView.h>

#include <tavorin/filedialog/controls/ControlId.h>
#include <tavorin/filedialog/controls/DrawControl.h>
#include <tavorin/filedialog/controls/DrawControl_p.h>
#include <tavorin/filedialog/folder/FileNameCodec_p.h>
#include <tavorin/filedialog/folder/FolderItemDelegate_p.h>
#include <tavorin/filedialog/folder/FolderNames_p.h>
#include <tavorin/filedialog/folder/FolderProxyModel_p.h>
#include <tavorin/filedialog/folder/KFolderModel.h>
#include <tavorin/liteui/KLiteStyle.h>

#include <QCompleter>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>
#include <QStackedLayout>
#include <QTreeView>

#include <algorithm>
#include <optional>

using tavorin::filedialog::displayScaledLength;
using tavorin::filedialog::FolderItemDelegate;
using tavorin::filedialog::FolderProxyModel;
using tavorin::filedialog::Location;

namespace {

/// How one view mode shows the entries; lengths in design pixels.
struct ModeLook
{
    int mode;
    QListView::ViewMode listMode;
    QListView::Flow flow;
    int iconSize;
    QSize grid;
    bool tiles = false;
};

// The details mode has no row here: it is the tree view with its four columns.
constexpr int kDetailIconSize = 16;
const ModeLook kModeLooks[] = {
    {KFolderView::SuperIconMode, QListView::IconMode, QListView::LeftToRight, 256, {272, 300}},
    {KFolderView::BigIconMode, QListView::IconMode, QListView::LeftToRight, 96, {120, 140}},
    {KFolderView::MiddleIconMode, QListView::IconMode, QListView::LeftToRight, 48, {88, 88}},
    {KFolderView::SmallIconMode, QListView::ListMode, QListView::LeftToRight, 16, {220, 22}},
    {KFolderView::ListMode, QListView::ListMode, QListView::TopToBottom, 16, {260, 22}},
    {KFolderView::TileMode, QListView::ListMode, QListView::LeftToRight, 48, {260, 64}, true},
};

/// The free space between two entries of a grid.
constexpr int kItemGap = 4;
/// The widths of the details columns: name, size, type, date.
constexpr int kColumnWidths[KFolderModel::ColumnCount] = {300, 100, 160, 150};

const ModeLook *lookOf(int mode)
{
    const auto found = std::find_if(std::begin(kModeLooks), std::end(kModeLooks),
                                    [mode](const ModeLook &look) { return look.mode == mode; });
    return found == std::end(kModeLooks) ? nullptr : found;
}

bool isNothing(const Location &location)
{
    return location.isFolder() && location.path.isEmpty();
}

/// Whether the entries of a place are named by their paths: it has no folder to join a name to.
bool namesArePaths(const Location &location)
{
    return location.kind == Location::Kind::Computer || location.kind == Location::Kind::Recent;
}

/// The folder above `path`, "/" above a folder of the root; empty above "/".
QString parentPath(const QString &path)
{
    if (path == QLatin1String("/"))
        return {};
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    return slash <= 0 ? QStringLiteral("/") : path.left(slash);
}

/// The place as it is shown, or none when it cannot be shown: a folder needs an absolute path that is an existing
/// folder. The search and cloud places have no view of their own here.
std::optional<Location> showable(const Location &location)
{
    switch (location.kind) {
    case Location::Kind::Computer:
        return Location::computer();
    case Location::Kind::Recent:
        return Location{Location::Kind::Recent, {}};
    case Location::Kind::Folder: {
        if (location.path.isEmpty() || !QDir::isAbsolutePath(location.path))
            return std::nullopt;
        const QString path = QDir::cleanPath(location.path);
        if (!QFileInfo(path).isDir())
            return std::nullopt;
        return Location::folder(path);
    }
    case Location::Kind::Search:
    case Location::Kind::Cloud:
        break;
    }
    return std::nullopt;
}

/// The selected rows in the order shown.
QModelIndexList selectedRows(const QItemSelectionModel *selection)
{
    QModelIndexList rows = selection->selectedRows(KFolderModel::NameColumn);
    std::sort(rows.begin(), rows.end(), [](const QModelIndex &a, const QModelIndex &b) { return a.row() < b.row(); });
    return rows;
}

/// Completes to the names that reach the files, also where a name shown differs from its bytes on the disk; in the
/// Computer and recent places, where there is no folder to join a name to, to the paths.
class NameCompleter : public QCompleter
{
public:
    using QCompleter::QCompleter;

    bool wholePaths = false;

    QString pathFromIndex(const QModelIndex &index) const override
    {
        const QString path = index.data(KFolderModel::FilePathRole).toString();
        if (path.isEmpty() || wholePaths)
            return path;
        return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    }
};

void configureItemView(QAbstractItemView *view)
{
    view->setObjectName(QStringLiteral("ShellList"));
    view->setProperty(tavorin::filedialog::kControlIdProperty, tavorin::filedialog::ShellList);
    view->setFrameShape(QFrame::NoFrame);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setDragEnabled(false);
    view->setTextElideMode(Qt::ElideRight);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->installEventFilter(view->parentWidget());
    view->viewport()->installEventFilter(view->parentWidget());
}

} // namespace

KFolderView::KFolderView(QWidget *parent)
    : QWidget(parent)
    , m_model(new KFolderModel(this))
    , m_proxy(new FolderProxyModel(this))
    , m_selection(new QItemSelectionModel(m_proxy, this))
    , m_stack(new QStackedLayout(this))
    , m_list(new QListView(this))
    , m_tree(new QTreeView(this))
    , m_completer(new NameCompleter(this))
{
    m_proxy->setSourceModel(m_model);
    const auto check = [this](const QModelIndex &index, const QString &name) { return nameProblem(index, name); };
    m_listDelegate = new FolderItemDelegate(check, m_list);
    auto *treeDelegate = new FolderItemDelegate(check, m_tree);

    m_list->setModel(m_proxy);
    m_list->setSelectionModel(m_selection);
    m_list->setItemDelegate(m_listDelegate);
    m_list->setUniformItemSizes(true);
    m_list->setMovement(QListView::Static);
    m_list->setResizeMode(QListView::Adjust);
    // All at once: entries of one size are placed in a few milliseconds, and so each has its place as soon as it is
    // listed, where scrollTo() and a name editor need it.
    m_list->setLayoutMode(QListView::SinglePass);
    m_list->setSelectionRectVisible(true);
    configureItemView(m_list);

    m_tree->setModel(m_proxy);
    m_tree->setSelectionModel(m_selection);
    m_tree->setItemDelegate(treeDelegate);
    m_tree->setRootIsDecorated(false);
    m_tree->setItemsExpandable(false);
    m_tree->setUniformRowHeights(true);
    m_tree->setAllColumnsShowFocus(true);
    m_tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tree->setIconSize(KLiteStyle::dpiScaledSize(QSize(kDetailIconSize, kDetailIconSize)));
    configureItemView(m_tree);
    QHeaderView *header = m_tree->header();
    // The date takes the rest of a wide view, so that the header does not end in a blank.
    header->setStretchLastSection(true);
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    header->setSortIndicator(KFolderModel::NameColumn, Qt::AscendingOrder);
    for (int column = 0; column < KFolderModel::ColumnCount; ++column)
        header->resizeSection(column, displayScaledLength(kColumnWidths[column]));
    connect(header, &QHeaderView::sortIndicatorChanged, m_model,
            [this](int column, Qt::SortOrder order) { m_model->sort(column, order); });

    m_stack->setContentsMargins(0, 0, 0, 0);
    m_stack->addWidget(m_tree);
    m_stack->addWidget(m_list);
    setFocusProxy(m_tree);

    m_completer->setModel(m_proxy);
    m_completer->setCompletionColumn(KFolderModel::NameColumn);
    m_completer->setCaseSensitivity(Qt::CaseInsensitive);
    m_completer->setFilterMode(Qt::MatchStartsWith);
    m_completer->setModelSorting(QCompleter::UnsortedModel);

    for (FolderItemDelegate *delegate : {m_listDelegate, treeDelegate}) {
        connect(delegate, &FolderItemDelegate::nameRefused, this, &KFolderView::errorOccurred);
        connect(delegate, &FolderItemDelegate::renamed, this, [this](const QString &name) { selectName(name); });
    }
    connect(m_selection, &QItemSelectionModel::selectionChanged, this, &KFolderView::onSelectionChanged);
    // A place listed again, as a refresh may do, keeps what was selected in it.
    connect(m_proxy, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        if (!m_navigating)
            m_pendingPaths += selectedPaths();
    });
    connect(m_proxy, &QAbstractItemModel::rowsInserted, this, &KFolderView::selectPending);
    connect(m_proxy, &QAbstractItemModel::modelReset, this, &KFolderView::selectPending);
    connect(m_model, &KFolderModel::loaded, this, [this] {
        selectPending();
        m_pendingPaths.clear();
        Q_EMIT loaded();
    });
    connect(m_model, &KFolderModel::failed, this, &KFolderView::onModelFailed);
}

KFolderView::~KFolderView() = default;

KFolderModel *KFolderView::model() const
{
    return m_model;
}

bool KFolderView::browseTo(const Location &location)
{
    const std::optional<Location> target = showable(location);
    if (!target)
        return false;
    if (*target == m_location)
        return true;
    const Location from = m_location;
    if (!isNothing(from))
        m_history.append(from);
    showLocation(*target, from);
    return true;
}

Location KFolderView::location() const
{
    return m_location;
}

bool KFolderView::back()
{
    if (m_history.isEmpty())
        return false;
    // A place that went away since it was shown is passed over.
    while (!m_history.isEmpty()) {
        if (const std::optional<Location> target = showable(m_history.takeLast())) {
            showLocation(*target, m_location);
            return true;
        }
    }
    Q_EMIT navigationStateChanged();
    return false;
}

bool KFolderView::canGoBack() const
{
    return !m_history.isEmpty();
}

bool KFolderView::up()
{
    if (!canGoUp())
        return false;
    // Above a folder that is gone lies the nearest one that is still there.
    for (QString path = parentPath(m_location.path); !path.isEmpty(); path = parentPath(path)) {
        if (browseTo(Location::folder(path)))
            return true;
    }
    return browseTo(Location::computer());
}

bool KFolderView::canGoUp() const
{
    return m_location.isFolder() && !m_location.path.isEmpty();
}

void KFolderView::newFolder()
{
    if (!canMakeFolder())
        return;
    QString error;
    const QModelIndex made = m_proxy->mapFromSource(m_model->makeFolder(&error));
    if (!made.isValid()) {
        if (!error.isEmpty())
            Q_EMIT errorOccurred(error);
        return;
    }
    QAbstractItemView *view = currentView();
    selectIndex(made);
    view->setFocus(Qt::OtherFocusReason);
    view->edit(made);
}

bool KFolderView::canMakeFolder() const
{
    return m_location.isFolder() && !m_location.path.isEmpty() && QFileInfo(m_location.path).isWritable();
}

void KFolderView::setViewMode(int mode)
{
    const ModeLook *look = lookOf(mode);
    if (!look && mode != DetailMode)
        return;
    const bool hadFocus = currentView()->hasFocus();
    m_mode = mode;
    if (look) {
        m_listDelegate->setTiles(look->tiles);
        m_list->setViewMode(look->listMode);
        // setViewMode() sets these back to the mode's defaults.
        m_list->setMovement(QListView::Static);
        m_list->setFlow(look->flow);
        m_list->setWrapping(true);
        m_list->setResizeMode(QListView::Adjust);
        m_list->setWordWrap(look->listMode == QListView::IconMode);
        m_list->setIconSize(KLiteStyle::dpiScaledSize(QSize(look->iconSize, look->iconSize)));
        m_list->setGridSize(KLiteStyle::dpiScaledSize(look->grid));
        m_list->setSpacing(0);
        m_listDelegate->setItemSize(KLiteStyle::dpiScaledSize(look->grid - QSize(kItemGap, kItemGap)));
    }
    QAbstractItemView *view = currentView();
    m_stack->setCurrentWidget(view);
    setFocusProxy(view);
    if (hadFocus)
        view->setFocus(Qt::OtherFocusReason);
    if (m_selection->currentIndex().isValid())
        view->scrollTo(m_selection->currentIndex());
}

int KFolderView::viewMode() const
{
    return m_mode;
}

void KFolderView::setNameFilters(const QStringList &masks)
{
    m_model->setNameFilters(masks);
}

void KFolderView::setMultiSelect(bool multi)
{
    const auto mode = multi ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection;
    m_list->setSelectionMode(mode);
    m_tree->setSelectionMode(mode);
}

void KFolderView::setFoldersOnly(bool foldersOnly)
{
    m_proxy->setFoldersOnly(foldersOnly);
}

QStringList KFolderView::selectedPaths() const
{
    const QModelIndexList rows = selectedRows(m_selection);
    QStringList paths;
    paths.reserve(rows.size());
    for (const QModelIndex &row : std::as_const(rows))
        paths.append(m_model->filePath(m_proxy->mapToSource(row)));
    return paths;
}

void KFolderView::selectName(const QString &name)
{
    const QModelIndex index = m_proxy->mapFromSource(m_model->indexOf(name));
    if (index.isValid())
        selectIndex(index);
    else if (m_model->isLoading() && m_location.isFolder())
        m_pendingPaths.append(QDir(m_location.path).filePath(name));
}

QCompleter *KFolderView::completer() const
{
    return m_completer;
}

QWidget *KFolderView::focusWidget() const
{
    return currentView();
}

QAbstractItemView *KFolderView::currentView() const
{
    if (m_mode == DetailMode)
        return m_tree;
    return m_list;
}

void KFolderView::showLocation(const Location &location, const Location &from)
{
    const bool recent = location.kind == Location::Kind::Recent;
    if (recent != (m_location.kind == Location::Kind::Recent))
        sortForRecent(recent);
    m_location = location;
    static_cast<NameCompleter *>(m_completer)->wholePaths = namesArePaths(location);
    m_names.clear();
    m_pendingPaths.clear();
    if (from.isFolder() && !from.path.isEmpty())
        m_pendingPaths.append(from.path);
    m_navigating = true;
    m_model->setLocation(location);
    m_navigating = false;
    const QHeaderView *header = m_tree->header();
    m_model->sort(header->sortIndicatorSection(), header->sortIndicatorOrder());
    selectPending();
    Q_EMIT locationChanged(m_location);
    Q_EMIT navigationStateChanged();
}

void KFolderView::activate(const QModelIndex &index)
{
    const QModelIndex source = m_proxy->mapToSource(index);
    if (!source.isValid())
        return;
    const QString path = m_model->filePath(source);
    if (!m_model->isFolder(source)) {
        Q_EMIT activated(path);
        return;
    }
    if (!browseTo(Location::folder(path)))
        Q_EMIT errorOccurred(
            tr("The folder \"%1\" cannot be opened.").arg(tavorin::filedialog::displayedFileName(path)));
}

void KFolderView::onEnter(const QAbstractItemView *view)
{
    const QModelIndex current = view->currentIndex();
    const QModelIndex source = m_proxy->mapToSource(current);
    if (source.isValid() && m_model->isFolder(source)) {
        activate(current);
        return;
    }
    // A file opens alone only when it is the one selected; otherwise the key stands for the dialog's Open button,
    // which takes the names of the selection, or the name typed where nothing is selected.
    const QModelIndexList rows = selectedRows(m_selection);
    const bool alone =
        std::count_if(rows.begin(), rows.end(),
                      [this](const QModelIndex &row) { return !m_model->isFolder(m_proxy->mapToSource(row)); })
        == 1;
    if (source.isValid() && alone && m_selection->isRowSelected(current.row(), current.parent()))
        activate(current);
    else
        Q_EMIT confirmRequested();
}

void KFolderView::onSelectionChanged()
{
    const QModelIndexList rows = selectedRows(m_selection);
    const bool wholePaths = namesArePaths(m_location);
    QStringList names;
    for (const QModelIndex &row : std::as_const(rows)) {
        const QModelIndex source = m_proxy->mapToSource(row);
        if (m_model->isFolder(source) != m_proxy->foldersOnly())
            continue;
        const QString path = m_model->filePath(source);
        names.append(wholePaths ? path : path.mid(path.lastIndexOf(QLatin1Char('/')) + 1));
    }
    if (names == m_names)
        return;
    m_names = names;
    if (!names.isEmpty())
        Q_EMIT selectionChanged(names);
}

void KFolderView::onModelFailed(const QString &message)
{
    // A folder that went away while it was shown gives way to the nearest one above it that is still there; one
    // that cannot be read, to the place shown before. A name that could not be given changes no place.
    if (m_location.isFolder() && !m_location.path.isEmpty()) {
        const QFileInfo folder(m_location.path);
        if (!folder.isDir())
            up();
        else if (!folder.isReadable() || !folder.isExecutable())
            back();
    }
    Q_EMIT errorOccurred(message);
}

void KFolderView::selectPending()
{
    if (m_pendingPaths.isEmpty())
        return;
    const bool first = m_selection->selectedRows().isEmpty();
    bool selected = false;
    for (auto pending = m_pendingPaths.begin(); pending != m_pendingPaths.end();) {
        const QModelIndex index = indexOfPath(*pending);
        if (!index.isValid()) {
            ++pending;
            continue;
        }
        pending = m_pendingPaths.erase(pending);
        const auto flags = first && !selected ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::Select;
        m_selection->setCurrentIndex(index, flags | QItemSelectionModel::Rows);
        if (!selected)
            currentView()->scrollTo(index);
        selected = true;
    }
}

QModelIndex KFolderView::indexOfPath(const QString &path) const
{
    QModelIndex found;
    if (namesArePaths(m_location)) {
        for (int row = 0; row < m_model->rowCount() && !found.isValid(); ++row) {
            const QModelIndex index = m_model->index(row, KFolderModel::NameColumn);
            if (m_model->filePath(index) == path)
                found = index;
        }
    } else if (m_location.isFolder() && parentPath(path) == m_location.path) {
        found = m_model->indexOf(path.mid(path.lastIndexOf(QLatin1Char('/')) + 1));
    }
    return m_proxy->mapFromSource(found);
}

void KFolderView::sortForRecent(bool recent)
{
    // The recent files are newest first, as people look for them; the order chosen elsewhere comes back after.
    QHeaderView *header = m_tree->header();
    if (recent) {
        m_sortOutsideRecent = {header->sortIndicatorSection(), header->sortIndicatorOrder()};
        header->setSortIndicator(KFolderModel::DateColumn, Qt::DescendingOrder);
    } else if (m_sortOutsideRecent) {
        header->setSortIndicator(m_sortOutsideRecent->first, m_sortOutsideRecent->second);
        m_sortOutsideRecent.reset();
    }
}

void KFolderView::selectIndex(const QModelIndex &index)
{
    m_selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    currentView()->scrollTo(index);
}

QString KFolderView::nameProblem(const QModelIndex &index, const QString &name) const
{
    if (name == index.data(Qt::EditRole).toString())
        return {};
    // Also a hidden entry, or a broken link, holds its name on the disk.
    const QFileInfo other(QDir(m_location.path).filePath(name));
    const bool taken = other.exists() || other.isSymLink();
    const auto problem = tavorin::filedialog::folderNameProblem(name, taken);
    return tavorin::filedialog::folderNameMessage(problem, name);
}

bool KFolderView::handleKey(QAbstractItemView *view, QKeyEvent *event)
{
    // The keys of a name editor that it leaves come here too.
    if (!view->hasFocus())
        return false;
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (modifiers != Qt::NoModifier)
            return false;
        // Taken here in every case, so that the dialog's default button does not confirm as well.
        onEnter(view);
        return true;
    case Qt::Key_Backspace:
        if (modifiers != Qt::NoModifier)
            return false;
        back();
        return true;
    case Qt::Key_Left:
        if (modifiers != Qt::AltModifier)
            return false;
        back();
        return true;
    case Qt::Key_Up:
        if (modifiers != Qt::AltModifier)
            return false;
        up();
        return true;
    default:
        return false;
    }
}

bool KFolderView::eventFilter(QObject *watched, QEvent *event)
{
    for (QAbstractItemView *view :
         {static_cast<QAbstractItemView *>(m_list), static_cast<QAbstractItemView *>(m_tree)}) {
        if (watched == view && event->type() == QEvent::KeyPress)
            return handleKey(view, static_cast<QKeyEvent *>(event));
        if (watched == view->viewport() && event->type() == QEvent::MouseButtonDblClick) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            const QModelIndex index = view->indexAt(mouse->pos());
            if (mouse->button() != Qt::LeftButton || !index.isValid())
                return false;
            activate(index);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
