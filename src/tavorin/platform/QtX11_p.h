#pragma once

#include <xcb/xcb.h>

namespace tavorin::platform::qtx11 {

/// The connection of Qt's xcb platform to the X server, or null when the application runs on another platform or does
/// not exist yet. Its replies and events belong to the GUI thread.
[[nodiscard]] xcb_connection_t *connection();
/// The root window of the primary screen on that connection, or none without it.
[[nodiscard]] xcb_window_t rootWindow();
/// The time of the last event that the application has seen from the X server, as the time of a request that must not
/// seem older than it; XCB_CURRENT_TIME without X.
[[nodiscard]] xcb_timestamp_t appTime();
/// The atom of `name` on that connection, made if need be; none without it.
[[nodiscard]] xcb_atom_t atom(const char *name);
/// Whether a window manager runs: the window that it names on the root window (_NET_SUPPORTING_WM_CHECK) names
/// itself. One that has gone leaves the root's property naming a window that no longer exists.
[[nodiscard]] bool hasWindowManager();
/// Whether the root window's _NET_SUPPORTED, where the window manager and the compositor announce what they do, names
/// `feature`.
[[nodiscard]] bool isAnnounced(xcb_atom_t feature);
/// The number of the X screen that the application runs on, as in the name of a screen's selections; 0 without X.
[[nodiscard]] int screenNumber();

} // namespace tavorin::platform::qtx11
