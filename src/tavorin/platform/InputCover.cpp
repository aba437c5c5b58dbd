#include "InputCover.h"

#include "QtX11_p.h"

#include <xcb/xcb.h>

#include <cstdlib>

namespace tavorin::platform {
namespace {

// An X window can be no larger: the cover need not follow a window that grows later.
constexpr uint16_t kLargestSide = 32767;

// Events that the cover takes and does not hand on to the window below it.
constexpr uint32_t kSwallowed = XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE | XCB_EVENT_MASK_BUTTON_PRESS
    | XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION | XCB_EVENT_MASK_BUTTON_MOTION;

} // namespace

InputCover::InputCover(WId window)
{
    xcb_connection_t *connection = qtx11::connection();
    if (!connection || window == 0)
        return;

    const auto target = static_cast<xcb_window_t>(window);
    xcb_generic_error_t *error = nullptr;
    auto *geometry = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, target), &error);
    std::free(error);
    if (!geometry)
        return;
    std::free(geometry);

    const xcb_window_t cover = xcb_generate_id(connection);
    const uint32_t values[] = {kSwallowed};
    const xcb_void_cookie_t created =
        xcb_create_window_checked(connection, XCB_COPY_FROM_PARENT, cover, target, 0, 0, kLargestSide, kLargestSide, 0,
                                  XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_DONT_PROPAGATE, values);
    if (xcb_generic_error_t *failure = xcb_request_check(connection, created)) {
        std::free(failure);
        return;
    }
    xcb_map_window(connection, cover);
    xcb_flush(connection);
    m_cover = cover;
}

InputCover::~InputCover()
{
    xcb_connection_t *connection = qtx11::connection();
    if (m_cover == 0 || !connection)
        return;
    // The covered window may be gone, and the cover with it.
    std::free(
        xcb_request_check(connection, xcb_destroy_window_checked(connection, static_cast<xcb_window_t>(m_cover))));
}

} // namespace tavorin::platform
