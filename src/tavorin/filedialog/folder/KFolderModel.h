#pragma once

#include <tavorin/Export.h>
#include <tavorin/filedialog/folder/Location.h>

#include <QAbstractItemModel>
#include <QStringList>

#include <memory>

/// The entries of one place of the file dialog: the files and folders of a folder, or the volumes of the Computer
/// place. A worker thread lists the folder and reads what each entry needs; the model takes the entries in batches,
/// so the GUI thread never waits on the disk. Folders come first in every sort; names that begin with a dot, and those
/// that the folder's ".hidden" file lists, are not listed. The folder is watched while it is shown, and changes come in
/// as they happen.
///
/// Every name is listed, also one that is not valid UTF-8: its path is the one that reaches the file. For that the
/// first model makes the process's local 8-bit codec keep such bytes, as lone surrogates that encode back to them;
/// valid UTF-8 reads as before. The name shown has U+FFFD in their place; Qt::EditRole gives the name itself.
///
/// A file's type text is that of its suffix in the MIME database; its icon comes from KFileIconProvider by its name,
/// a plain file icon standing in until it is found. The Computer place lists "/", the home folder and the volumes
/// that users mount (removable media, below /media, /run/media or /mnt or the home folder, and network shares);
/// nothing in it can be renamed or made. The recent place lists the files that the desktop's programs opened lately
/// and that still exist (platform/RecentlyUsed.h), each by its whole path and with the time it was last used, and
/// follows the desktop's list as it changes. The search and cloud places have no entries here.
class TAVORIN_EXPORT KFolderModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    /// The columns.
    enum Column { NameColumn, SizeColumn, TypeColumn, DateColumn, ColumnCount };
    /// The data of an entry, beyond Qt's roles.
    enum Role {
        FilePathRole = Qt::UserRole + 1, ///< QString: the absolute path
        IsFolderRole, ///< bool: a folder (also a link to one) or a volume
        SizeRole, ///< qint64: bytes; -1 for a folder, the whole size for a volume
        ModifiedRole, ///< QDateTime; invalid where it is not known
    };

    /// A model without a place.
    explicit KFolderModel(QObject *parent = nullptr);
    ~KFolderModel() override;

    /// Lists another place. The old entries go at once; loaded() or failed() follows.
    void setLocation(const tavorin::filedialog::Location &location);
    /// The place listed.
    [[nodiscard]] tavorin::filedialog::Location location() const;
    /// Masks such as "*.docx" that files must match (ignoring case); "*" and "*.*" match every file. Folders are
    /// always listed.
    void setNameFilters(const QStringList &masks);
    /// The masks of setNameFilters().
    [[nodiscard]] QStringList nameFilters() const;

    /// True from setLocation() until every entry is in.
    [[nodiscard]] bool isLoading() const;
    /// The entry's absolute path, and whether it is a folder.
    ///@{
    [[nodiscard]] QString filePath(const QModelIndex &index) const;
    [[nodiscard]] bool isFolder(const QModelIndex &index) const;
    ///@}
    /// The row of the entry called `name` (exactly), or an invalid index.
    [[nodiscard]] QModelIndex indexOf(const QString &name) const;

    /// Makes a folder in the folder shown, "New Folder", or "New Folder (2)" and so on when that is taken, and
    /// returns its row at once; an invalid index and the reason in `error` when it cannot be made (also in a place
    /// that is no folder).
    QModelIndex makeFolder(QString *error = nullptr);

    /// QAbstractItemModel's operations, over the entries of the place.
    ///@{
    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    ///@}
    /// Renames an entry (Qt::EditRole); false, and failed() with the reason, when it cannot be renamed.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    /// Sorts by the column, in that order.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

Q_SIGNALS:
    /// Every entry of the place is in.
    void loaded();
    /// The place cannot be listed (unreadable, or gone while shown), or an entry cannot be renamed: a message for
    /// the user, the name in it as plain text.
    void failed(const QString &message);

private:
    struct TAVORIN_NO_EXPORT Private;
    std::unique_ptr<Private> d;
};
