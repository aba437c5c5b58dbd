#pragma once

#include <cairo.h>

namespace tavorin::liteui {

/// The few functions of cairo that the library calls. Linking cairo would map it into every process at start-up, so it
/// is loaded on the first use instead.
struct Cairo
{
    decltype(&cairo_image_surface_create_for_data) imageSurfaceCreateForData = nullptr;
    decltype(&cairo_image_surface_create) imageSurfaceCreate = nullptr;
    decltype(&cairo_create) create = nullptr;
    decltype(&cairo_destroy) destroy = nullptr;
    decltype(&cairo_get_target) getTarget = nullptr;
    decltype(&cairo_surface_flush) surfaceFlush = nullptr;
    decltype(&cairo_surface_destroy) surfaceDestroy = nullptr;
    decltype(&cairo_status) status = nullptr;
};

/// Loaded once; null when the library or one of its functions is missing. Never unloaded.
[[nodiscard]] const Cairo *cairo();

} // namespace tavorin::liteui
