#pragma once

#include <tavorin/Export.h>
#include <tavorin/filedialog/folder/Location.h>

#include <QStringList>
#include <QWidget>

#include <optional>
#include <utility>

class KFolderModel;
class QAbstractItemView;
class QCompleter;
class QItemSelectionModel;
class QKeyEvent;
class QListView;
class QModelIndex;
class QStackedLayout;
class QTreeView;

namespace tavorin::filedialog {
class FolderItemDelegate;
class FolderProxyModel;
} // namespace tavorin::filedialog

/// The file dialog's view of a place: the entries of KFolderModel in one of seven view modes, sortable by name,
/// size, type and date, with a history to go back in, Up, and a new folder named in place. It has no context menu
/// and deletes nothing.
///
/// A double click or Enter on a folder opens it; on a file it asks the dialog to confirm (activated()). The names
/// selected go to the dialog as they change (selectionChanged()). Enter that opens no single entry, where none is
/// current or several files are selected, asks the dialog to confirm what its name box holds (confirmRequested()).
/// Backspace and Alt+Left go back, Alt+Up goes up; typing a name's first letters selects it.
class TAVORIN_EXPORT KFolderView : public QWidget
{
    Q_OBJECT

public:
    /// The view modes, by the view menu's command ids.
    enum ViewMode {
        SuperIconMode = 3000, ///< icons of 256 pixels
        BigIconMode = 3001, ///< 96
        MiddleIconMode = 3002, ///< 48
        SmallIconMode = 3003, ///< 16, in rows
        ListMode = 3004, ///< 16, in columns
        DetailMode = 3005, ///< 16, with the four columns
        TileMode = 3006, ///< 48, with the type and the size beside
    };

    /// A view without a place.
    explicit KFolderView(QWidget *parent = nullptr);
    ~KFolderView() override;

    /// The model of the entries.
    [[nodiscard]] KFolderModel *model() const;

    /// Shows a place and adds the one shown before to the history; false when it cannot be shown (no such folder).
    bool browseTo(const tavorin::filedialog::Location &location);
    /// The place shown.
    [[nodiscard]] tavorin::filedialog::Location location() const;
    /// Goes back to the place shown before; false when there is none.
    bool back();
    /// Whether back() can go anywhere.
    [[nodiscard]] bool canGoBack() const;
    /// Shows the folder above; from "/" the Computer place. False where there is none above.
    bool up();
    /// Whether up() can go anywhere.
    [[nodiscard]] bool canGoUp() const;
    /// Makes a new folder in the folder shown and opens its name for editing.
    void newFolder();
    /// Whether newFolder() can make a folder here.
    [[nodiscard]] bool canMakeFolder() const;

    /// The view's mode, as the dialog numbers them.
    ///@{
    void setViewMode(int mode);
    [[nodiscard]] int viewMode() const;
    ///@}
    /// Masks for the files listed (see KFolderModel::setNameFilters()).
    void setNameFilters(const QStringList &masks);
    /// Lets more than one file be selected.
    void setMultiSelect(bool multi);
    /// Lists only folders (folder-pick mode).
    void setFoldersOnly(bool foldersOnly);

    /// The absolute paths of the selected entries, in the order shown.
    [[nodiscard]] QStringList selectedPaths() const;
    /// Selects the entry called `name` in the place shown, when there is one; while the place is being listed, as
    /// soon as the entry comes in.
    void selectName(const QString &name);
    /// Completion of names typed into the dialog's name box, over the place shown.
    [[nodiscard]] QCompleter *completer() const;
    /// The widget that takes the keyboard focus in the view.
    [[nodiscard]] QWidget *focusWidget() const;

Q_SIGNALS:
    /// Another place is shown (also by back() and up()).
    void locationChanged(const tavorin::filedialog::Location &location);
    /// The selection changed: the names of the selected files (folders only in folder-pick mode), in the order
    /// shown; in the Computer and recent places their paths. Not emitted while no such entry is selected, so that the
    /// name chosen or typed before stays in the dialog's name box.
    void selectionChanged(const QStringList &names);
    /// A file was opened by double click or Enter.
    void activated(const QString &path);
    /// Enter opened no single entry: the dialog confirms the names that the selection or the user gave it.
    void confirmRequested();
    /// Every entry of the place is listed.
    void loaded();
    /// Something cannot be done or shown; the message is for the user, its names plain text.
    void errorOccurred(const QString &message);
    /// The history or the folder shown changed what back(), up() and newFolder() can do.
    void navigationStateChanged();

private:
    [[nodiscard]] QAbstractItemView *currentView() const;
    /// Shows `location` without touching the history; `from` is the place left, selected when it is listed.
    void showLocation(const tavorin::filedialog::Location &location, const tavorin::filedialog::Location &from);
    /// Opens a folder or activates a file.
    void activate(const QModelIndex &index);
    /// Enter in a view: opens the current entry, or asks the dialog to confirm the selection.
    void onEnter(const QAbstractItemView *view);
    void onSelectionChanged();
    void onModelFailed(const QString &message);
    void selectPending();
    /// Sorts by date, newest first, while the recent place is shown, and as before once it is left.
    void sortForRecent(bool recent);
    void selectIndex(const QModelIndex &index);
    /// The entry of the place shown with that path, when it is listed.
    [[nodiscard]] QModelIndex indexOfPath(const QString &path) const;
    [[nodiscard]] QString nameProblem(const QModelIndex &index, const QString &name) const;
    [[nodiscard]] bool handleKey(QAbstractItemView *view, QKeyEvent *event);
    bool eventFilter(QObject *watched, QEvent *event) override;

    KFolderModel *m_model;
    tavorin::filedialog::FolderProxyModel *m_proxy;
    QItemSelectionModel *m_selection;
    QStackedLayout *m_stack;
    QListView *m_list;
    QTreeView *m_tree;
    tavorin::filedialog::FolderItemDelegate *m_listDelegate;
    QCompleter *m_completer;
    int m_mode = DetailMode;
    tavorin::filedialog::Location m_location;
    QList<tavorin::filedialog::Location> m_history;
    /// The paths of the entries to select once they are listed: the place left for the one above it, or the
    /// selection of a place that is listed again.
    QStringList m_pendingPaths;
    /// Another place is being shown: its entries start unselected.
    bool m_navigating = false;
    /// The names of the files selected now.
    QStringList m_names;
    /// The column and order of the sort that the recent place replaces while it is shown.
    std::optional<std::pair<int, Qt::SortOrder>> m_sortOutsideRecent;
};
