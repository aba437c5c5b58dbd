#pragma once

#include <tavorin/Export.h>
#include <tavorin/filedialog/controls/DrawControl.h>

#include <QAbstractButton>
#include <QImage>

#include <array>

/// The file dialog's push button, painted from a strip of state images, as plain text, or as an icon and a text on a
/// rounded fill. It is made empty and then created once with one of the create operations, which put it on its parent
/// under its id; until then it has no parent and is not shown. A button whose image does not load is not created.
///
/// The state follows the mouse: pressing inside presses it; releasing inside clicks and hovers; leaving it while
/// pressed cancels the click, even when the mouse comes back before the release. Space clicks, and so do Up and Down
/// when asked. A click emits clicked() and command(id, kClickedCode); every change of state emits stateChanged().
class TAVORIN_EXPORT KDrawButton : public QAbstractButton
{
    Q_OBJECT

public:
    /// The text colours that a create operation sets.
    enum TextColorMode : int {
        BlackText = 0,
        WhiteText = 1,
        KeepTextColors = 2, ///< any other value too
    };
    /// The normal font, or the large one of text buttons.
    enum FontSizeMode : int {
        NormalFontSize = 1,
        LargeFontSize = 2,
    };

    /// A button that is not created yet.
    explicit KDrawButton(QWidget *parent = nullptr);
    ~KDrawButton() override;

    /// Paints frames of the strip at `imagePath` (and of the optional second strip, see setAlternateImage()); their
    /// background colour shows through. The size is one frame's design size when `sizeFromImage`, else the rect's; both
    /// are scaled when setScale() asked for it. False when the button was created before or an image does not load:
    /// then nothing is kept.
    bool createImageButton(const QString &text, const QRect &rect, QWidget *parent, int id, const QString &imagePath,
                           bool sizeFromImage, int frameCount, QRgb background, const QString &secondImagePath = {},
                           bool smallFont = false, int textColorMode = BlackText);
    /// A button of text on a coloured fill: the disabled fill is the normal one; the text has `pressedText` when
    /// pressed, else `normalText`. It shows a pointing hand, and its font is underlined while the mouse is over it.
    bool createTextButton(const QString &text, const QRect &rect, QWidget *parent, int id, int frameCount,
                          QRgb normalBackground, QRgb pressedBackground, QRgb hoverBackground, bool smallFont = false,
                          int fontSizeMode = NormalFontSize, QRgb normalText = qRgb(0, 0, 0),
                          QRgb pressedText = qRgb(0, 0, 0));
    /// As createImageButton(), in the place of another button of a dialog: it takes that button's parent, geometry, id
    /// and text (also its place in a layout), and hides it. Without `sizeFromImage`, the other button's size is kept.
    bool createBrowseButton(QAbstractButton *button, const QString &imagePath, bool sizeFromImage, int frameCount,
                            QRgb background, const QString &secondImagePath = {}, bool smallFont = false,
                            int textColorMode = BlackText);

    /// Before creation: whether sizes and fonts are scaled, and by what. Unscaled fonts are the fixed 13 and 10 pixels.
    void setScale(bool scaled, double scale);
    /// The text colours of the states; note the order: hover before pressed.
    void setTextColors(QRgb normal, QRgb hover, QRgb pressed, QRgb disabled);
    /// Draws an icon and the text on a rounded fill: an icon for each state (an empty or unreadable path leaves that
    /// state with the normal icon), `leftMargin` and `gap` in design pixels.
    void setStateImages(const QString &normal, const QString &hover, const QString &pressed, const QString &disabled,
                        int leftMargin, int gap);
    /// As setStateImages(), with one strip of state icons.
    void setIcon(const QString &stripPath, int leftMargin, int gap);
    /// The text's left inset in design pixels; -1 centres it.
    void setTextLeft(int inset);
    /// Paints the second strip instead of the first; false when there is none.
    bool setAlternateImage(bool alternate);
    /// Held: shows the pressed frame and ignores the mouse.
    void setHeld(bool held);
    /// Up and Down click as Space does.
    void setArrowKeysClick(bool click);
    /// The button's look: normal, hover, pressed or disabled.
    void setState(tavorin::filedialog::ControlState state);
    /// The look now.
    [[nodiscard]] tavorin::filedialog::ControlState state() const { return m_state; }
    /// When the last click was reported, in milliseconds of a monotonic clock.
    [[nodiscard]] qint64 lastClickTime() const { return m_lastClickTime; }
    /// Whether the button has been created on the dialog.
    [[nodiscard]] bool isCreated() const { return m_created; }

    [[nodiscard]] QSize sizeHint() const override;

Q_SIGNALS:
    /// A click, for the dialog's command handler.
    void command(int id, int code);
    /// The look has changed to `state`.
    void stateChanged(int state);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    enum class Style { Image, Text, IconText };

    bool startCreation(const QString &imagePath, const QString &secondImagePath);
    void finishCreation(const QString &text, const QRect &geometry, QWidget *parent, int id, bool smallFont,
                        int fontPoints);
    [[nodiscard]] int effectiveState() const;
    [[nodiscard]] double scale() const { return m_scaled ? m_scale : 1.0; }
    void paintImage(QPainter &painter, int state);
    void paintIconText(QPainter &painter, int state);
    void paintText(QPainter &painter);

    QImage m_image;
    QImage m_secondImage;
    std::array<QImage, tavorin::filedialog::kStateCount> m_stateIcons;
    QImage m_iconStrip;
    std::array<QRgb, tavorin::filedialog::kStateCount> m_textColors{};
    std::array<QRgb, tavorin::filedialog::kStateCount> m_backgrounds{};
    QFont m_font;
    QFont m_hoverFont;
    QRect m_hitRect;
    Style m_style = Style::Image;
    tavorin::filedialog::ControlState m_state = tavorin::filedialog::StateNormal;
    int m_frameCount = tavorin::filedialog::kStateCount;
    int m_textLeft = -1;
    int m_iconMargin = 0;
    int m_iconGap = 0;
    double m_scale = 1.0;
    qint64 m_lastClickTime = 0;
    bool m_created = false;
    bool m_scaled = false;
    bool m_useSecondImage = false;
    bool m_held = false;
    bool m_tracking = false;
    bool m_arrowKeysClick = false;
};
