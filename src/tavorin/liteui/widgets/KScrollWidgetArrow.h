#pragma once

#include <tavorin/Export.h>

#include <QAbstractButton>
#include <QStyleOptionButton>

/// What KLiteStyle draws a scroll widget's arrow from (the element KLiteStyle::CE_KScrollWidgetArrow).
class TAVORIN_EXPORT KStyleOptionScrollWidgetArrow : public QStyleOptionButton
{
public:
    /// The option's type and version, as qstyleoption_cast() wants them.
    ///@{
    enum StyleOptionType { Type = SO_CustomBase + 4 };
    enum StyleOptionVersion { Version = 1 };
    ///@}

    /// An option at rest.
    explicit KStyleOptionScrollWidgetArrow(int version = Version);

    Qt::ArrowType arrowType = Qt::NoArrow; ///< The arrow's direction.
    /// The corners of the background, as in KDrawHelper::KDrawBackGroundExArgs.
    int roundFlags = 0;
};

/// One of the two arrow buttons of a KScrollWidget. It repeats its click while it is held down, and takes no focus.
/// Its look is that of the theme class "KScrollWidgetArrow" (the themeClassName property does not change it): the
/// background of the state, and the style's arrow icon in the middle.
class TAVORIN_EXPORT KScrollWidgetArrow : public QAbstractButton
{
    Q_OBJECT

public:
    /// The arrow's size unless set.
    static constexpr int DefaultArrowSize = 15;

    /// Up and Down arrows are as wide as they are given and DefaultArrowSize high; the others the other way round.
    KScrollWidgetArrow(QWidget *parent, Qt::ArrowType type);

    /// The thickness along the scroll direction, in device pixels: it is not scaled.
    void setArrowSize(int size);
    /// The arrow's size.
    [[nodiscard]] int arrowSize() const;
    /// Only stores the corners.
    void setRoundFlags(int flags);
    /// A transparent arrow keeps its place and paints nothing.
    void setTransparentMode(bool transparent);
    /// Does nothing: an arrow has no margins.
    void setLayoutMargins(const QMargins &margins);

protected:
    /// The arrow's direction.
    [[nodiscard]] Qt::ArrowType arrowType() const;
    void paintEvent(QPaintEvent *event) override;
    /// A hidden arrow is not held down, so that its repeat stops.
    void hideEvent(QHideEvent *event) override;

private:
    Qt::ArrowType m_arrowType;
    int m_arrowSize = DefaultArrowSize;
    int m_roundFlags = 0;
    bool m_transparentMode = false;
};

/// Draws one arrow for KLiteStyle.
class TAVORIN_EXPORT KScrollWidgetArrowDrawer
{
public:
    KScrollWidgetArrowDrawer() = default;
    /// A drawer holds no state.
    ///@{
    KScrollWidgetArrowDrawer(const KScrollWidgetArrowDrawer &) = default;
    KScrollWidgetArrowDrawer &operator=(const KScrollWidgetArrowDrawer &) = default;
    ///@}
    virtual ~KScrollWidgetArrowDrawer() = default;

    /// Paints the arrow of `option`.
    virtual void draw(const KStyleOptionScrollWidgetArrow *option, QPainter *painter, const QWidget *widget);
};
