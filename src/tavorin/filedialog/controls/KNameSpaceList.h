#pragma once

#include <tavorin/Export.h>

#include <QHash>
#include <QImage>
#include <QListView>
#include <QRgb>

class KNameSpaceScrollBar;
class QStandardItemModel;

/// The file dialog's navigation pane: a list of places, each an entry with an icon and a text, with separators between
/// the groups. A click on an entry, or Enter or Space on the current one, selects it and emits entryActivated(), for
/// the dialog to open the place. The selection marks the place shown; the dialog moves it with selectItemById().
///
/// Rows are laid out from the top: an entry is 42 design pixels high, a separator 7, and a gap of 7 lies between two
/// rows. When they do not fit, a thin drawn scroll bar shows at the right; the wheel moves its thumb by 5 pixels a
/// notch. The pane keeps the geometry that its owner gives it.
class TAVORIN_EXPORT KNameSpaceList : public QListView
{
    Q_OBJECT

public:
    /// The kinds of rows.
    enum ItemKind : int {
        Entry = 1,
        Separator = 2,
    };

    /// A pane that is not created yet.
    explicit KNameSpaceList(QWidget *parent = nullptr);
    ~KNameSpaceList() override;

    /// Puts the pane on `parent` at `rect` under `controlId`, for design lengths times `scale`. False when it was
    /// created before.
    bool create(int controlId, const QRect &rect, QWidget *parent, double scale);
    /// Whether create() has succeeded.
    [[nodiscard]] bool isCreated() const { return m_created; }
    /// The scale of create().
    [[nodiscard]] double scale() const { return m_scale; }

    /// Appends a row. False before create(), and for an entry without text. A separator has no text and the id 0.
    bool addItem(int kind, const QString &text, int id);
    /// Inserts a row before `position` (appends when it is past the end), keeping the selected entry selected.
    bool insertItem(int kind, int position, const QString &text, int id);
    /// Removes the first row with that id, keeping the selected entry selected; false when there is none.
    bool removeItemById(int id);
    /// Removes the row at `index`; false when there is none.
    bool removeItemAt(int index);
    /// The icon of the entries with that id: a 24 by 24 design pixel image, or a strip of two (normal, selected). The
    /// icon under id 0 serves entries without one of their own. False when the image does not load.
    bool setItemIcon(int id, const QString &path);
    /// Selects the first entry with that id; -1 clears the selection and answers true. False when there is no such
    /// entry, or when it is selected already.
    bool selectItemById(int id);

    /// The number of rows, separators included.
    [[nodiscard]] int itemCount() const;
    /// The row of the first entry with that id, or -1.
    [[nodiscard]] int indexOfId(int id) const;
    /// Entry or Separator; 0 for an index out of range.
    [[nodiscard]] int itemKind(int index) const;
    /// The id and the text of the row at `index`; 0 and empty out of range.
    ///@{
    [[nodiscard]] int itemId(int index) const;
    [[nodiscard]] QString itemText(int index) const;
    ///@}
    /// The id of the selected entry, or -1.
    [[nodiscard]] int selectedId() const;
    /// The height of all rows with the gaps between them, in pixels.
    [[nodiscard]] int contentHeight() const;
    /// The width in pixels at which every entry's text shows whole.
    [[nodiscard]] int widthForTexts() const;
    /// The pane's scroll bar.
    [[nodiscard]] KNameSpaceScrollBar *scrollBar() const { return m_scrollBar; }

    /// The colours, as 0xBBGGRR values.
    ///@{
    void setBackgroundColor(quint32 color);
    void setSelectedTextColor(quint32 color);
    void setItemColors(quint32 text, quint32 hoverFill, quint32 selectedFill);
    ///@}

    /// The colours set, as QRgb values.
    ///@{
    [[nodiscard]] QRgb backgroundColor() const { return m_background; }
    [[nodiscard]] QRgb selectedTextColor() const { return m_selectedText; }
    [[nodiscard]] QRgb textColor() const { return m_text; }
    [[nodiscard]] QRgb hoverFillColor() const { return m_hoverFill; }
    [[nodiscard]] QRgb selectedFillColor() const { return m_selectedFill; }
    ///@}
    /// The icon drawn for the entries with that id; null when there is none.
    [[nodiscard]] QImage iconFor(int id) const;

    /// The entry under `point` of the viewport: invalid over a separator, a gap or the margins beside the entries.
    QModelIndex indexAt(const QPoint &point) const override;

Q_SIGNALS:
    /// The user chose the entry with that id.
    void entryActivated(int id);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    /// The selected entry's id across a change of the rows.
    void reselect(int id);
    void applyBackground();
    void activate(const QModelIndex &index);
    [[nodiscard]] QModelIndex nextEntry(int from, int step) const;

    QStandardItemModel *m_model;
    KNameSpaceScrollBar *m_scrollBar;
    QHash<int, QImage> m_icons;
    double m_scale = 1.0;
    bool m_created = false;
    QRgb m_background;
    QRgb m_selectedText;
    QRgb m_text;
    QRgb m_hoverFill;
    QRgb m_selectedFill;
};
