#pragma once

#include <tavorin/Export.h>

#include <QImage>
#include <QMenu>

#include <map>
#include <memory>

class QProxyStyle;

/// The file dialog's popup menu, drawn from two images: "resource/filedialog/menusel.png" marks a checked item and
/// "resource/filedialog/menuhover.png" the item under the mouse. Its items are 132 design pixels wide and as high as
/// the selection image plus four pixels; the menu has no frame of its own.
///
/// A checkable menu (the view modes) shows a light column for the marks and left-aligned texts; a plain one shows grey
/// rows with centred texts and a line between them. Mnemonics ("&") work from the keyboard and are never drawn.
///
/// It is built, shown once and destroyed by its user: setCheckable(), addItem() for each entry, popup().
class TAVORIN_EXPORT KDrawMenu : public QMenu
{
    Q_OBJECT

public:
    /// An empty menu.
    explicit KDrawMenu(QWidget *parent = nullptr);
    ~KDrawMenu() override;

    /// Whether the entries can be checked; a checked one stays so.
    void setCheckable(bool checkable);
    /// Appends an item. Ids order the items for the border (see popup()); a second item with the same id replaces the
    /// text of the first.
    void addItem(quint32 id, const QString &text, bool checked);

    using QMenu::popup;
    /// Shows the menu at `position` (global) and waits until it closes. A chosen item emits command(id) and is
    /// answered; 0 means that nothing was chosen. With `border`, the items together show a one-pixel frame. The font is
    /// the small one ("Default Font", 11 points) or the normal one ("Microsoft Yahei", 13 points), scaled by `scale` as
    /// are the item sizes.
    quint32 popup(const QPoint &position, QWidget *owner, bool border, bool smallFont, double scale);

    /// The item size in pixels at the current scale.
    [[nodiscard]] QSize itemSize() const;
    /// The widget that the last popup() was given.
    [[nodiscard]] QWidget *owner() const { return m_owner; }

Q_SIGNALS:
    /// The chosen item, for the owner's command handler.
    void command(int id);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void drawItem(QPainter &painter, const QAction *action, const QRect &rect) const;

    std::unique_ptr<QProxyStyle> m_style;
    QImage m_selection;
    QImage m_hover;
    std::map<quint32, QAction *> m_items;
    QWidget *m_owner = nullptr;
    double m_scale = 1.0;
    bool m_checkable = false;
    bool m_border = false;
};
