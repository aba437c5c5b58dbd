#pragma once

#include <tavorin/Export.h>

#include <QRgb>
#include <QStringList>
#include <QWidget>

/// A row of text segments of which one can be selected, as the recent list's filter by file type. Each segment is 45
/// design pixels wide; the selected one is a rounded pill of the accent colour with white text, the hovered one has
/// text of the accent colour.
///
/// Pressing a segment other than the selected one selects it and, from the event loop, emits command(id, index). Tab
/// reaches the switch, and Left and Right select the segment beside the selected one in the same way.
class TAVORIN_EXPORT KSwitchButton : public QWidget
{
    Q_OBJECT

public:
    /// A button without items.
    explicit KSwitchButton(QWidget *parent = nullptr);
    ~KSwitchButton() override;

    /// Puts the empty switch at `position` on its parent, 21 design pixels high. False when it was created before.
    bool create(int id, QPoint position, QWidget *parent, double scale);
    /// Appends a segment and widens the switch to hold it. False before creation.
    bool addItem(const QString &text);
    /// The colours of the selected segment's pill and of the other segments' text; by default 0xFFEBCC and 0x666666
    /// (0xBBGGRR). The owner gives its own theme's colours.
    void setColors(QRgb accent, QRgb text);
    /// Selects a segment, or none with -1, as the owner's choice: nothing is emitted. False for an index that has no
    /// segment.
    bool setSelectedIndex(int index);

    /// The items that the button switches between.
    [[nodiscard]] const QStringList &items() const { return m_items; }
    /// -1 while none is selected, as at first.
    [[nodiscard]] int selectedIndex() const { return m_selected; }
    /// -1 while the mouse is not over the switch.
    [[nodiscard]] int hoverIndex() const { return m_hover; }
    [[nodiscard]] QSize sizeHint() const override;

Q_SIGNALS:
    /// An item was chosen: the control id and the item's index.
    void command(int id, int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    /// Selects a segment other than the selected one and emits its command; nothing for any other index.
    void choose(int index);
    [[nodiscard]] int indexAt(int x) const;
    [[nodiscard]] int segmentWidth() const;

    QStringList m_items;
    QFont m_font;
    QRgb m_accent;
    QRgb m_textColor;
    double m_scale = 1.0;
    int m_selected = -1;
    int m_hover = -1;
    bool m_created = false;
};
