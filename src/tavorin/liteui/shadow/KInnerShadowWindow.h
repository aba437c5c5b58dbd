#pragma once

#include <tavorin/Export.h>

#include <QList>
#include <QPointer>
#include <QWidget>

/// A transparent overlay over a host widget that paints, round chosen widgets inside the host, shadow strips on the
/// sides named for each, from the theme class of the overlay (give it one with the property "themeClassName"):
/// the gradients "border-left", "border-top", "border-right" and "border-bottom", the corner gradients
/// "border-topleft" and its kin at the ends of the strips, the hints "nShadowWidth" (10), "leftShrinkVar" and its
/// kin (10: the blend lengths at the ends) and "fMulti" (100: a factor on the alpha, in percent). A side whose
/// gradient the theme lacks is not painted. Clicks pass through it.
class TAVORIN_EXPORT KInnerShadowWindow : public QWidget
{
public:
    /// The sides of a widget on which it casts a strip.
    enum ShadowTrend {
        TrendLeft = 1,
        TrendTop = 2,
        TrendRight = 4,
        TrendBottom = 8,
    };
    Q_DECLARE_FLAGS(ShadowTrends, ShadowTrend)

    /// A widget round which the overlay paints, and its sides.
    struct ShadowItem
    {
        /// Items whose widget is gone are skipped.
        QPointer<QWidget> widget;
        QFlags<ShadowTrend> trends; ///< The sides.
    };

    /// An overlay with no host and no items.
    explicit KInnerShadowWindow(QWidget *parent);

    /// Follows the host's size. The host may be null.
    void setHost(QWidget *host);
    /// Does not repaint.
    void addItem(const ShadowItem &item);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<QWidget> m_host;
    QList<ShadowItem> m_items;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(KInnerShadowWindow::ShadowTrends)
