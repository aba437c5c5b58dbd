#include "WindowResize.h"

#include "QtX11_p.h"
#include "XConnection_p.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace tavorin::platform {

namespace {

// The directions of _NET_WM_MOVERESIZE (Extended Window Manager Hints).
enum Direction : uint32_t {
    SizeTopLeft = 0,
    SizeTop = 1,
    SizeTopRight = 2,
    SizeRight = 3,
    SizeBottomRight = 4,
    SizeBottom = 5,
    SizeBottomLeft = 6,
    SizeLeft = 7,
    Move = 8,
    SizeKeyboard = 9,
    MoveKeyboard = 10,
    NoDirection = 0xff,
};

constexpr uint32_t kLeftButton = 1;
constexpr uint32_t kSourceApplication = 1;
constexpr uint8_t kFormat32 = 32;

Direction direction(Qt::Edges edges)
{
    const bool top = edges & Qt::TopEdge;
    const bool bottom = edges & Qt::BottomEdge;
    if (edges & Qt::LeftEdge)
        return top ? SizeTopLeft : bottom ? SizeBottomLeft : SizeLeft;
    if (edges & Qt::RightEdge)
        return top ? SizeTopRight : bottom ? SizeBottomRight : SizeRight;
    return top ? SizeTop : bottom ? SizeBottom : NoDirection;
}

/// The window manager takes the left button's release with the pointer, so we hand ourselves the release that the X
/// server would have sent. Without it Qt takes the button for held, and keeps the window that had the press, which it
/// uses again when a window is hidden: a native child window destroyed before its top-level was then read after it
/// was freed.
void sendReleaseToSelf(xcb_connection_t *connection, xcb_window_t root, xcb_window_t window,
                       const xcb_query_pointer_reply_t &pointer)
{
    xcb_button_release_event_t event;
    std::memset(&event, 0, sizeof event);
    event.response_type = XCB_BUTTON_RELEASE;
    event.detail = kLeftButton;
    event.time = qtx11::appTime();
    event.root = root;
    event.event = window;
    event.root_x = pointer.root_x;
    event.root_y = pointer.root_y;
    event.event_x = pointer.win_x;
    event.event_y = pointer.win_y;
    // The state before the release, as the server reports it.
    event.state = pointer.mask | XCB_BUTTON_MASK_1;
    event.same_screen = pointer.same_screen;
    // Sent with no event mask, it goes to the client that made the window: this one.
    xcb_send_event(connection, false, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&event));
}

bool sendMoveResize(WId window, Direction where)
{
    xcb_connection_t *connection = qtx11::connection();
    if (!connection || where == NoDirection || !window)
        return false;

    const xcb_window_t root = qtx11::rootWindow();
    const auto target = static_cast<xcb_window_t>(window);
    const xcb_atom_t moveResize = qtx11::atom("_NET_WM_MOVERESIZE");
    // Without a window manager that does it, the caller moves the window itself: the press's grab must stay ours.
    if (!qtx11::hasWindowManager() || !qtx11::isAnnounced(moveResize))
        return false;
    const auto pointer = owned(xcb_query_pointer_reply(connection, xcb_query_pointer(connection, target), nullptr));
    const bool byPointer = where != MoveKeyboard && where != SizeKeyboard;
    // A press that has ended already, as one handled late on a busy machine has, is not handed over: the window
    // manager would hold the pointer until the next release.
    if (!pointer || (byPointer && !(pointer->mask & XCB_BUTTON_MASK_1)))
        return false;

    // The window manager can grab the pointer only once we have let go of the grab that the press gave us.
    xcb_ungrab_pointer(connection, XCB_CURRENT_TIME);
    xcb_client_message_event_t event;
    std::memset(&event, 0, sizeof event);
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = kFormat32;
    event.window = target;
    event.type = moveResize;
    event.data.data32[0] = static_cast<uint32_t>(pointer->root_x);
    event.data.data32[1] = static_cast<uint32_t>(pointer->root_y);
    event.data.data32[2] = where;
    event.data.data32[3] = kLeftButton;
    event.data.data32[4] = kSourceApplication;
    xcb_send_event(connection, false, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&event));
    if (byPointer)
        sendReleaseToSelf(connection, root, target, *pointer);
    xcb_flush(connection);
    return true;
}

} // namespace

bool beginWindowResize(WId window, Qt::Edges edges)
{
    return sendMoveResize(window, direction(edges));
}

bool beginWindowMove(WId window)
{
    return sendMoveResize(window, Move);
}

bool beginKeyboardMove(WId window)
{
    return sendMoveResize(window, MoveKeyboard);
}

bool beginKeyboardResize(WId window)
{
    return sendMoveResize(window, SizeKeyboard);
}

} // namespace tavorin::platform
