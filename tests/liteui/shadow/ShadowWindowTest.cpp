/*
 * Shows real windows on an X server of the test's own and checks where the shadow border and the
 * shadow lines lie, when they hide and what the mouse does on them. The ShadowWindow fixture
 * brings up the desktop with a compositor, and showWithShadow() waits until the shadow lies round
 * an active host. Input goes in through xdotool and places are read back from the server, so
 * neither rests on what Qt believes. The window manager and the compositor act in their own time,
 * which is why most steps are polled with waitFor().
 */
#include "Desktop.h"

#include <support/Test.h>

#include <tavorin/liteui/KLiteStyle.h>
#include <tavorin/liteui/shadow/KLiteShadowBorder.h>
#include <tavorin/liteui/shadow/KLiteShadowLine.h>
#include <tavorin/platform/WindowResize.h>

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleHints>
#include <QWindow>

#include <limits>

using namespace tavorin::test;

namespace {

// QRect counts its last pixel in, so right() is 699 and bottom() is 499. The shadow's first column
// on the right is right() + 1, just as it is left() - 1 on the left.
constexpr QRect kHost(300, 200, 400, 300);
constexpr int kThickness = 10;

/// A frameless grey window that counts the presses it gets.
class Host : public QWidget
{
public:
    // Without a frame from the window manager the host's geometry is all that it takes up on the
    // screen, so the shadow is expected to start right at its rim.
    Host()
        : QWidget(nullptr, Qt::FramelessWindowHint)
    {
        setGeometry(kHost);
    }

    // The second press of a double-click counts too, since QWidget hands it on to
    // mousePressEvent().
    int presses = 0;

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), Qt::gray); }
    void mousePressEvent(QMouseEvent *) override { ++presses; }
};

/// How dark the screen is there, on its white: 0 for white.
int darkness(const QImage &screen, int x, int y)
{
    return 255 - qRed(screen.pixel(x, y));
}

// xdotool runs several commands from one argument list, so callers can append a click to this move
// and have both done in one call.
QStringList at(const QPoint &point)
{
    return {QStringLiteral("mousemove"), QString::number(point.x()), QString::number(point.y())};
}

/// Drags with the left button as a hand would, which moves only once the window manager has taken the pointer, and
/// presses again only once it has given it back.
void drag(Desktop &desktop, const QPoint &from, const QPoint &by)
{
    Desktop::xdotool(at(from));
    Desktop::xdotool({QStringLiteral("mousedown"), QStringLiteral("1")});
    // Needs an earlier watchPointer(). A failed ASSERT ends this function but not the test that
    // called it, and the button then stays down.
    ASSERT_TRUE(desktop.waitForPointer(Desktop::Pointer::Taken));
    // The pointer stops half way, at 25 for a drag by 50, so the window manager sees two motions.
    Desktop::xdotool(at(from + by / 2));
    Desktop::xdotool(at(from + by));
    Desktop::xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
    EXPECT_TRUE(desktop.waitForPointer(Desktop::Pointer::GivenBack));
}

struct ShadowWindow : testing::Test
{
    // Returns with the shadow at (290, 190), 420 by 320, and the host active. A failed ASSERT in
    // here only returns to the test, which then goes on.
    void showWithShadow(bool needResize)
    {
        // The shadow is made before the host is shown, so the host's first showing is already
        // something that it has to follow.
        shadow = std::make_unique<KLiteShadowBorder>(&host, &host, needResize, kThickness);
        shadow->setStyle(&style);
        host.show();
        ASSERT_TRUE(waitFor(
            [&] { return shadow->isVisible() && Desktop::geometryOf(*shadow) == kHost.adjusted(-10, -10, 10, 10); }));
        host.activateWindow();
        ASSERT_TRUE(waitFor([&] { return host.isActiveWindow(); }));
    }

    // The order matters: the desktop sets up the display and the application that widgets need, so
    // it comes first and goes last. The shadow goes before the host and the style that it uses.
    Desktop desktop{Desktop::Compositing::On};
    KLiteStyle style;
    Host host;
    std::unique_ptr<KLiteShadowBorder> shadow;
};

} // namespace

TEST_F(ShadowWindow, FollowsTheHostAndFadesOutward)
{
    showWithShadow(false);
    QImage screen;
    // The server can know a window's place before the compositor has painted it, so this waits for
    // the pixels. The last grab stays in `screen`, and the checks below all read that one picture.
    ASSERT_TRUE(waitFor([&] {
        screen = desktop.grab();
        return screen.pixel(kHost.center()) == QColor(Qt::gray).rgb()
            && darkness(screen, kHost.left() - 1, kHost.center().y()) > 0;
    }));
    const int midY = kHost.center().y();
    const int midX = kHost.center().x();
    // For each edge: the innermost line, one further out, the outermost, and the innermost near the edge's end.
    struct Edge
    {
        QPoint inner, middle, outer, end;
    };
    // The left edge, for example, is read at x = 299, 295 and 290, half way down the host, and
    // then at x = 299 again in the host's second row, where the blend toward the corner has
    // thinned it.
    const Edge edges[] = {
        {{kHost.left() - 1, midY},
         {kHost.left() - 5, midY},
         {kHost.left() - 10, midY},
         {kHost.left() - 1, kHost.top() + 1}},
        {{midX, kHost.top() - 1},
         {midX, kHost.top() - 5},
         {midX, kHost.top() - 10},
         {kHost.left() + 1, kHost.top() - 1}},
        {{kHost.right() + 1, midY},
         {kHost.right() + 5, midY},
         {kHost.right() + 10, midY},
         {kHost.right() + 1, kHost.top() + 1}},
        {{midX, kHost.bottom() + 1},
         {midX, kHost.bottom() + 5},
         {midX, kHost.bottom() + 11},
         {kHost.left() + 1, kHost.bottom() + 1}},
    };
    for (const Edge &edge : edges) {
        // Names the edge by its inner point: (299, 349), on the left, becomes 2990349.
        SCOPED_TRACE(edge.inner.x() * 10000 + edge.inner.y());
        EXPECT_GT(darkness(screen, edge.inner.x(), edge.inner.y()), darkness(screen, edge.middle.x(), edge.middle.y()));
        EXPECT_GT(darkness(screen, edge.middle.x(), edge.middle.y()), 0);
        EXPECT_EQ(darkness(screen, edge.outer.x(), edge.outer.y()), 0);
        EXPECT_LT(darkness(screen, edge.end.x(), edge.end.y()), darkness(screen, edge.inner.x(), edge.inner.y()));
    }
    EXPECT_EQ(screen.pixel(midX, midY), QColor(Qt::gray).rgb());

    host.move(350, 250);
    EXPECT_TRUE(waitFor([&] { return Desktop::geometryOf(*shadow) == QRect(340, 240, 420, 320); }));
    host.resize(300, 200);
    EXPECT_TRUE(waitFor([&] { return Desktop::geometryOf(*shadow) == QRect(340, 240, 320, 220); }));

    // The host is moved after the change, so the shadow has an event of its host to act on. The
    // test does not ask that it hides before that.
    shadow->setForceHide(true);
    host.move(360, 250);
    EXPECT_TRUE(waitFor([&] { return !shadow->isVisible(); }));
    // While hiding is forced, even a direct show() must not bring the shadow up.
    shadow->show();
    EXPECT_FALSE(shadow->isVisible());
    shadow->setForceHide(false);
    // Back to the earlier place, so the shadow must return to the rectangle that it had before it
    // was hidden.
    host.move(350, 250);
    EXPECT_TRUE(
        waitFor([&] { return shadow->isVisible() && Desktop::geometryOf(*shadow) == QRect(340, 240, 320, 220); }));

    host.showMaximized();
    EXPECT_TRUE(waitFor([&] { return !shadow->isVisible(); }));
    host.showNormal();
    EXPECT_TRUE(waitFor([&] { return shadow->isVisible(); }));

    // Without the compositor its pixels would turn black.
    desktop.stopCompositor();
    host.move(340, 250);
    EXPECT_TRUE(waitFor([&] { return !shadow->isVisible(); }));

    host.hide();
    // The shadow was hidden already and must stay so when its host goes.
    EXPECT_FALSE(shadow->isVisible());
}

TEST_F(ShadowWindow, ShowsOnlyOnceItsHostIsOnTheScreen)
{
    // A window manager keeps a window hidden that asks to be shown while the window that it belongs to is not, as when
    // the host is on its way back from the task bar: the shadow would then stay away for good.
    struct ShowWatch : QObject
    {
        // Notes, for each show event that the shadow gets, whether the host was exposed at that
        // moment. Returning false lets the event go on to the shadow.
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Show)
                hostOnScreen << host->windowHandle()->isExposed();
            return false;
        }
        QWidget *host = nullptr;
        QList<bool> hostOnScreen;
    } watch;
    // The watch is gone before the fixture's shadow is. Qt forgets a filter object that has been
    // destroyed, so it need not be removed.
    watch.host = &host;
    shadow = std::make_unique<KLiteShadowBorder>(&host, &host, false, kThickness);
    shadow->setStyle(&style);
    shadow->installEventFilter(&watch);
    host.show();
    ASSERT_TRUE(waitFor([&] { return Desktop::isViewable(*shadow); }));
    // One entry that is true: the shadow was shown once, and not before its host was on the
    // screen.
    EXPECT_EQ(watch.hostOnScreen, QList<bool>{true});
    EXPECT_EQ(Desktop::geometryOf(*shadow), Desktop::geometryOf(host).adjusted(-10, -10, 10, 10));
}

TEST_F(ShadowWindow, TakesAnotherRadiusWhileShown)
{
    showWithShadow(false);
    // The fill between a rounded corner and the square one lies over the host's corner.
    const QPoint corner(kThickness, kThickness);
    // The mask is in the shadow's own coordinates, where (10, 10) is the host's corner pixel. It
    // has to follow setRadius() within the call, so nothing is waited for.
    EXPECT_FALSE(shadow->mask().contains(corner));
    shadow->setRadius(6);
    EXPECT_TRUE(shadow->mask().contains(corner));
    shadow->setRadius(0);
    EXPECT_FALSE(shadow->mask().contains(corner));
}

TEST_F(ShadowWindow, TakesNoFocusAndLetsClicksReachTheHost)
{
    showWithShadow(true);
    // Inside the host's corner, where a window stacked above it would take the click.
    Desktop::xdotool(at(kHost.topLeft() + QPoint(2, 2)) + QStringList{QStringLiteral("click"), QStringLiteral("1")});
    EXPECT_TRUE(waitFor([&] { return host.presses == 1; }));
    // (295, 300) is on the shadow's left edge. This click must neither count as a press on the
    // host nor take the focus from it.
    Desktop::xdotool(at(kHost.topLeft() + QPoint(-5, 100)) + QStringList{QStringLiteral("click"), QStringLiteral("1")});
    Desktop::xdotool(at(kHost.center()) + QStringList{QStringLiteral("click"), QStringLiteral("1")});
    // Two and not three: the corner and the centre count, the shadow does not.
    EXPECT_TRUE(waitFor([&] { return host.presses == 2; }));
    EXPECT_EQ(QGuiApplication::focusWindow(), host.windowHandle());
    EXPECT_FALSE(shadow->isActiveWindow());
}

TEST_F(ShadowWindow, ResizesTheHostByItsEdges)
{
    showWithShadow(true);
    // Has to come after the windows are shown, because only visible windows have their frames
    // watched.
    desktop.watchPointer();
    struct Drag
    {
        QPoint from, by;
        QRect expected;
    };
    // Each drag starts from the host that the one before left: 450 by 300 after the first, 450 by
    // 350 after the second, and 500 by 400 at (250, 150) after the third. The starting points can
    // still use kHost, since the first two drags do not move the edge or corner that is taken
    // next.
    const Drag drags[] = {
        {{kHost.right() + 5, kHost.center().y()}, {50, 0}, kHost.adjusted(0, 0, 50, 0)},
        {{kHost.center().x(), kHost.bottom() + 5}, {0, 50}, kHost.adjusted(0, 0, 50, 50)},
        {{kHost.left() - 5, kHost.top() - 5}, {-50, -50}, kHost.adjusted(-50, -50, 50, 50)},
    };
    for (const Drag &d : drags) {
        drag(desktop, d.from, d.by);
        ASSERT_TRUE(waitFor([&] { return Desktop::geometryOf(host) == d.expected; }));
        // The next press must meet the shadow where the host now has it.
        ASSERT_TRUE(waitFor([&] { return Desktop::geometryOf(*shadow) == d.expected.adjusted(-10, -10, 10, 10); }));
    }
}

TEST_F(ShadowWindow, StretchesTheHostUpOnADoubleClickOnTheTopEdge)
{
    // However busy the machine, two clicks in a row are a double-click.
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(std::numeric_limits<int>::max());
    showWithShadow(true);
    Desktop::xdotool(at({kHost.center().x(), kHost.top() - 5})
                     + QStringList{QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                                   QStringLiteral("--delay"), QStringLiteral("50"), QStringLiteral("1")});
    // setTop() keeps the bottom where it is, so the height grows from 300 to 500. moveTop() would
    // keep the height instead.
    QRect stretched = kHost;
    stretched.setTop(0);
    EXPECT_TRUE(waitFor([&] { return Desktop::geometryOf(host) == stretched; }));
}

// As when a busy process handles a click after its release: the window manager would hold the pointer until the next.
TEST_F(ShadowWindow, APressThatHasEndedIsNotHandedToTheWindowManager)
{
    showWithShadow(true);
    // No button is down here, as after a release, so both calls have to refuse.
    EXPECT_FALSE(tavorin::platform::beginWindowResize(host.winId(), Qt::TopEdge));
    EXPECT_FALSE(tavorin::platform::beginWindowMove(host.winId()));
    // The keyboard's move needs no button.
    EXPECT_TRUE(tavorin::platform::beginKeyboardMove(host.winId()));
}

TEST(ShadowWindowWithoutCompositor, ShowsNothingBlack)
{
    // Not a test of the ShadowWindow fixture, because that one starts a compositor.
    Desktop desktop(Desktop::Compositing::Off);
    KLiteStyle style;
    Host host;
    KLiteShadowBorder shadow(&host, &host, false, kThickness);
    shadow.setStyle(&style);
    KLiteShadowLine line(&host, nullptr, Qt::AlignLeft, false, kThickness, false);
    line.setStyle(&style);
    line.setVisible(true);
    host.show();
    ASSERT_TRUE(waitFor([&] { return host.windowHandle()->isExposed() && host.isActiveWindow(); }));
    // Gives the shadow and the line one more event of the host at which they might wrongly appear.
    host.move(kHost.topLeft() + QPoint(1, 1));
    ASSERT_TRUE(waitFor([&] { return Desktop::geometryOf(host).topLeft() == kHost.topLeft() + QPoint(1, 1); }));
    EXPECT_FALSE(shadow.isVisible());
    EXPECT_FALSE(line.isVisible());
    const QImage screen = desktop.grab();
    // The host is at (301, 201) by now, so each of these points lies four pixels outside it, where
    // a shadow ten wide would show. The backdrop there is white.
    for (const QPoint &point :
         {QPoint(kHost.left() - 3, 300), QPoint(500, kHost.top() - 3), QPoint(500, kHost.bottom() + 5)})
        EXPECT_EQ(screen.pixel(point), 0xffffffff);
}

namespace {

// Groups the line tests under a name of their own. The inherited `shadow` stays empty, as
// showWithShadow() is not called.
struct ShadowLine : ShadowWindow
{
};

} // namespace

TEST_F(ShadowLine, LiesAlongItsSideWhileTheHostIsActive)
{
    host.setGeometry(100, 100, 400, 300);
    struct Case
    {
        Qt::AlignmentFlag side;
        bool inside;
        QRect expected;
    };
    // Each line is 8 thick and as long as the host's side. For the bottom, y = 400 is the first
    // row past the host, whose last is 399. AlignCenter is expected in the same place as the
    // bottom.
    const Case cases[] = {
        {Qt::AlignLeft, false, {91, 100, 8, 300}},    {Qt::AlignRight, false, {500, 100, 8, 300}},
        {Qt::AlignTop, false, {100, 91, 400, 8}},     {Qt::AlignBottom, false, {100, 400, 400, 8}},
        {Qt::AlignLeft, true, {100, 100, 8, 300}},    {Qt::AlignRight, true, {491, 100, 8, 300}},
        {Qt::AlignTop, true, {100, 100, 400, 8}},     {Qt::AlignBottom, true, {100, 391, 400, 8}},
        {Qt::AlignCenter, false, {100, 400, 400, 8}},
    };
    // Local to the test, so the lines are destroyed before the host and the style of the fixture.
    std::vector<std::unique_ptr<KLiteShadowLine>> lines;
    for (const Case &c : cases) {
        lines.push_back(std::make_unique<KLiteShadowLine>(&host, nullptr, c.side, c.inside, 8, false));
        lines.back()->setStyle(&style);
    }
    host.show();
    host.activateWindow();
    ASSERT_TRUE(waitFor([&] { return host.isActiveWindow(); }));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(
            waitFor([&] { return lines[i]->isVisible() && Desktop::geometryOf(*lines[i]) == cases[i].expected; }));
        // Input passes through the lines, which matters most for the inside ones, since they lie
        // over the host.
        EXPECT_TRUE(lines[i]->windowFlags() & Qt::WindowTransparentForInput);
    }

    KLiteShadowLine &left = *lines.front();
    // A controller that says no outweighs setVisible(true). The line comes back within the call
    // once the controller agrees again.
    left.setVisibleState(KLiteShadowLine::Controler1, false);
    EXPECT_FALSE(left.isVisible());
    left.setVisible(true);
    EXPECT_FALSE(left.isVisible());
    left.setVisibleState(KLiteShadowLine::Controler1, true);
    EXPECT_TRUE(left.isVisible());
    // The value 2 is cast in as a controller, and its no must leave the line visible.
    left.setVisibleState(static_cast<KLiteShadowLine::ControlerVisibleState>(2), false);
    EXPECT_TRUE(left.isVisible());

    host.move(120, 100);
    // The line moves with the host by 20, from x = 91 to 111.
    EXPECT_TRUE(waitFor([&] { return Desktop::geometryOf(left) == QRect(111, 100, 8, 300); }));

    desktop.stopCompositor();
    host.move(100, 100);
    EXPECT_TRUE(waitFor([&] { return !left.isVisible(); }));
    host.hide();
    EXPECT_FALSE(left.isVisible());
}
