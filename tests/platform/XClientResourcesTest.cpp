#include <support/Test.h>

#include <tavorin/platform/XClientResources.h>

#include <QScopeGuard>

#include <xcb/xcb.h>

#include <cstdlib>

using namespace tavorin::test;
using namespace tavorin::platform;

namespace {

constexpr int kPixmaps = 25;

} // namespace

/// Connects to the display, says "connected", and makes the pixmaps that each line of input asks for.
TAVORIN_TEST_ROLE(makePixmaps)
{
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    const auto disconnect = qScopeGuard([&] { xcb_disconnect(connection); });
    if (xcb_connection_has_error(connection))
        return EXIT_FAILURE;
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    say("connected");
    for (std::string line; std::getline(std::cin, line);) {
        for (int made = 0, count = std::stoi(line); made < count; ++made)
            xcb_create_pixmap(connection, screen->root_depth, xcb_generate_id(connection), screen->root, 1, 1);
        // A round trip: the server has made them once it answers.
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
        say("made");
    }
    return EXIT_SUCCESS;
}

TEST(XClientResources, CountsTheXPixmapsOfAProcess)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        GTEST_SKIP() << "No display";
    ChildProcess child(ChildProcess::Role{"makePixmaps"});
    ASSERT_EQ(child.nextLine(), "connected");
    const std::optional<quint32> before = xResourceCount(child.processId());
    ASSERT_TRUE(before) << "The display lacks the X-Resource extension";

    child.write(QByteArray::number(kPixmaps) + '\n');
    ASSERT_EQ(child.nextLine(), "made");
    EXPECT_GE(xResourceCount(child.processId()), *before + kPixmaps);

    child.killNow();
    EXPECT_TRUE(waitFor([&] { return xResourceCount(child.processId()) == 0u; }));
    for (const ProcessId pid : {ProcessId(0), ProcessId(-1), ProcessId(1) << 32})
        EXPECT_EQ(xResourceCount(pid), 0u) << pid;
}

TEST(XClientResources, NeedsADisplay)
{
    const QByteArray display = qgetenv("DISPLAY");
    const auto restore = qScopeGuard([&] { qputenv("DISPLAY", display); });
    qunsetenv("DISPLAY");
    EXPECT_FALSE(xResourceCount(QCoreApplication::applicationPid()));
    qputenv("DISPLAY", ":65000");
    EXPECT_FALSE(xResourceCount(QCoreApplication::applicationPid()));
}
