#pragma once

#include <tavorin/Export.h>

#include <QStyleOption>
#include <QWidget>

/// What KLiteStyle needs to draw a KLiteSperatorWidget as KLiteStyle::CE_KLiteSperatorWidget.
class TAVORIN_EXPORT KLiteStyleOptionSepraratorWidget : public QStyleOption
{
public:
    /// The option's type and version, as qstyleoption_cast() wants them.
    ///@{
    enum StyleOptionType { Type = SO_CustomBase + 5 };
    enum StyleOptionVersion { Version = 1 };
    ///@}

    /// An option at rest.
    explicit KLiteStyleOptionSepraratorWidget(int version = Version);

    QMargins margins; ///< Between the widget's edges and the line.
    Qt::Orientation orientation = Qt::Orientation(0); ///< The line's direction.
};

/// A separator between actions: a line one pixel thick (scaled) across the middle of what the margins leave, in the
/// gradient "background" of its theme class, else light grey. The suite's modules link against the spelling.
///
/// The setters only store: the owner lays out or repaints when it needs to.
class TAVORIN_EXPORT KLiteSperatorWidget : public QWidget
{
    Q_OBJECT

public:
    /// The margins are 3, 2, 3, 2, scaled. A vertical line has a fixed width, a horizontal one a fixed height.
    KLiteSperatorWidget(QWidget *parent, Qt::Orientation orientation);

    /// The line's direction.
    void setOrientation(Qt::Orientation orientation);
    /// Between the widget's edges and the line.
    void setMargins(QMargins margins);
    /// A hint for a line of one pixel instead of two.
    void setThinMode(bool thin);

    /// A square: the line's room and the margins across it.
    QSize sizeHint() const override;

Q_SIGNALS:
    /// When the mouse enters and when it leaves. The drawing does not change.
    void hoverStateChanged();

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    /// Does nothing for a null option.
    void initStyleOption(KLiteStyleOptionSepraratorWidget *option) const;

private:
    void updateSizePolicy();

    QMargins m_margins;
    Qt::Orientation m_orientation;
    bool m_thinMode = false;
};
