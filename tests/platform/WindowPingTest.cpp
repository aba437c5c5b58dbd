#include <support/OwnDisplay.h>
#include <support/Test.h>

#include <tavorin/platform/WindowPing.h>

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QScopeGuard>
#include <QSocketNotifier>
#include <QWindow>

#include <xcb/xcb.h>

#include <optional>
#include <thread>

#include <unistd.h>

using namespace tavorin::test;
using namespace tavorin::platform;
using namespace std::chrono_literals;

namespace {

// Long enough for a ping sent just before to be seen unanswered, with time to spare on a busy machine.
constexpr auto kBlocked = kHungAfter + 2500ms;
constexpr auto kPollInterval = 20ms;
constexpr auto kEarlierPing = 500ms;

/// Whether `pid` stays not hung for `duration`, asked as a watchdog would, only more often.
bool staysResponsive(ProcessId pid, std::chrono::milliseconds duration)
{
    for (QDeadlineTimer deadline(duration); !deadline.hasExpired(); std::this_thread::sleep_for(kPollInterval)) {
        if (isProcessWindowHung(pid))
            return false;
    }
    return true;
}

bool becomesHung(ProcessId pid)
{
    return waitFor([&] {
        std::this_thread::sleep_for(kPollInterval);
        return isProcessWindowHung(pid);
    });
}

/// A window of this process's own, on a connection that never reads its events, so that a ping to it is never answered.
class SilentWindow
{
public:
    SilentWindow(quint32 pid, bool acceptsPings)
        : m_connection(xcb_connect(nullptr, nullptr))
    {
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        const xcb_window_t window = m_window = xcb_generate_id(m_connection);
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 50, 50, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, window, atom("_NET_WM_PID"), XCB_ATOM_CARDINAL, 32, 1,
                            &pid);
        if (acceptsPings) {
            const xcb_atom_t protocols[] = {atom("WM_DELETE_WINDOW"), atom("_NET_WM_PING")};
            xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, window, atom("WM_PROTOCOLS"), XCB_ATOM_ATOM, 32, 2,
                                protocols);
        }
        xcb_map_window(m_connection, window);
        std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    }
    ~SilentWindow() { xcb_disconnect(m_connection); }

    /// The events that any client has selected on the window.
    quint32 selectedEvents() const
    {
        auto *reply =
            xcb_get_window_attributes_reply(m_connection, xcb_get_window_attributes(m_connection, m_window), nullptr);
        const quint32 events = reply->all_event_masks;
        std::free(reply);
        return events;
    }

private:
    xcb_atom_t atom(const char *name)
    {
        auto *reply =
            xcb_intern_atom_reply(m_connection, xcb_intern_atom(m_connection, false, strlen(name), name), nullptr);
        const xcb_atom_t atom = reply->atom;
        std::free(reply);
        return atom;
    }

    xcb_connection_t *m_connection;
    xcb_window_t m_window;
};

void expectHungOnlyWhileBlocked()
{
    ChildProcess child(ChildProcess::Role{"showWindow"});
    ASSERT_EQ(child.nextLine(), "shown");
    const ProcessId pid = child.processId();
    // Pings are answered, again and again.
    EXPECT_TRUE(staysResponsive(pid, kHungAfter + 500ms));

    const auto blockedAt = std::chrono::steady_clock::now();
    child.write("block\n");
    ASSERT_TRUE(child.waitForBytesWritten());
    ASSERT_TRUE(becomesHung(pid));
    // The ping that went unanswered may have been sent a moment before the block.
    EXPECT_GE(std::chrono::steady_clock::now() - blockedAt, kHungAfter - kEarlierPing);

    ASSERT_EQ(child.nextLine(), "awake");
    EXPECT_TRUE(waitFor([&] { return !isProcessWindowHung(pid); }));
    EXPECT_TRUE(staysResponsive(pid, 1s));
}

} // namespace

/// Shows a window, says "shown", and blocks its GUI thread for kBlocked at each line of input.
TAVORIN_TEST_ROLE(showWindow)
{
    char name[] = "window";
    char *argv[] = {name, nullptr};
    int argc = 1;
    QGuiApplication application(argc, argv);
    QWindow window;
    window.resize(200, 100);
    window.show();
    if (!waitFor([&] { return window.isExposed(); }))
        return EXIT_FAILURE;
    say("shown");

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [] {
        char line[64];
        if (::read(STDIN_FILENO, line, sizeof line) <= 0) {
            QGuiApplication::quit();
            return;
        }
        std::this_thread::sleep_for(kBlocked);
        say("awake");
    });
    return QGuiApplication::exec();
}

TEST(WindowPing, SeesABlockedGuiThreadWithoutAWindowManager)
{
    const OwnDisplay display;
    expectHungOnlyWhileBlocked();
}

TEST(WindowPing, SeesABlockedGuiThreadUnderAWindowManager)
{
    const OwnDisplay display;
    const WindowManager windowManager;
    expectHungOnlyWhileBlocked();
}

TEST(WindowPing, AsksOnlyWindowsThatAnswerPingsAndForgetsThoseDestroyed)
{
    const OwnDisplay display;
    const quint32 pinged = getpid();
    const quint32 notPinged = getppid();
    std::optional<SilentWindow> silent(std::in_place, pinged, true);
    const SilentWindow withoutPings(notPinged, false);

    // Were it asked, it would be hung by the time the other is.
    EXPECT_FALSE(isProcessWindowHung(notPinged));
    ASSERT_TRUE(becomesHung(pinged));
    EXPECT_FALSE(isProcessWindowHung(notPinged));
    // Its changes would pile up unread on the asking connection once nobody asks any more.
    EXPECT_EQ(silent->selectedEvents(), 0u);

    // The closed window will never answer, and its process has no other.
    silent.reset();
    EXPECT_TRUE(waitFor([&] { return !isProcessWindowHung(pinged); }));

    for (const ProcessId pid : {ProcessId(0), ProcessId(-1), ProcessId(1) << 32, ProcessId(getpid() + 1)})
        EXPECT_FALSE(isProcessWindowHung(pid)) << pid;
}

TEST(WindowPing, IsNeverHungWithoutADisplay)
{
    const QByteArray display = qgetenv("DISPLAY");
    const auto restore = qScopeGuard([&] { qputenv("DISPLAY", display); });
    qunsetenv("DISPLAY");
    EXPECT_FALSE(isProcessWindowHung(getpid()));
}
