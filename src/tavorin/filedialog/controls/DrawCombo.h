#pragma once

#include <tavorin/Export.h>

#include <QComboBox>
#include <QImage>

namespace tavorin::filedialog {

/// Where the mouse and the list are, for the drop arrow.
enum DropState : int {
    DropNormal = 0,
    DropHover = 1, ///< the mouse is over the drop button
    DropDown = 2, ///< the list is shown
};
/// Where the mouse and the list are, for the frame.
enum FrameState : int {
    FrameNormal = 0,
    FrameHover = 1, ///< the mouse is over the control
    FrameDropped = 2, ///< the list is shown
};

/// What the file dialog's three combo boxes share: a drop arrow from a strip of four frames (normal, hover, dropped and
/// one that is not drawn), one colour scheme, and the states of the arrow and the frame, which follow the mouse and
/// the list. Each box paints itself; the list, the selection and the typing are QComboBox's own.
class TAVORIN_EXPORT DrawCombo : public QComboBox
{
    Q_OBJECT

public:
    /// A box that is not created yet.
    explicit DrawCombo(QWidget *parent = nullptr);
    ~DrawCombo() override;

    /// The arrow strip; false when it does not load, and then no arrow is drawn.
    bool setArrowImage(const QString &path);
    /// The border's colours for the three frame states.
    void setBorderColors(QRgb normal, QRgb hover, QRgb dropped);
    /// The text's colour.
    void setTextColor(QRgb color);

    /// The arrow's state and the frame's.
    ///@{
    [[nodiscard]] DropState dropState() const { return m_dropState; }
    [[nodiscard]] FrameState frameState() const { return m_frameState; }
    ///@}
    /// Whether the box has been created on the dialog.
    [[nodiscard]] bool isCreated() const { return m_created; }

    /// Shows the list and marks both states dropped.
    void showPopup() override;

protected:
    /// The drop button, in the box's coordinates.
    [[nodiscard]] virtual QRect buttonRect() const = 0;
    /// Draws the arrow frame of the drop state in `area`, enlarged by the whole number of times that its frame fits
    /// into the area's width, and centred.
    void drawArrow(QPainter &painter, const QRect &area) const;
    /// The border colour of the frame state; while focused, the hover colour.
    [[nodiscard]] QRgb frameColor(bool focused) const;
    /// The colour of setTextColor().
    [[nodiscard]] QRgb textColor() const { return m_textColor; }
    /// After the list closed: hover states where the mouse is.
    void onCloseUp();
    /// Sets both states and repaints.
    void setStates(DropState drop, FrameState frame);

    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    bool m_created = false; ///< Set by the subclass's creation.
    /// The box shows a value and changes it only through its list: Down opens the list, Enter and Escape go to the
    /// dialog, other keys and the wheel do nothing.
    bool m_listOnly = false;

private:
    QImage m_arrow;
    QRgb m_normalBorder;
    QRgb m_hoverBorder;
    QRgb m_droppedBorder;
    QRgb m_textColor;
    DropState m_dropState = DropNormal;
    FrameState m_frameState = FrameNormal;
};

/// The arrow's size in `area` of a strip of `arrow`'s design size: the frame times the whole number of times that it
/// fits into the area's width, centred. Empty when it does not fit once.
[[nodiscard]] TAVORIN_EXPORT QRect arrowRect(const QRect &area, QSize arrowStrip);

/// The width of a combo box's drop button in design pixels: that of a scroll bar.
inline constexpr int kDropButtonWidth = 17;

/// The index that a preview key leads to from `current` among `count` items: Down the next, Up the previous, other
/// keys the current.
[[nodiscard]] TAVORIN_EXPORT int previewIndex(int current, int count, int key);

} // namespace tavorin::filedialog
