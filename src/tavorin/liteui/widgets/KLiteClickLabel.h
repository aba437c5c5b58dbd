#pragma once

#include <tavorin/Export.h>

#include <QColor>
#include <QLabel>

/// A label that behaves like a link. The suite's modules link against the spelling of its members.
///
/// Without colours of its own the text has the palette's colour; disabled, it has the skin's "text-disable" of the
/// class "KLiteClickLabel", which follows a change of the skin until the owner sets a disabled colour.
class TAVORIN_EXPORT KLiteClickLabel : public QLabel
{
    Q_OBJECT

public:
    /// How the text is drawn; combine them with "|".
    enum TextFlag { NoUnderline = 0x1, HoverUnderline = 0x2, Underline = 0x4, NormalWeight = 0x8, Bold = 0x10 };
    Q_DECLARE_FLAGS(TextFlags, TextFlag)

    /// An empty label.
    explicit KLiteClickLabel(QWidget *parent = nullptr);

    /// Adds to the flags that are set. NoUnderline takes away both underlines, and NormalWeight takes away Bold.
    void setTextFalg(KLiteClickLabel::TextFlags flags);

    /// Shows at once, unless the label is disabled. An invalid colour gives the text the palette's colour.
    void setNormalColor(const QColor &color);
    /// These show from the next change of state. While one is invalid, its state keeps the colour that the text has.
    void setHoverColor(const QColor &color);
    /// The text's colour while the label is pressed.
    void setActiveColor(const QColor &color);
    /// The text's colour while the label is disabled. The suite's modules rely on the spelling.
    void setDisalbeColor(const QColor &color);

    /// Whether the cursor is a hand, as it is at first.
    void setEnableHoverCursor(bool enable);
    /// Whether the pointer becomes a hand over the label.
    [[nodiscard]] bool isEnableHoverCursor() const;

Q_SIGNALS:
    /// For the release of any button, wherever the mouse is by then.
    void labelClicked();

protected:
    /// Follows hovering and the pointer's shape.
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void showAtRest();
    /// Takes the skin's disabled colour again, unless the owner has chosen one.
    void followSkin();
    /// The invalid colour gives the text back the colour that the label inherits.
    void setTextColor(const QColor &color);
    void setHoverUnderline(bool underline);

    bool m_enableHoverCursor = true;
    TextFlags m_textFlag = {NoUnderline, NormalWeight};
    QColor m_normalColor;
    QColor m_hoverColor;
    QColor m_activeColor;
    QColor m_disableColor;
    bool m_themedDisableColor = true;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(KLiteClickLabel::TextFlags)
