#pragma once

#include <tavorin/Export.h>

#include <QImage>
#include <QPointer>
#include <QWidget>

class QLineEdit;
class QTimer;

/// A banner among the file dialog's custom controls: a wide strip with a background of the state, an icon, a line of
/// text that can be edited in place, and a close button. Its top continues the dialog's backdrop, and when it is
/// removed it fades out before the dialog deletes it. The dialog sets it up and handles its mouse and its editing;
/// the banner paints, takes the edited text and fades.
class TAVORIN_EXPORT KGradientCtrl : public QWidget
{
    Q_OBJECT

public:
    /// The banner's states, also the frames of its background and icon strips.
    enum State : int {
        Normal = 0,
        Hover = 1,
        Pressed = 2,
    };

    /// A bar without text.
    explicit KGradientCtrl(QWidget *parent = nullptr);
    ~KGradientCtrl() override;

    /// The strips: background and icon of `frameCount` frames (normal, hover, pressed), the close button of two
    /// (normal, hover). False when one does not load; then nothing is kept.
    bool setImages(const QString &background, const QString &close, const QString &icon, int frameCount);
    /// The dialog's gradient, whose rows the banner continues when it lies within it; anchored at the parent's top.
    void setBackdrop(const QImage &backdrop) { m_backdrop = backdrop; }
    /// Whether design lengths and image sizes are multiplied by the scale.
    void setScale(bool scaled, double scale);
    /// The colours and the font; they take effect at the next paint.
    ///@{
    void setBackgroundColor(QRgb color) { m_backgroundColor = color; }
    void setTextColor(QRgb color) { m_textColor = color; }
    void setTextFont(const QFont &font) { m_font = font; }
    ///@}
    /// The bar's text.
    void setText(const QString &text);
    /// The text of setText().
    [[nodiscard]] QString text() const { return m_text; }
    /// The bar's state, which chooses its picture.
    void setState(State state);
    /// Held: painted pressed whatever the state.
    void setHeld(bool held);
    /// Whether the pointer is over the close mark.
    void setCloseHover(bool hover);
    /// Shows the close button hovered whatever the pointer does.
    void setCloseShown(bool shown);
    /// Where the close button is, in the banner's coordinates.
    [[nodiscard]] QRect closeButtonRect() const;
    /// The in-place editor, hidden until the dialog shows it.
    [[nodiscard]] QLineEdit *editor() const { return m_editor; }

    /// Paints the banner now. False while it has no window to paint on.
    bool redraw();
    /// Ends the in-place edit when the editor is shown and `focusTaker` is another widget: an empty text only hides
    /// the editor; another text becomes the banner's text and tool tip, and customControlsChanged() tells the dialog.
    /// True when it did either.
    bool commitEdit(QWidget *focusTaker);
    /// Hides the banner and fades its picture out where it was.
    void hide();

Q_SIGNALS:
    /// The text changed: the dialog saves its custom controls.
    void customControlsChanged();
    /// The fade has ended and the banner's editor is gone: the dialog deletes the banner and lays out again.
    void fadedOut(KGradientCtrl *banner);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    class FadeWindow;

    /// The picture of the banner; the fading one has its text in half-transparent white.
    void paint(QPainter &painter, bool fading) const;
    [[nodiscard]] int effectiveState() const;
    [[nodiscard]] double scale() const { return m_scaled ? m_scale : 1.0; }
    [[nodiscard]] int scaled(double length) const;
    bool fadeOut();

    QImage m_backgroundStrip;
    QImage m_closeStrip;
    QImage m_iconStrip;
    QImage m_backdrop;
    QRgb m_backgroundColor = qRgb(255, 255, 255);
    State m_state = Normal;
    bool m_held = false;
    QFont m_font;
    QRgb m_textColor = qRgb(0, 0, 0);
    int m_frameCount = 3;
    bool m_scaled = false;
    QLineEdit *m_editor = nullptr;
    bool m_closeHover = false;
    QString m_text;
    bool m_closeShown = false;
    double m_scale = 1.0;
    QPointer<FadeWindow> m_fade;
};
