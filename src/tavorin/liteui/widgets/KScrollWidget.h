#pragma once

#include <tavorin/Export.h>

#include <QPointer>
#include <QWidget>

class KScrollWidgetArrow;
class QBoxLayout;
class QLayout;
class QPropertyAnimation;

/// The viewport of a KScrollWidget, which holds its content.
class TAVORIN_EXPORT KScrollFrame : public QWidget
{
public:
    /// The frame through which the content shows.
    explicit KScrollFrame(QWidget *parent = nullptr);
};

/// Shows a content that is longer than its room, such as a row of tabs, and scrolls it in one direction without
/// scroll bars: by the wheel, and item by item by an arrow at either end, which shows only while there is more to see
/// on its side. Every move is animated. GUI thread only.
///
/// The content's minimum length along the direction is how far it may scroll: its owner sets it, and may announce
/// a change with a signal `minimumSmaller(int)`. The content is resized to the frame's size whenever that changes.
/// The items that the arrows step between are those of the content's layout (see autoDetectDirectionLayout()).
///
/// The offset is where the content lies in the frame along the direction: 0 at the start, negative once scrolled, and
/// never beyond the end. Plain setters only store their value.
class TAVORIN_EXPORT KScrollWidget : public QWidget
{
    Q_OBJECT
    /// What the animation moves. The suite's modules name it as it stands.
    Q_PROPERTY(int m_contentOffset READ contentOffset WRITE setContentOffset)

public:
    /// Any value but Horizontal scrolls vertically.
    enum DirectionType : qint32 { Horizontal = 0, Vertical = 1 };

    /// Makes its own arrows. With `arrowInLayout` the arrows take their own room beside the frame; without, they lie
    /// over the ends of the frame.
    KScrollWidget(DirectionType direction, bool arrowInLayout, QWidget *parent, QWidget *content);
    /// Takes the caller's arrows. Unless both are given, it takes neither and scrolls only by the wheel.
    KScrollWidget(DirectionType direction, bool arrowInLayout, QWidget *parent, KScrollWidgetArrow *prevArrow,
                  KScrollWidgetArrow *nextArrow, QWidget *content);

    /// The content, the frame, the two arrows (null without arrows) and the direction.
    ///@{
    [[nodiscard]] QWidget *contentWidget() const;
    [[nodiscard]] QWidget *frame() const;
    [[nodiscard]] KScrollWidgetArrow *prevArrowWidget() const;
    [[nodiscard]] KScrollWidgetArrow *nextArrowWidget() const;
    [[nodiscard]] DirectionType directionType() const;
    ///@}

    /// The offset now.
    [[nodiscard]] int contentOffset() const;
    /// Moves the content at once, to the nearest offset that is allowed. The arrows do not follow.
    void setContentOffset(int offset);
    /// Animates the move, and settles on the nearest allowed offset; scrollFinished() follows.
    void scrollTo(int offset);
    /// scrollTo() the end.
    void scrollToEnd();
    /// Scrolls until the item of the content's layout that holds `widget` is clear of the arrows.
    void ensureWidgetVisible(const QWidget *widget);

    /// 30 at first. Kept for the suite's modules: the arrows step by items.
    [[nodiscard]] int step() const;
    /// Stores the step.
    void setStep(int step);
    /// Pixels of offset per unit of the wheel's angle, 1.0 at first: one notch moves 120 pixels. A wheel turned
    /// sideways counts as well; of a turn both ways, the larger part.
    [[nodiscard]] double wheelRate() const;
    /// Stores the wheel's rate.
    void setWheelRate(double rate);
    /// While ignored, the wheel only asks the owner with wheelScrollRequest().
    [[nodiscard]] bool isIgnoreWheelEvent() const;
    /// Sets whether the wheel is ignored.
    void ignoreWheelEvent(bool ignore);
    /// Whether the items are those of the first box layout of the direction with two or more widgets, found in the
    /// content's layout and its descendants, rather than those of the content's layout itself.
    [[nodiscard]] bool isAutoDetectDirectionLayout() const;
    /// Sets where the items are found.
    void autoDetectDirectionLayout(bool detect);
    /// While false, the arrows keep their visibility.
    void setEnableUpdateArrowVisible(bool enable);

    /// Whether an arrow showed at the last decision. The suite's modules link against the spelling.
    [[nodiscard]] bool getArrorwVisibleState() const;
    /// Which arrows the offset calls for. The flags hold the arrows' present visibility on entry, on which the
    /// answer depends when the arrows are in the layout. Nothing without arrows.
    void getArrowVisible(int offset, bool &prevVisible, bool &nextVisible) const;

    /// Margins around the frame and inside it, which widen the frame over the margins.
    void setLayoutMargins(const QMargins &margins);
    /// Lays the floating arrows over the ends. The suite's modules link against the spelling.
    void updateArrowGeomtry();

    [[nodiscard]] QSize sizeHint() const override;
    /// The visible arrows along the direction, and the content's minimum across it.
    [[nodiscard]] QSize minimumSizeHint() const override;

Q_SIGNALS:
    /// An arrow was pressed, or repeated its press.
    void scrollRequested(bool next);
    /// The wheel turned; `forward` towards the end.
    void wheelScrollRequest(bool forward);
    /// An arrow has appeared, or none shows any longer.
    void scrollStateChanged(bool arrowsShown);
    /// After the resizes of one turn of the event loop.
    void sizeChanged();
    /// A scrollTo() has settled.
    void scrollFinished();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    /// Called whenever a delayed resize is queued. Does nothing here.
    virtual void _startDelayResizeEvent();

    /// Lays out the frame, the arrows and the content again.
    void updateLayout();
    /// The most negative offset allowed, or 0 or more when there is nothing to scroll.
    [[nodiscard]] int getIdealOffset() const;
    /// The room for the content when the arrows show as they do now.
    [[nodiscard]] int getIdealFrameLength() const;
    /// The nearest allowed offset.
    [[nodiscard]] int fixedOffset(int offset) const;
    /// Shows the arrows that the offset now, or `offset`, calls for.
    ///@{
    void updateArrowDisplay();
    void updateArrowDisplay(int offset);
    ///@}
    /// Queues a resize of the content for the next turn of the event loop.
    void delayResizeEvent();
    /// Resizes the content to the frame's size.
    void syncContentSize();
    /// Null without content or without a layout on it.
    [[nodiscard]] QLayout *getContentLayout() const;

private Q_SLOTS:
    void prevButtonClicked();
    void nextButtonClicked();
    void scrollBack();
    void onContentMinSizeChanged(int);
    void onResizeEvent();
    void onArrowDisplayCheck();

private:
    void init(QWidget *parent, bool arrowInLayout, KScrollWidgetArrow *prevArrow, KScrollWidgetArrow *nextArrow,
              QWidget *content);
    [[nodiscard]] bool isHorizontal() const;
    [[nodiscard]] int lengthOf(const QSize &size) const;
    [[nodiscard]] int nearEdge(const QRect &rect) const;
    [[nodiscard]] int farEdge(const QRect &rect) const;
    void updateArrowVisibleState(int state);
    void animate(int from, int to);
    void scrollStep(bool forward);

    DirectionType m_direction;
    int m_step = 30;
    int m_contentOffset = 0;
    bool m_ignoreWheelEvent = false;
    double m_wheelRate = 1.0;
    /// 1 while an arrow shows, 0 while none does, -1 before the first decision.
    int m_arrowVisibleState = -1;
    bool m_arrowInLayout = false;
    bool m_autoDetectDirectionLayout = false;
    QPropertyAnimation *m_animation = nullptr;
    KScrollFrame *m_frame = nullptr;
    /// Its owner may still delete it.
    QPointer<QWidget> m_content;
    QBoxLayout *m_layout = nullptr;
    KScrollWidgetArrow *m_prevArrow = nullptr;
    KScrollWidgetArrow *m_nextArrow = nullptr;
    bool m_enableUpdateArrowVisible = true;
    bool m_updatingArrowDisplay = false;
    bool m_resizePending = false;
};
