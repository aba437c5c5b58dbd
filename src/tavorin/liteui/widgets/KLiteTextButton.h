#pragma once

#include <tavorin/Export.h>

#include <QAbstractButton>

class QStyleOptionButton;

/// A button with text alone that paints itself with its theme class: the property "themeClassName" if the theme has
/// that class, else its class name. A checked button looks pressed; the text comes in the class's font "text".
///
/// The setters only store: the owner repaints or lays out when it needs to.
class TAVORIN_EXPORT KLiteTextButton : public QAbstractButton
{
    Q_OBJECT

public:
    /// Without contents margins, the text centred.
    explicit KLiteTextButton(QWidget *parent = nullptr);

    /// How the text lies in the button.
    ///@{
    void setTextAlignment(Qt::Alignment alignment);
    [[nodiscard]] Qt::Alignment textAlignment() const;
    ///@}
    /// Keeps text that is aligned left or right this far from that edge, unless the gap would leave no room.
    void setTextGapSpacing(int gap);
    /// The room between the text and the edges.
    [[nodiscard]] int textGapSpacing() const;

    /// The text within the contents margins, at least as high as the icon size; 16 x 16 without text.
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    /// A rectangle lower than a line grows to the line's height, within the button.
    virtual void drawText(QPainter *painter, const QStyleOptionButton *option) const;
    /// Fills the option from the button's state.
    virtual void initStyleOption(QStyleOptionButton *option);
    /// The theme class that the button paints with.
    [[nodiscard]] virtual QString themeClassName() const;

private:
    [[nodiscard]] QFont themedFont() const;

    Qt::Alignment m_textAlignment = Qt::AlignCenter;
    int m_textGapSpacing = 0;
};
