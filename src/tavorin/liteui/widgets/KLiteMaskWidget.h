#pragma once

#include <tavorin/Export.h>

#include <QPointer>
#include <QWidget>

/// A translucent black layer over its parent. While shown it follows the parent's size and hides with it; it starts
/// hidden. Without a parent it is a frameless window of its own, which showMask() and hideMask() only show and hide.
///
/// The setters only store: the margins apply from the parent's next resize, the alpha from the next paint.
class TAVORIN_EXPORT KLiteMaskWidget : public QWidget
{
    Q_OBJECT

public:
    /// The mask's opacity unless set, out of 255.
    static constexpr int kDefaultAlpha = 120;

    /// A hidden mask over `parent`.
    explicit KLiteMaskWidget(QWidget *parent = nullptr, int maskAlpha = kDefaultAlpha);
    ~KLiteMaskWidget() override;

    /// Shows it above its siblings, where it was last placed.
    void showMask();
    /// Hides the mask.
    void hideMask();
    /// Moves the edges of the parent's rectangle as QRect::adjusted() does: an inset needs negative right and bottom.
    void setMargin(const QMargins &margin);
    /// The mask's opacity, out of 255.
    ///@{
    void setMaskAlpha(int alpha);
    [[nodiscard]] int getMaskAlpha() const;
    ///@}

Q_SIGNALS:
    /// The mask was clicked.
    void clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void updateMaskArea(const QRect &rect);

    int m_maskAlpha;
    QMargins m_margin;
    bool m_filterInstalled = false;
    QPointer<QWidget> m_target;
};
