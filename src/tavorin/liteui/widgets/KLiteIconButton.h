#pragma once

#include <tavorin/Export.h>

#include <QAbstractButton>

class QStyleOptionButton;

/// A button with an icon, and text beside or below it, that paints itself with its theme class: the property
/// "themeClassName" if the theme has that class, else its class name. A checked button shows the class's "-selected"
/// items, never "-down"; the icon and the text come in the class's font "text" and its colours "text".
///
/// The setters only store: the owner repaints or lays out when it needs to.
class TAVORIN_EXPORT KLiteIconButton : public QAbstractButton
{
    Q_OBJECT

public:
    /// Any other value stands for IconTop.
    enum IconPosition : qint32 { IconLeft = 0, IconRight = 1, IconTop = 2 };

    /// Without contents margins.
    explicit KLiteIconButton(QWidget *parent = nullptr);

    /// Between the icon and the text.
    void setSpacing(int spacing);
    /// Where the icon lies beside the text.
    ///@{
    void setIconPosition(IconPosition position);
    [[nodiscard]] IconPosition iconPosition() const;
    ///@}
    /// The corners that are round where the theme names none: bits of KDrawHelper::RoundFlag. All four at first.
    void setRoundFlag(int flags);
    /// The rounded corners, as KDrawHelper::RoundFlag bits.
    [[nodiscard]] int roundFlag() const;
    /// Drawn as pressed at all times, unless it is checked.
    void setClickingStyle(bool clickingStyle);
    /// Whether the button shows the pressed look while it is held.
    [[nodiscard]] bool hasClickingStyle() const;

    /// The icon and the text with the spacing between them, within the contents margins.
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    /// Paint the text and the icon into their rectangles.
    ///@{
    virtual void drawText(QPainter *painter, const QStyleOptionButton *option, const QRect &rect);
    virtual void drawIcon(QPainter *painter, const QStyleOptionButton *option, const QRect &rect);
    ///@}
    /// Does nothing for a null option.
    virtual void initStyleOption(QStyleOptionButton *option);
    /// The parts lie in a rectangle of the size hint in the middle of the button. Without text, `textRect` is null.
    virtual void getRect(QRect &iconRect, QRect &textRect, QRect &backgroundRect);
    /// The theme class that the button paints with.
    [[nodiscard]] virtual QString themeClassName() const;

private:
    [[nodiscard]] QFont themedFont() const;

    int m_spacing = 0;
    IconPosition m_iconPosition = IconLeft;
    int m_roundFlag = 15;
    bool m_clickingStyle = false;
};
