#pragma once

#include <tavorin/Export.h>

#include <QBrush>
#include <QWidget>

/// A line with room around it. The widget fixes its thickness to the line's and the margins' at each resize; the
/// setters only store, so a change shows from the next resize.
///
/// Its theme class is the property "themeClassName" where that is set, else "KSeparatorLine". The class's gradient
/// "separator", else its colour "separator", wins over the line's own brush.
class TAVORIN_EXPORT KSeparatorLine : public QWidget
{
    Q_OBJECT

public:
    /// One pixel thick, scaled, in light grey.
    KSeparatorLine(QWidget *parent, Qt::Orientation orientation);

    /// The line's direction.
    ///@{
    void setOrientation(Qt::Orientation orientation);
    [[nodiscard]] Qt::Orientation getOrientation() const;
    ///@}
    /// Between the widget's edges and the line.
    ///@{
    void setMargin(const QMargins &margin);
    [[nodiscard]] QMargins margin() const;
    ///@}
    /// The line's width.
    ///@{
    void setLineWidth(int width);
    [[nodiscard]] int lineWidth() const;
    ///@}
    /// The line's colour, or a brush for it.
    ///@{
    void setLineColor(const QColor &color);
    void setLineBrush(const QBrush &brush);
    ///@}

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateLineRect();
    [[nodiscard]] QBrush lineBrush() const;

    int m_lineWidth;
    QMargins m_margin;
    QBrush m_lineBrush;
    QRect m_lineRect;
    Qt::Orientation m_orientation;
};
