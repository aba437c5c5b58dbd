#pragma once

#include <tavorin/Export.h>
#include <tavorin/filedialog/controls/DrawControl.h>

#include <QAbstractButton>

/// A check box of the file dialog, painted from two strips of state images (unchecked and checked: normal, pressed,
/// hover, disabled) with its text on the right. It is created once, hidden: its owner shows it.
///
/// A press and a release inside toggle it and emit command(id, kClickedCode), and so does Space: the dialog's command
/// handler reads the new state. A release outside toggles nothing.
class TAVORIN_EXPORT KDrawCheckBox : public QAbstractButton
{
    Q_OBJECT

public:
    /// A box that is not created yet.
    explicit KDrawCheckBox(QWidget *parent = nullptr);
    ~KDrawCheckBox() override;

    /// Puts the check box at `position` on its parent, as wide as its strip's frame and its text. `textColorMode` is
    /// that of KDrawButton. False when it was created before or a strip does not load: then nothing is kept.
    bool create(const QString &text, QPoint position, QWidget *parent, int id, const QString &uncheckedPath,
                const QString &checkedPath, int frameCount, QRgb background, bool smallFont = false,
                int textColorMode = 0);
    /// Before creation: the scale of sizes and the font.
    void setScale(double scale) { m_scale = scale; }
    /// The width of a text in the check box's font; of its wider line when it has two.
    [[nodiscard]] int textWidth(const QString &text) const;
    /// Normal, pressed or hover.
    [[nodiscard]] tavorin::filedialog::ControlState visualState() const { return m_state; }
    /// Whether the box has been created on the dialog.
    [[nodiscard]] bool isCreated() const { return m_created; }
    [[nodiscard]] QSize sizeHint() const override;

Q_SIGNALS:
    /// The box was clicked: its control id and the notification code.
    void command(int id, int code);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    void setVisualState(tavorin::filedialog::ControlState state);
    [[nodiscard]] int frameWidth() const;

    QImage m_unchecked;
    QImage m_checked;
    QFont m_font;
    QRect m_hitRect;
    QRgb m_textColor = qRgb(0, 0, 0);
    QRgb m_background = qRgb(255, 255, 255);
    tavorin::filedialog::ControlState m_state = tavorin::filedialog::StateNormal;
    int m_frameCount = tavorin::filedialog::kStateCount;
    double m_scale = 1.0;
    bool m_created = false;
};
