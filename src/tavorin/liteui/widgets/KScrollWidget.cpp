/*
 * Scrolls one content widget inside a clipping frame by moving it to an offset that is 0 at the
 * start and negative further on. Arrow presses, wheel turns and ensureWidgetVisible() lead to
 * scrollTo(), which chooses the arrows for the target and animates the offset; scrollBack()
 * settles the result. Resizes are gathered into one delayed onResizeEvent(), which fits the
 * content to the frame and checks the arrows again. Arrows in the layout take length from the
 * frame while floating ones cover it, so showing or hiding an arrow can itself cause a resize.
 */
#include "KScrollWidget.h"

#include <tavorin/liteui/widgets/KScrollWidgetArrow.h>

#include <QBoxLayout>
#include <QPropertyAnimation>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QTimer>
#include <QWheelEvent>
#include <private/qwidget_p.h>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kScrollDurationMs = 250;

// Asks whether the widget was hidden itself, not whether it is on screen: an arrow can count as
// shown while the window is still closed.
bool isShown(const QWidget *widget)
{
    return !widget->isHidden();
}

/// The turn of the wheel along its main axis, positive towards the start. A sideways wheel or swipe scrolls as well: a
/// row of tabs is often scrolled so.
int wheelTurn(const QWheelEvent &event)
{
    // The larger part wins and a tie goes to the vertical one: (30, -120) gives -120, (-120, 30)
    // gives -120 as well.
    const QPoint angle = event.angleDelta();
    return std::abs(angle.x()) > std::abs(angle.y()) ? angle.x() : angle.y();
}

void setLayoutItemMargins(QWidget *widget, const QMargins &margins)
{
    // Negative item margins let the layout give the widget its margins as room of its own.
    QWidgetPrivate::get(widget)->setLayoutItemMargins(-margins.left(), -margins.top(), -margins.right(),
                                                      -margins.bottom());
}

} // namespace

KScrollFrame::KScrollFrame(QWidget *parent)
    : QWidget(parent)
{
}

KScrollWidget::KScrollWidget(DirectionType direction, bool arrowInLayout, QWidget *parent, QWidget *content)
    : QWidget(parent)
    , m_direction(direction)
{
    const bool horizontal = direction == Horizontal;
    init(parent, arrowInLayout, new KScrollWidgetArrow(this, horizontal ? Qt::LeftArrow : Qt::UpArrow),
         new KScrollWidgetArrow(this, horizontal ? Qt::RightArrow : Qt::DownArrow), content);
}

KScrollWidget::KScrollWidget(DirectionType direction, bool arrowInLayout, QWidget *parent,
                             KScrollWidgetArrow *prevArrow, KScrollWidgetArrow *nextArrow, QWidget *content)
    : QWidget(parent)
    , m_direction(direction)
{
    init(parent, arrowInLayout, prevArrow, nextArrow, content);
}

void KScrollWidget::init(QWidget *, bool arrowInLayout, KScrollWidgetArrow *prevArrow, KScrollWidgetArrow *nextArrow,
                         QWidget *content)
{
    // Without both arrows, only the wheel scrolls.
    if (prevArrow && nextArrow) {
        // Both arrows are taken or neither, so a test of one stands for both. setParent() makes
        // this widget their owner.
        m_prevArrow = prevArrow;
        m_nextArrow = nextArrow;
        m_prevArrow->setParent(this);
        m_nextArrow->setParent(this);
    }
    const bool hasArrows = m_prevArrow != nullptr;
    m_content = content;
    m_arrowInLayout = arrowInLayout;

    QSizePolicy policy = sizePolicy();
    if (isHorizontal())
        policy.setHorizontalPolicy(QSizePolicy::Preferred);
    else
        policy.setVerticalPolicy(QSizePolicy::Preferred);
    setSizePolicy(policy);

    if (hasArrows) {
        // Qt shows children together with their parent unless they were hidden explicitly. The
        // arrows wait for updateArrowDisplay() to show them.
        m_prevArrow->hide();
        m_nextArrow->hide();
    }

    m_frame = new KScrollFrame;
    if (isHorizontal())
        m_frame->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    else
        m_frame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    if (m_content) {
        // As a child of the frame the content is clipped to it, which is what hides the part
        // scrolled away.
        m_content->setParent(m_frame);
        resize(m_content->size());
        m_frame->resize(m_content->size());
        // The signal is the content's own, so it can only be found by name.
        if (m_content->metaObject()->indexOfSignal("minimumSmaller(int)") >= 0)
            connect(m_content, SIGNAL(minimumSmaller(int)), this, SLOT(onContentMinSizeChanged(int)));
    }
    // The arrows repeat their press while they are held.
    if (hasArrows) {
        connect(m_prevArrow, &QAbstractButton::pressed, this, &KScrollWidget::prevButtonClicked);
        connect(m_nextArrow, &QAbstractButton::pressed, this, &KScrollWidget::nextButtonClicked);
    }

    if (isHorizontal())
        m_layout = new QHBoxLayout(this);
    else
        m_layout = new QVBoxLayout(this);
    if (m_arrowInLayout && hasArrows) {
        m_layout->addWidget(m_prevArrow);
        m_layout->addWidget(m_frame);
        m_layout->addWidget(m_nextArrow);
    } else {
        m_layout->addWidget(m_frame);
    }
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    // Floating arrows stay on top of it.
    m_frame->lower();

    if (m_content)
        m_content->installEventFilter(this);
    m_frame->installEventFilter(this);

    // The animation finds the property by this string, so renaming the property means changing it
    // here too.
    m_animation = new QPropertyAnimation(this, "m_contentOffset", this);
    m_animation->setDuration(kScrollDurationMs);
    updateArrowGeomtry();
}

QWidget *KScrollWidget::contentWidget() const
{
    return m_content;
}

QWidget *KScrollWidget::frame() const
{
    return m_frame;
}

KScrollWidgetArrow *KScrollWidget::prevArrowWidget() const
{
    return m_prevArrow;
}

KScrollWidgetArrow *KScrollWidget::nextArrowWidget() const
{
    return m_nextArrow;
}

KScrollWidget::DirectionType KScrollWidget::directionType() const
{
    return m_direction;
}

int KScrollWidget::contentOffset() const
{
    return m_contentOffset;
}

int KScrollWidget::step() const
{
    return m_step;
}

void KScrollWidget::setStep(int step)
{
    m_step = step;
}

double KScrollWidget::wheelRate() const
{
    return m_wheelRate;
}

void KScrollWidget::setWheelRate(double rate)
{
    m_wheelRate = rate;
}

bool KScrollWidget::isIgnoreWheelEvent() const
{
    return m_ignoreWheelEvent;
}

void KScrollWidget::ignoreWheelEvent(bool ignore)
{
    m_ignoreWheelEvent = ignore;
}

bool KScrollWidget::isAutoDetectDirectionLayout() const
{
    return m_autoDetectDirectionLayout;
}

void KScrollWidget::autoDetectDirectionLayout(bool detect)
{
    m_autoDetectDirectionLayout = detect;
}

// While this is off, updateArrowDisplay() leaves the arrows as they are; scrolling goes on.
void KScrollWidget::setEnableUpdateArrowVisible(bool enable)
{
    m_enableUpdateArrowVisible = enable;
}

bool KScrollWidget::getArrorwVisibleState() const
{
    return m_arrowVisibleState == 1;
}

bool KScrollWidget::isHorizontal() const
{
    return m_direction == Horizontal;
}

int KScrollWidget::lengthOf(const QSize &size) const
{
    return isHorizontal() ? size.width() : size.height();
}

int KScrollWidget::nearEdge(const QRect &rect) const
{
    return isHorizontal() ? rect.left() : rect.top();
}

// QRect's right and bottom are the last pixel inside: an item 50 long at 0 has its far edge at 49.
// Targets computed from it therefore take off one more.
int KScrollWidget::farEdge(const QRect &rect) const
{
    return isHorizontal() ? rect.right() : rect.bottom();
}

// With arrows in the layout, the length is worked out from this widget and the shown arrows,
// because the frame itself follows only when the layout runs. A widget 300 long with two arrows of
// 20 gives 260. Floating arrows take nothing from the frame, so its own size serves.
int KScrollWidget::getIdealFrameLength() const
{
    if (!m_prevArrow || !m_nextArrow || !m_frame)
        return 0;
    if (!m_arrowInLayout)
        return lengthOf(m_frame->size());
    int length = lengthOf(size());
    if (isShown(m_prevArrow))
        length -= m_prevArrow->arrowSize();
    if (isShown(m_nextArrow))
        length -= m_nextArrow->arrowSize();
    return length;
}

// The offset at which the content's end meets the frame's end, or the spare room, 0 or more, if
// the content fits. A frame of 260 gives 60 for a content of 200. A longer content counts with its
// minimum size, down to which syncContentSize() may shrink it: 400 long with a minimum of 300
// gives -40, not -140.
int KScrollWidget::getIdealOffset() const
{
    if (!m_content)
        return 0;
    const int frameLength = getIdealFrameLength();
    const int room = frameLength - lengthOf(m_content->size());
    if (room >= 0)
        return room;
    const int leastRoom = frameLength - lengthOf(m_content->minimumSize());
    return std::min(leastRoom, 0);
}

// The cap at 0 comes last, so that content with room to spare stays at the start. With an ideal
// offset of -140, -200 becomes -140 and 15 becomes 0; with one of 60, everything becomes 0.
int KScrollWidget::fixedOffset(int offset) const
{
    return std::min(std::max(offset, getIdealOffset()), 0);
}

// Clamps against the sizes of the moment each time, so a scroll aimed beyond an end stops at that
// end.
void KScrollWidget::setContentOffset(int offset)
{
    m_contentOffset = fixedOffset(offset);
    if (m_content)
        m_content->move(isHorizontal() ? QPoint(m_contentOffset, 0) : QPoint(0, m_contentOffset));
}

// The flags are read as well as written: for arrows in the layout they tell on entry which ones to
// count as shown. Without arrows they stay untouched.
void KScrollWidget::getArrowVisible(int offset, bool &prevVisible, bool &nextVisible) const
{
    if (!m_prevArrow || !m_nextArrow)
        return;
    const int ideal = getIdealOffset();
    if (!m_arrowInLayout) {
        nextVisible = ideal < offset;
        prevVisible = offset < 0;
        return;
    }
    const int prevSize = m_prevArrow->arrowSize();
    const int shownPrev = prevVisible ? prevSize : 0;
    const int shownNext = nextVisible ? m_nextArrow->arrowSize() : 0;
    // The ideal offset already lacks the length of the shown arrows; adding it back gives the end
    // as if they were gone. For a widget of 300, a content of 400 and two shown arrows of 20, that
    // is 20 + 20 - 140 = -100, so the next arrow stays while the offset is above -100.
    nextVisible = shownPrev + shownNext + ideal < offset;
    // A shown arrow covers the start by its own size, so it goes before the offset reaches 0.
    prevVisible = prevVisible ? offset < -prevSize : offset < 0;
}

void KScrollWidget::updateArrowDisplay()
{
    updateArrowDisplay(m_contentOffset);
}

// Chooses the arrows for the given offset, which need not be the current one: scrollTo() passes
// its target before the content has moved.
void KScrollWidget::updateArrowDisplay(int offset)
{
    if (!m_prevArrow || !m_nextArrow || width() == 0 || !m_enableUpdateArrowVisible || m_updatingArrowDisplay)
        return;
    // Showing an arrow or the signal sent below may lead back here. The nested call returns at
    // once, and the flag is reset however this one ends.
    const QScopedValueRollback guard(m_updatingArrowDisplay, true);

    bool prevVisible = isShown(m_prevArrow);
    bool nextVisible = isShown(m_nextArrow);
    getArrowVisible(offset, prevVisible, nextVisible);
    m_prevArrow->setVisible(prevVisible);
    m_nextArrow->setVisible(nextVisible);

    if (m_frame && (m_direction == Horizontal || m_direction == Vertical)) {
        const bool noRoom = lengthOf(m_frame->size()) <= 0;
        m_prevArrow->setTransparentMode(prevVisible && noRoom);
        m_nextArrow->setTransparentMode(nextVisible && noRoom);
    }
    updateArrowVisibleState(prevVisible || nextVisible ? 1 : 0);
}

// Acts only when the state changes between no arrow and at least one; going from one arrow to two
// sends nothing. The content is fitted first, so receivers of the signal find it at its new size.
void KScrollWidget::updateArrowVisibleState(int state)
{
    if (state == m_arrowVisibleState)
        return;
    m_arrowVisibleState = state;
    syncContentSize();
    Q_EMIT scrollStateChanged(m_arrowVisibleState == 1);
}

// Floating arrows are in no layout and must be placed by hand whenever the size changes. In a
// widget 300 wide, a next arrow of 20 starts at 280.
void KScrollWidget::updateArrowGeomtry()
{
    if (m_arrowInLayout || !m_prevArrow || !m_nextArrow)
        return;
    const int prevSize = m_prevArrow->arrowSize();
    const int nextSize = m_nextArrow->arrowSize();
    if (isHorizontal()) {
        m_prevArrow->setGeometry(0, 0, prevSize, height());
        m_nextArrow->setGeometry(width() - nextSize, 0, nextSize, height());
    } else {
        m_prevArrow->setGeometry(0, 0, width(), prevSize);
        m_nextArrow->setGeometry(0, height() - nextSize, width(), nextSize);
    }
}

void KScrollWidget::animate(int from, int to)
{
    m_animation->stop();
    // Without this, every scroll would add another connection and scrollBack() would run several
    // times at the end of one. The caller starts the animation itself.
    disconnect(m_animation, nullptr, this, nullptr);
    m_animation->setStartValue(from);
    m_animation->setEndValue(to);
    connect(m_animation, &QAbstractAnimation::finished, this, &KScrollWidget::scrollBack);
}

void KScrollWidget::scrollTo(int offset)
{
    if (!m_animation)
        return;
    // Not clamped here: every value of the animation is, on its way in.
    animate(m_contentOffset, offset);
    // Done before the start, so that the arrows already suit the target while the content moves;
    // once the animation runs, onArrowDisplayCheck() leaves them alone.
    updateArrowDisplay(offset);
    updateArrowGeomtry();
    m_animation->start();
}

void KScrollWidget::scrollBack()
{
    // The two differ if the range shrank during the scroll: content at -140 with an end now at
    // -120 settles at -120. A further animation then ends here again, and scrollFinished() is sent
    // once the offset lies within the range.
    const int settled = fixedOffset(m_contentOffset);
    updateArrowDisplay(settled);
    if (settled == m_contentOffset) {
        Q_EMIT scrollFinished();
        return;
    }
    animate(m_contentOffset, settled);
    m_animation->start();
    setContentOffset(settled);
}

void KScrollWidget::scrollToEnd()
{
    scrollTo(getIdealOffset());
}

void KScrollWidget::prevButtonClicked()
{
    // The step starts before the owner hears of it, and the owner hears of the press even if there
    // was nothing left to scroll to. True means towards the end.
    scrollStep(false);
    Q_EMIT scrollRequested(false);
}

void KScrollWidget::nextButtonClicked()
{
    scrollStep(true);
    Q_EMIT scrollRequested(true);
}

void KScrollWidget::scrollStep(bool forward)
{
    const QLayout *layout = getContentLayout();
    if (!m_prevArrow || !m_nextArrow || !layout)
        return;
    const int prevSize = m_prevArrow->arrowSize();
    const int nextSize = m_nextArrow->arrowSize();
    // A held arrow steps again before the last step has arrived. Stepping on from where the content is on its way
    // would aim a pixel or two further each time, and the restarted animation would never cover them.
    const bool running = m_animation && m_animation->state() == QAbstractAnimation::Running;
    const int offset = running ? fixedOffset(m_animation->endValue().toInt()) : m_contentOffset;
    const int count = layout->count();
    // Spacers, nested layouts and hidden widgets are no stops. isVisibleTo() judges as if the
    // content were shown, so it does not depend on the window.
    const auto takesPart = [&](int index) {
        QLayoutItem *item = layout->itemAt(index);
        return item && item->widget() && item->widget()->isVisibleTo(m_content);
    };

    const bool prevWasHidden = !isShown(m_prevArrow);
    bool prevVisible = false;
    bool nextVisible = false;
    if (forward) {
        const int visible = lengthOf(size()) - nextSize - (m_arrowInLayout ? prevSize : 0);
        const int limit = std::abs(offset) + visible;
        for (int i = 0; i < count; ++i) {
            if (!takesPart(i))
                continue;
            const int far = farEdge(layout->itemAt(i)->geometry());
            if (far <= limit)
                continue;
            // Puts the item's last pixel at the end of the visible length. Take a widget of 300,
            // arrows of 20 in the layout and five items of 100 that cannot shrink, at offset 0:
            // the third item's far edge, 299, passes the limit of 260, so the target is 260 - 299
            // - 1 = -40. The previous arrow newly appears and makes it -60.
            int target = visible - far - 1;
            getArrowVisible(target, prevVisible, nextVisible);
            if (!nextVisible)
                target -= nextSize;
            if (prevWasHidden && prevVisible)
                target -= prevSize;
            scrollTo(target);
            return;
        }
        return;
    }

    // Looks for the last item that starts at or before the limit. At offset -140 with arrows of 20
    // the limit is 160 - 40 = 120, so of items starting at 0, 100 and 200 the second is chosen;
    // with arrows in the layout the target is -100.
    const int limit = std::max(std::abs(offset - prevSize) - (prevSize + nextSize), 0);
    for (int i = count - 1; i >= 0; --i) {
        if (!takesPart(i))
            continue;
        const int near = nearEdge(layout->itemAt(i)->geometry());
        if (near > limit)
            continue;
        int target = (m_arrowInLayout ? 0 : prevSize) - near;
        getArrowVisible(target, prevVisible, nextVisible);
        // A target that needs no previous arrow is as good as the start, so it goes all the way
        // there.
        if (!prevVisible)
            target = 0;
        scrollTo(target);
        return;
    }
}

QLayout *KScrollWidget::getContentLayout() const
{
    if (!m_content || !m_content->layout())
        return nullptr;
    QLayout *layout = m_content->layout();
    if (!m_autoDetectDirectionLayout)
        return layout;

    const auto isOfDirection = [this](const QLayout *candidate) {
        return isHorizontal() ? qobject_cast<const QHBoxLayout *>(candidate) != nullptr
                              : qobject_cast<const QVBoxLayout *>(candidate) != nullptr;
    };
    const auto qualifies = [&](const QLayout *candidate) {
        if (!isOfDirection(candidate))
            return false;
        // Only widgets directly in the candidate count. A layout with a single widget, such as a
        // wrapper around the real row, is passed over.
        int widgets = 0;
        for (int i = 0; i < candidate->count(); ++i) {
            if (candidate->itemAt(i)->widget())
                ++widgets;
        }
        return widgets > 1;
    };
    // Each round searches below the last candidate, so the search goes deeper until a layout
    // qualifies or none is left. The result is then null, which the callers check for.
    while (layout && !qualifies(layout)) {
        if (isHorizontal())
            layout = layout->findChild<QHBoxLayout *>(QString());
        else
            layout = layout->findChild<QVBoxLayout *>(QString());
    }
    return layout;
}

void KScrollWidget::wheelEvent(QWheelEvent *event)
{
    const int delta = wheelTurn(*event);
    if (delta == 0) {
        // No turn at all: it must neither ask the owner nor stop a scroll that is under way.
        QWidget::wheelEvent(event);
        return;
    }
    // The owner is told the direction and the content stays where it is.
    if (m_ignoreWheelEvent) {
        Q_EMIT wheelScrollRequest(delta < 0);
        QWidget::wheelEvent(event);
        return;
    }
    // At an end, a turn further the same way neither restarts the animation nor sends the request.
    const bool atStart = delta > 0 && m_contentOffset >= 0;
    const bool atEnd = delta < 0 && m_contentOffset <= getIdealOffset();
    if (!atStart && !atEnd) {
        // A turn of -120 at a rate of 0.5 from offset -40 aims at -60 - 40 = -100.
        scrollTo(static_cast<int>(delta * m_wheelRate + m_contentOffset));
        Q_EMIT wheelScrollRequest(delta < 0);
    }
    // The event stays unaccepted, so that the parent sees it too.
    QWidget::wheelEvent(event);
}

void KScrollWidget::ensureWidgetVisible(const QWidget *widget)
{
    const QLayout *layout = getContentLayout();
    if (!widget || !m_frame || !m_prevArrow || !m_nextArrow || !layout)
        return;
    QRect geometry;
    for (int i = 0; i < layout->count() && geometry.isNull(); ++i) {
        if (layout->itemAt(i)->widget() == widget)
            geometry = layout->itemAt(i)->geometry();
    }
    if (geometry.isNull())
        return;

    // Only floating arrows hide part of the content; those in the layout have already shortened
    // the frame.
    const int prevCover = isShown(m_prevArrow) && !m_arrowInLayout ? m_prevArrow->arrowSize() : 0;
    const int nextCover = isShown(m_nextArrow) && !m_arrowInLayout ? m_nextArrow->arrowSize() : 0;
    // In a frame of 260 without cover, an item from 200 to 299 at offset 0 gets 260 - 1 - 299 =
    // -40. The end is checked last, so an item that sticks out on both sides is aligned by its
    // end.
    const auto targetIn = [&](int frameLength) {
        int target = m_contentOffset;
        if (nearEdge(geometry) + m_contentOffset - prevCover < 0)
            target = prevCover - nearEdge(geometry);
        if (farEdge(geometry) + m_contentOffset > frameLength - nextCover)
            target = frameLength - nextCover - 1 - farEdge(geometry);
        return target;
    };

    const int first = fixedOffset(targetIn(lengthOf(m_frame->size())));
    if (first == m_contentOffset)
        return;
    // Arrows that come or go change the frame's length.
    updateArrowDisplay(first);
    updateArrowGeomtry();
    const int target = fixedOffset(targetIn(lengthOf(m_frame->size())));
    if (target != m_contentOffset)
        scrollTo(target);
}

void KScrollWidget::setLayoutMargins(const QMargins &margins)
{
    if (!m_frame || !m_layout)
        return;
    m_frame->setContentsMargins(margins);
    setLayoutItemMargins(m_frame, margins);
    m_layout->setContentsMargins(margins);
    setLayoutItemMargins(this, margins);
    setContentOffset(m_contentOffset);
}

QSize KScrollWidget::sizeHint() const
{
    return m_content ? m_content->sizeHint() : QSize();
}

// Along the scrolling direction only the shown arrows claim room, as the content can scroll;
// across it the content needs its full minimum. Two arrows of 20 over content at least 30 high
// give 40 x 30.
QSize KScrollWidget::minimumSizeHint() const
{
    if (!m_content || !m_prevArrow || !m_nextArrow)
        return {};
    const int arrows =
        (isShown(m_prevArrow) ? m_prevArrow->arrowSize() : 0) + (isShown(m_nextArrow) ? m_nextArrow->arrowSize() : 0);
    const QSize content = m_content->minimumSizeHint();
    return isHorizontal() ? QSize(arrows, content.height()) : QSize(content.width(), arrows);
}

void KScrollWidget::resizeEvent(QResizeEvent *event)
{
    delayResizeEvent();
    QWidget::resizeEvent(event);
}

void KScrollWidget::_startDelayResizeEvent() { }

// Many resizes in a row, of this widget or of the frame, end in a single onResizeEvent() once
// control is back in the event loop.
void KScrollWidget::delayResizeEvent()
{
    if (m_resizePending)
        return;
    _startDelayResizeEvent();
    QTimer::singleShot(0, this, &KScrollWidget::onResizeEvent);
    m_resizePending = true;
}

void KScrollWidget::onResizeEvent()
{
    // Cleared first, so that a resize caused by the steps below is scheduled anew. The content is
    // fitted before the arrows are checked, because the check measures it.
    m_resizePending = false;
    syncContentSize();
    onArrowDisplayCheck();
    Q_EMIT sizeChanged();
}

// QWidget::resize() does not go below the minimum size, so content with a larger minimum stays
// longer than the frame and can be scrolled.
void KScrollWidget::syncContentSize()
{
    if (m_layout && m_frame && m_content)
        m_content->resize(m_frame->size());
}

void KScrollWidget::onContentMinSizeChanged(int)
{
    syncContentSize();
}

void KScrollWidget::onArrowDisplayCheck()
{
    // A scroll has already chosen the arrows for where it goes, and an arrow that comes or goes resizes the frame.
    // Choosing them again for where the content is on its way would show an arrow that the end of the scroll hides
    // again, and settle the content beyond the end. The scroll settles the arrows itself when it ends.
    if (!isVisible() || !m_prevArrow || (m_animation && m_animation->state() == QAbstractAnimation::Running))
        return;
    // The content's end has come inside the frame, as when the widget grows by 50 at offset -140
    // and the ideal offset rises to -90. Moving to -90 closes the gap.
    if (isShown(m_prevArrow) && getIdealOffset() > m_contentOffset) {
        setContentOffset(getIdealOffset());
        updateArrowDisplay();
        updateArrowGeomtry();
        if (!isShown(m_prevArrow)) {
            setContentOffset(0);
            return;
        }
    }
    const bool prevWasShown = isShown(m_prevArrow);
    updateArrowDisplay();
    // In the layout, the previous arrow already goes at an offset such as -15 if it is 20 long.
    // The small rest is dropped, or the start would stay cut off with no arrow to reach it.
    if (prevWasShown && !isShown(m_prevArrow))
        setContentOffset(0);
    updateArrowGeomtry();
}

bool KScrollWidget::eventFilter(QObject *watched, QEvent *event)
{
    // A layout request means that the content's items changed. During a scroll it is left to
    // scrollBack(), which settles offset and arrows at the end.
    if (watched == m_content && event->type() == QEvent::LayoutRequest && m_animation
        && m_animation->state() != QAbstractAnimation::Running) {
        updateArrowDisplay();
        if (m_contentOffset < getIdealOffset()) {
            setContentOffset(getIdealOffset());
            updateArrowDisplay();
        }
        // The size hints come from the content, so the parent's layout has to ask for them again.
        updateGeometry();
    } else if (watched == m_frame && event->type() == QEvent::Resize) {
        delayResizeEvent();
    }
    return QWidget::eventFilter(watched, event);
}

void KScrollWidget::showEvent(QShowEvent *event)
{
    // onArrowDisplayCheck() does nothing while the widget is invisible, so changes from that time
    // are caught up with here.
    if (m_prevArrow && isShown(m_prevArrow) && getIdealOffset() > m_contentOffset)
        setContentOffset(getIdealOffset());
    syncContentSize();
    updateArrowDisplay();
    updateArrowGeomtry();
    QWidget::showEvent(event);
}

void KScrollWidget::updateLayout()
{
    if (!m_layout)
        return;
    // The arrows are chosen first, so that activate() lays them out at once instead of in a later
    // pass of the event loop.
    updateArrowDisplay();
    m_layout->invalidate();
    m_layout->activate();
    updateGeometry();
}

#include "moc_KScrollWidget.cpp"
