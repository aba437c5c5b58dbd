/*
 * Draws the entries of the folder view, as the style does or as tiles, and guards the editing of a
 * name. Painting a tile and placing its editor both go through tileLines() and tileLayout(), so
 * the editor lands where the name was drawn. An edit runs from createEditor(), which notes the
 * entry, through eventFilter(), which stops Enter on a refused name, to setModelData(), which
 * checks again because an editor can also be left without Enter.
 */
#include <tavorin/filedialog/folder/FolderItemDelegate_p.h>

#include <tavorin/filedialog/controls/DrawControl.h>
#include <tavorin/filedialog/controls/DrawControl_p.h>
#include <tavorin/filedialog/folder/KFolderModel.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

namespace tavorin::filedialog {

namespace {

// Design pixels inside a tile.
constexpr int kTilePadding = 4;
constexpr int kTileGap = 6;
/// The type and the size are drawn this much lighter than the name.
constexpr qreal kSecondaryTextOpacity = 0.6;

// Gives an empty string when the column has no text, which tileLines() relies on to leave out the
// size.
QString siblingText(const QModelIndex &index, int column)
{
    return index.siblingAtColumn(column).data(Qt::DisplayRole).toString();
}

} // namespace

FolderItemDelegate::FolderItemDelegate(NameCheck check, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_check(std::move(check))
{
}

void FolderItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (m_tiles && index.column() == KFolderModel::NameColumn)
        paintTile(painter, option, index);
    else
        QStyledItemDelegate::paint(painter, option, index);
}

QSize FolderItemDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The list lays its entries out by one size, which the longest name must not set.
    if (m_itemSize.isValid())
        return m_itemSize;
    return QStyledItemDelegate::sizeHint(option, index);
}

void FolderItemDelegate::paintTile(QPainter *painter, const QStyleOptionViewItem &option,
                                   const QModelIndex &index) const
{
    // The copy is stripped of its content below; the layout and the text go on using `option` as
    // it was given.
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QWidget *widget = opt.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();

    // The panel alone: the style draws the selection and the focus, the tile its own content.
    opt.text.clear();
    opt.icon = QIcon();
    opt.features &= ~(QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration);
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

    const QStringList lines = tileLines(index);
    const TileLayout layout = tileLayout(option, lines.size());
    const QIcon icon = index.data(Qt::DecorationRole).value<QIcon>();
    // The icon takes its selected look only while the view has the focus, whereas the text takes
    // the highlight colour in any selected tile.
    const QIcon::Mode mode =
        (option.state & QStyle::State_Selected) && widget && widget->hasFocus() ? QIcon::Selected : QIcon::Normal;
    icon.paint(painter, layout.icon, Qt::AlignCenter, mode);

    const bool selected = option.state & QStyle::State_Selected;
    // Disabled is tested first, so a disabled entry in an active window still gets the disabled
    // colours.
    const QPalette::ColorGroup group = !(option.state & QStyle::State_Enabled) ? QPalette::Disabled
        : (option.state & QStyle::State_Active)                                ? QPalette::Active
                                                                               : QPalette::Inactive;
    const QColor textColor = option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text);
    const QFontMetrics &metrics = option.fontMetrics;
    QRect line = layout.firstLine;
    // The view paints other entries with the same painter, so the font, pen and opacity set here
    // must not outlast the tile.
    painter->save();
    painter->setFont(option.font);
    painter->setPen(textColor);
    for (int i = 0; i < lines.size(); ++i) {
        // Selected text keeps its full strength on every line, since fading it would blend it into
        // the highlight.
        painter->setOpacity(i == 0 || selected ? 1.0 : kSecondaryTextOpacity);
        painter->drawText(line, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          metrics.elidedText(lines.at(i), Qt::ElideRight, line.width()));
        // The step equals the line height in tileLayout(), so the lines fill exactly the block
        // that was centred there.
        line.translate(0, metrics.height());
    }
    painter->restore();
}

void FolderItemDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                              const QModelIndex &index) const
{
    if (!m_tiles) {
        QStyledItemDelegate::updateEditorGeometry(editor, option, index);
        return;
    }
    // Over the name's line only: the type and the size stay in sight.
    const QRect line = tileLayout(option, tileLines(index).size()).firstLine;
    // An editor taller than the text line grows evenly around the line's middle. A line at y 5
    // with height 15 has its centre at 12; an editor 25 high then starts at 12 - 12 = 0.
    const int height = std::max(line.height(), editor->sizeHint().height());
    editor->setGeometry(line.left(), line.center().y() - height / 2, line.width(), height);
}

QStringList FolderItemDelegate::tileLines(const QModelIndex &index)
{
    // The type keeps its line even when it is empty, so a tile has two lines or three, and the
    // line count shifts the whole block in tileLayout().
    QStringList lines{index.data(Qt::DisplayRole).toString(), siblingText(index, KFolderModel::TypeColumn)};
    const QString size = siblingText(index, KFolderModel::SizeColumn);
    if (!size.isEmpty())
        lines.append(size);
    return lines;
}

// Centres the icon and the text block separately in the padded box. With lengths scaled to 4 and
// 6, a tile of 200 x 56 at the origin, a 32 pixel icon and three lines of 15, the icon lies at (4,
// 12), and the first line starts at x 35 + 1 + 6 = 42 and y 4 + (48 - 45) / 2 = 5, 154 wide. The +
// 1 is there because QRect::right() is the last pixel inside.
FolderItemDelegate::TileLayout FolderItemDelegate::tileLayout(const QStyleOptionViewItem &option, int lineCount)
{
    const int padding = displayScaledLength(kTilePadding);
    const int gap = displayScaledLength(kTileGap);
    const QRect box = option.rect.adjusted(padding, padding, -padding, -padding);
    const QSize iconSize = option.decorationSize;
    const QRect icon(box.left(), box.top() + (box.height() - iconSize.height()) / 2, iconSize.width(),
                     iconSize.height());
    const int lineHeight = option.fontMetrics.height();
    const int left = icon.right() + 1 + gap;
    const int top = box.top() + (box.height() - lineHeight * lineCount) / 2;
    return {icon, QRect(left, top, box.right() + 1 - left, lineHeight)};
}

QWidget *FolderItemDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                          const QModelIndex &index) const
{
    // A persistent index, so it follows the entry when a refresh moves rows during the edit, and
    // turns invalid when the entry goes.
    m_editing = index;
    QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        line->setFrame(true);
    return editor;
}

void FolderItemDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    auto *line = qobject_cast<QLineEdit *>(editor);
    if (!line)
        return;
    const QString name = line->text();
    // Compared with the edit text, which is the raw name; the display text may differ from it. An
    // unchanged name ends here without a check or a signal.
    if (name == index.data(Qt::EditRole).toString() || !m_check(index, name).isEmpty())
        return;
    // The model can still fail to rename on disk, and then renamed() is not sent. The cast is
    // needed because the override is const and the signal is not.
    if (model->setData(index, name, Qt::EditRole))
        Q_EMIT const_cast<FolderItemDelegate *>(this)->renamed(name);
}

bool FolderItemDelegate::eventFilter(QObject *object, QEvent *event)
{
    auto *line = qobject_cast<QLineEdit *>(object);
    if (!line)
        return QStyledItemDelegate::eventFilter(object, event);

    switch (event->type()) {
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            break;
        // With the entry gone there is nothing to check against, so Enter passes on to the base
        // class, which closes the editor.
        const QString message = m_editing.isValid() ? m_check(m_editing, line->text()) : QString();
        if (message.isEmpty())
            break;
        // The editor stays for another name, also while a message box takes the focus from it.
        m_refusing = true;
        // A receiver may open a modal message box here, whose event loop runs inside this call;
        // the FocusOut that it causes arrives while the flag is set.
        Q_EMIT nameRefused(message);
        m_refusing = false;
        line->setFocus(Qt::OtherFocusReason);
        line->selectAll();
        return true;
    }
    case QEvent::FocusOut:
        // Passed on, this event would make the base class commit the text and close the editor.
        if (m_refusing)
            return true;
        break;
    default:
        break;
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

} // namespace tavorin::filedialog
