#pragma once

#include <QPersistentModelIndex>
#include <QStyledItemDelegate>

#include <functional>

namespace tavorin::filedialog {

/// Paints the entries of the folder view and edits the name of a new folder. In the tile mode an entry is its icon
/// with three lines beside it: the name, the type and the size.
///
/// A name that the check refuses is not taken: Enter reports it and keeps the editor open, and leaving the editor
/// keeps the old name.
class FolderItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    /// The message for the user when `name` cannot be the new name of the entry at `index`; empty when it can.
    using NameCheck = std::function<QString(const QModelIndex &index, const QString &name)>;

    FolderItemDelegate(NameCheck check, QObject *parent = nullptr);

    void setTiles(bool tiles) { m_tiles = tiles; }
    [[nodiscard]] bool tiles() const { return m_tiles; }
    /// The size of every entry; an empty size lets each entry measure its own.
    void setItemSize(QSize size) { m_itemSize = size; }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;

Q_SIGNALS:
    /// A name was refused while the editor stays open.
    void nameRefused(const QString &message);
    /// The entry got the name `name`.
    void renamed(const QString &name);

protected:
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    /// Where a tile's parts go.
    struct TileLayout
    {
        QRect icon;
        /// The name's line; the others follow below it.
        QRect firstLine;
    };

    /// The name, the type and, for a file, the size.
    [[nodiscard]] static QStringList tileLines(const QModelIndex &index);
    [[nodiscard]] static TileLayout tileLayout(const QStyleOptionViewItem &option, int lineCount);
    void paintTile(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const;

    NameCheck m_check;
    bool m_tiles = false;
    QSize m_itemSize;
    /// The entry whose name is being edited.
    mutable QPersistentModelIndex m_editing;
    /// A refusal is being reported: the editor keeps its place while the message takes the focus.
    bool m_refusing = false;
};

} // namespace tavorin::filedialog
