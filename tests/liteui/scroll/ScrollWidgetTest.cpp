/*
 * Drives a KScrollWidget that shows a row of 50-pixel items, mostly ten of them, through 200
 * pixels of room, and a small widget that fades by a morph. Offsets are zero or negative: 0 shows
 * the start and, with the arrows lying over the content, 200 - 500 = -300 shows the end. make()
 * builds the style, row, scroll widget and window and lets them settle. Tests then scroll by call,
 * wheel or held arrow and wait for signals, because scrolling is animated and real input arrives
 * through the display. TimerWatch tells afterwards whether something keeps ticking.
 */
#include <support/OwnDisplay.h>
#include <support/Test.h>
#include <support/TestApplication.h>

#include <tavorin/liteui/KLiteStyle.h>
#include <tavorin/liteui/morph/KMorphManager.h>
#include <tavorin/liteui/morph/KMorphSupport.h>
#include <tavorin/liteui/widgets/KScrollWidget.h>
#include <tavorin/liteui/widgets/KScrollWidgetArrow.h>

#include <QAbstractEventDispatcher>
#include <QHBoxLayout>
#include <QPointer>
#include <QPropertyAnimation>
#include <QSignalSpy>
#include <QStyleFactory>
#include <QTest>
#include <QWheelEvent>

using namespace tavorin::test;

namespace {

constexpr int kItemCount = 10;
constexpr int kItemLength = 50;
constexpr int kContentLength = kItemCount * kItemLength;
constexpr int kRoom = 200;
constexpr int kThickness = 30;
constexpr int kArrow = KScrollWidgetArrow::DefaultArrowSize;
constexpr int kNotch = 120;
/// Where the real pointer reaches every part of the window.
constexpr QPoint kWhollyOnScreen(700, 500);

/// A row of items, which may not shrink below their total length.
QWidget *rowOf(int count, int itemLength)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (int i = 0; i < count; ++i) {
        auto *item = new QWidget;
        item->setFixedSize(itemLength, kThickness);
        layout->addWidget(item);
    }
    row->setMinimumWidth(count * itemLength);
    return row;
}

/// Records which objects get timer events, to tell later whether any timer still runs.
class TimerWatch : public QObject
{
public:
    // A filter on the application sees the events of all objects in the main thread, so timers of
    // a widget's inner objects count too. The application must exist by now.
    TimerWatch() { QCoreApplication::instance()->installEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Each receiver is noted once and the event passed on; swallowing it would stall the very
        // animations being watched.
        if (event->type() == QEvent::Timer && !receivers.contains(watched))
            receivers << watched;
        return false;
    }

    [[nodiscard]] bool allStopped() const
    {
        // A receiver destroyed since then counts as stopped. An empty list gives true as well, so
        // the tests also check that some timer was seen.
        return std::all_of(receivers.begin(), receivers.end(), [](const QPointer<QObject> &receiver) {
            return !receiver || QAbstractEventDispatcher::instance()->registeredTimers(receiver).isEmpty();
        });
    }

    QList<QPointer<QObject>> receivers;
};

class ScrollWidget : public testing::Test
{
protected:
    void make(bool arrowInLayout, int count = kItemCount, QPoint position = {})
    {
        // The application owns the style from here on.
        QApplication::setStyle(new KLiteStyle(QStyleFactory::create("Fusion")));
        content = rowOf(count, kItemLength);
        scroll = new KScrollWidget(KScrollWidget::Horizontal, arrowInLayout, &window, content);
        scroll->setGeometry(0, 0, kRoom, kThickness);
        window.resize(kRoom, kThickness);
        window.move(position);
        window.show();
        // A failed assertion ends this helper, not the test that called it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        settle();
    }

    /// Lets the queued resizes and a running animation end.
    void settle()
    {
        QSignalSpy sized(scroll, &KScrollWidget::sizeChanged);
        // The animation is a child of the scroll widget. Its end alone is not enough, since
        // resizes may still be queued until processEvents() runs.
        ASSERT_TRUE(
            waitFor([&] { return scroll->findChild<QPropertyAnimation *>()->state() == QAbstractAnimation::Stopped; }));
        QCoreApplication::processEvents();
    }

    // isHidden() asks for the arrow's own state; isVisible() would also be false under a hidden
    // parent.
    [[nodiscard]] bool prevShown() const { return !scroll->prevArrowWidget()->isHidden(); }
    [[nodiscard]] bool nextShown() const { return !scroll->nextArrowWidget()->isHidden(); }

    void wheel(int button)
    {
        const QPoint at = scroll->mapToGlobal(scroll->rect().center());
        // The click travels through the X server and may reach the application after the tool has
        // ended, so callers wait for its effect.
        ASSERT_EQ(run("xdotool",
                      {"mousemove", QString::number(at.x()), QString::number(at.y()), "click", QString::number(button)})
                      .exitCode,
                  0);
    }

    /// The pointer is real: on a display of its own, no other test moves it.
    OwnDisplay display;
    // Declared between display and window: it connects to the display above and must outlive the
    // widgets below.
    TestApplication application;
    QWidget window;
    QWidget *content = nullptr;
    KScrollWidget *scroll = nullptr;
};

// X reports a notch of the wheel as a click of a button, 4 for up and 5 for down.
constexpr int kWheelBack = 4;
constexpr int kWheelForward = 5;
/// A wheel tilted right, or a swipe to the left: on towards the end of a row.
constexpr int kWheelSidewaysForward = 7;

} // namespace

TEST_F(ScrollWidget, ShowsTheArrowsOfTheSidesThatHaveMore)
{
    make(false);
    EXPECT_FALSE(prevShown());
    EXPECT_TRUE(nextShown());
    EXPECT_EQ(scroll->nextArrowWidget()->geometry(), QRect(kRoom - kArrow, 0, kArrow, kThickness));

    // This aims beyond the end, so -500 is held at 200 - 500 = -300.
    scroll->setContentOffset(-kContentLength);
    EXPECT_EQ(scroll->contentOffset(), kRoom - kContentLength);
    EXPECT_EQ(content->pos(), QPoint(kRoom - kContentLength, 0));
    scroll->scrollTo(scroll->contentOffset());
    settle();
    EXPECT_TRUE(prevShown());
    EXPECT_FALSE(nextShown());
}

TEST_F(ScrollWidget, NeedsNoArrowForAShortContent)
{
    make(false, 2);
    QSignalSpy finished(scroll, &KScrollWidget::scrollFinished);
    // Two items take 100 of the 200 pixels, so the offset is held at 0; the scroll still reports
    // its end.
    scroll->scrollTo(-kNotch);
    ASSERT_TRUE(waitFor([&] { return finished.count() == 1; }));
    EXPECT_EQ(scroll->contentOffset(), 0);
    EXPECT_FALSE(prevShown());
    EXPECT_FALSE(nextShown());
    EXPECT_FALSE(scroll->getArrorwVisibleState());
}

TEST_F(ScrollWidget, TakesNoArrowUnlessGivenBoth)
{
    auto *arrow = new KScrollWidgetArrow(nullptr, Qt::LeftArrow);
    const std::unique_ptr<KScrollWidgetArrow> owned(arrow);
    // One arrow without the other is refused and not adopted, so the unique pointer still has to
    // delete it. Declared after that pointer, the scroll widget is destroyed first.
    KScrollWidget wheelOnly(KScrollWidget::Horizontal, true, &window, arrow, nullptr, rowOf(kItemCount, kItemLength));
    wheelOnly.resize(kRoom, kThickness);
    wheelOnly.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(wheelOnly.prevArrowWidget(), nullptr);
    EXPECT_EQ(arrow->parent(), nullptr);
    EXPECT_FALSE(wheelOnly.minimumSizeHint().isValid());
}

TEST_F(ScrollWidget, OutlivesItsContent)
{
    make(false);
    delete content;
    EXPECT_EQ(scroll->contentWidget(), nullptr);
    QSignalSpy sized(scroll, &KScrollWidget::sizeChanged);
    QSignalSpy finished(scroll, &KScrollWidget::scrollFinished);
    // With no content to move, a resize and a scroll still run through to their signals, which
    // callers may be waiting for.
    scroll->resize(kRoom / 2, kThickness);
    ASSERT_TRUE(waitFor([&] { return sized.count() == 1; }));
    scroll->scrollTo(-kNotch);
    ASSERT_TRUE(waitFor([&] { return finished.count() == 1; }));
    EXPECT_EQ(scroll->contentOffset(), 0);
    EXPECT_FALSE(scroll->sizeHint().isValid());
}

TEST_F(ScrollWidget, AWheelEventWithoutATurnNeitherAsksNorStopsAScroll)
{
    make(false);
    QSignalSpy requests(scroll, &KScrollWidget::wheelScrollRequest);
    QSignalSpy finished(scroll, &KScrollWidget::scrollFinished);
    scroll->scrollTo(-kNotch);
    // Both deltas are zero. The event arrives while a scroll is under way, which must still end at
    // -120.
    QWheelEvent still(QPointF(scroll->rect().center()), QPointF(scroll->mapToGlobal(scroll->rect().center())), QPoint(),
                      QPoint(), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(scroll, &still);
    ASSERT_TRUE(waitFor([&] { return finished.count() == 1; }));
    EXPECT_EQ(scroll->contentOffset(), -kNotch);
    EXPECT_EQ(requests.count(), 0);
}

TEST_F(ScrollWidget, HidesAnArrowInTheLayoutOnceItNoLongerCoversAnything)
{
    make(true);
    bool prev = true;
    bool next = false;
    // prev goes in as the present state and comes out as the new one. Hiding a shown arrow frees
    // kArrow pixels, so at -kArrow the whole start fits again, while one pixel more keeps the
    // arrow. A hidden arrow appears as soon as one pixel is cut off, as the last case shows.
    scroll->getArrowVisible(-kArrow, prev, next);
    EXPECT_FALSE(prev);
    prev = true;
    scroll->getArrowVisible(-kArrow - 1, prev, next);
    EXPECT_TRUE(prev);
    prev = false;
    scroll->getArrowVisible(-1, prev, next);
    EXPECT_TRUE(prev);
}

/// Whether the arrows lie in the layout, and where the first item in view then starts.
struct Arrows
{
    bool inLayout;
    int firstItemStart;
};

class ByHand : public ScrollWidget, public testing::WithParamInterface<Arrows>
{
protected:
    /// Presses, holds and releases the real pointer's button over the widget.
    void pointer(const char *action, QWidget *widget = nullptr)
    {
        QStringList arguments;
        // Without a widget the pointer stays where it is, which suits a release after the held
        // arrow has been hidden.
        if (widget) {
            const QPoint at = widget->mapToGlobal(widget->rect().center());
            arguments << "mousemove" << QString::number(at.x()) << QString::number(at.y());
        }
        ASSERT_EQ(run("xdotool", arguments << QString::fromLatin1(action) << "1").exitCode, 0);
    }
};

TEST_P(ByHand, ScrollsByTheWheelUntilAnEnd)
{
    make(GetParam().inLayout, kItemCount, kWhollyOnScreen);
    QSignalSpy requests(scroll, &KScrollWidget::wheelScrollRequest);
    QSignalSpy finished(scroll, &KScrollWidget::scrollFinished);
    TimerWatch timers;

    // Turning back at offset 0 has nowhere to go, so of these two notches the forward one scrolls,
    // by 120.
    wheel(kWheelBack);
    wheel(kWheelForward);
    ASSERT_TRUE(waitFor([&] { return finished.count() == 1; }));
    EXPECT_EQ(scroll->contentOffset(), -kNotch);
    ASSERT_EQ(requests.count(), 1) << "turning back at the start asks nobody";
    EXPECT_EQ(requests.first().first(), true);
    EXPECT_TRUE(prevShown());

    for (int notch = 0; notch < 2; ++notch) {
        wheel(notch == 0 ? kWheelForward : kWheelSidewaysForward);

        // Each scroll must end before the next notch for the counts to hold; one finish was
        // counted above, hence the 2. The targets are -240 and then -360, which is held at the
        // end.
        ASSERT_TRUE(waitFor([&] { return finished.count() == notch + 2; }));
    }
    EXPECT_EQ(scroll->contentOffset(), scroll->frame()->width() - kContentLength);
    EXPECT_FALSE(nextShown());
    EXPECT_EQ(requests.count(), 3);
    wheel(kWheelForward);
    QCoreApplication::processEvents();
    EXPECT_EQ(requests.count(), 3) << "turning on at the end asks nobody";

    EXPECT_FALSE(timers.receivers.isEmpty());
    EXPECT_TRUE(waitFor([&] { return timers.allStopped(); })) << "a timer runs while nothing moves";
}

TEST_P(ByHand, StepsItemByItemWhileAnArrowIsHeldAndStopsAtTheEnd)
{
    make(GetParam().inLayout, kItemCount, kWhollyOnScreen);
    QSignalSpy steps(scroll, &KScrollWidget::scrollRequested);
    KScrollWidgetArrow *next = scroll->nextArrowWidget();

    pointer("mousedown", next);
    ASSERT_TRUE(waitFor([&] { return steps.count() == 1; }));
    // The arrow hides once nothing is left on its side, so this waits for the held button to
    // repeat its steps to the end.
    ASSERT_TRUE(waitFor([&] { return next->isHidden(); })) << "the arrow did not repeat to the end";
    EXPECT_GT(steps.count(), 2);
    EXPECT_FALSE(next->isDown()) << "a hidden arrow stays held";
    pointer("mouseup");
    settle();
    // Read after settling, because arrows in the layout take width from the frame as they come and
    // go.
    const int end = scroll->frame()->width() - kContentLength;
    EXPECT_EQ(scroll->contentOffset(), end) << "the content settles at its end, neither before nor beyond";
    EXPECT_TRUE(next->isHidden());
    const int stepsAtTheEnd = steps.count();

    KScrollWidgetArrow *prev = scroll->prevArrowWidget();
    pointer("click", prev);
    ASSERT_TRUE(waitFor([&] { return steps.count() == stepsAtTheEnd + 1; }));
    settle();
    EXPECT_EQ(steps.last().first(), false);
    EXPECT_GT(scroll->contentOffset(), end);
    EXPECT_LT(scroll->contentOffset(), 0);
    // The view begins behind an arrow that lies over the content, or at 0 when the arrow has a
    // place in the layout. With 0 and an offset of -250, the sum 250 is five whole items.
    EXPECT_EQ((GetParam().firstItemStart - scroll->contentOffset()) % kItemLength, 0)
        << "an item starts where the frame shows";
}

INSTANTIATE_TEST_SUITE_P(Arrows, ByHand, testing::Values(Arrows{false, kArrow}, Arrows{true, 0}));

TEST_F(ScrollWidget, BringsAnItemOutFromUnderTheNextArrow)
{
    make(false);
    const auto *layout = content->layout();
    // The fourth item ends at 199, under the arrow.
    QSignalSpy finished(scroll, &KScrollWidget::scrollFinished);
    scroll->ensureWidgetVisible(layout->itemAt(3)->widget());
    ASSERT_TRUE(waitFor([&] { return finished.count() == 1; }));
    // The item spans 150 to 199, so ending just before the arrow takes an offset of -kArrow.
    const int farEdge = layout->itemAt(3)->geometry().right() + scroll->contentOffset();
    EXPECT_EQ(farEdge, kRoom - kArrow - 1);

    const int before = scroll->contentOffset();
    scroll->ensureWidgetVisible(layout->itemAt(1)->widget());
    QCoreApplication::processEvents();
    EXPECT_EQ(scroll->contentOffset(), before) << "an item in view needs no scroll";
}

TEST_F(ScrollWidget, ComesToOneSizeChangeForTheResizesOfOneTurn)
{
    make(false);
    QSignalSpy sized(scroll, &KScrollWidget::sizeChanged);
    scroll->resize(kRoom + 10, kThickness);
    scroll->resize(kRoom + 20, kThickness);
    scroll->resize(kRoom + 30, kThickness);
    ASSERT_TRUE(waitFor([&] { return sized.count() == 1; }));
    // waitFor() returns at the first signal; this gives a second one the chance to arrive.
    QCoreApplication::processEvents();
    EXPECT_EQ(sized.count(), 1);
}

TEST_F(ScrollWidget, MakesTheArrowsTransparentWhenTheFrameHasNoRoom)
{
    make(true);
    // Blank means one colour all over, whichever it is.
    const auto isBlank = [](const QImage &image) {
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixel(x, y) != image.pixel(0, 0))
                    return false;
            }
        }
        return true;
    };
    ASSERT_FALSE(isBlank(scroll->nextArrowWidget()->grab().toImage())) << "the style draws no arrow";

    // The next arrow alone uses up this width and leaves the frame none. It still counts as shown,
    // but its picture must be even.
    scroll->resize(kArrow, kThickness);
    ASSERT_TRUE(waitFor([&] { return scroll->frame()->width() == 0; }));
    settle();
    ASSERT_TRUE(nextShown());
    EXPECT_TRUE(isBlank(scroll->nextArrowWidget()->grab().toImage()));
}

namespace {

// Carries its own manager, so the destructor has to withdraw the widget as a target while that
// member still exists. Ends are noted as the name and a direction, > for forward and < for
// backward.
class Fader : public QWidget, public KMorphSupport
{
public:
    Fader() { addMorphProperty("fade", LowerBound); }
    ~Fader() override { manager.removeMorphTarget(this); }

    KMorphManager *morphManager() override { return &manager; }

    KMorphManager manager;
    QStringList ends;

protected:
    void morphEndEvent(const QString &name, bool forward) override { ends << name + (forward ? ">" : "<"); }
};

} // namespace

TEST(MorphOfAWidget, TurnsBackMidRunAndThenStopsItsTimer)
{
    // A run this long is still near its start when the test turns it back, so the way back from
    // about 0.01 is short.
    constexpr int kRunMs = 10'000;
    constexpr double kUnderWay = 0.01;
    TestApplication application;
    Fader fader;
    TimerWatch timers;

    fader.runMorphForward("fade", KMorphOption(kRunMs));
    ASSERT_TRUE(waitFor([&] { return fader.morphValue("fade") > kUnderWay; }));
    fader.runMorphBackward("fade", KMorphOption(kRunMs, QEasingCurve::Linear, false));
    EXPECT_TRUE(fader.isMorphRunning("fade"));
    ASSERT_TRUE(waitFor([&] { return !fader.isMorphRunning("fade"); }));

    EXPECT_EQ(fader.morphValue("fade"), 0.0);
    // The forward run that was turned back reports no end of its own; the backward run reports
    // one.
    EXPECT_EQ(fader.ends, QStringList{"fade<"});
    EXPECT_FALSE(timers.receivers.isEmpty());
    EXPECT_TRUE(waitFor([&] { return timers.allStopped(); })) << "a timer runs while nothing moves";
}
