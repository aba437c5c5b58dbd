#include "Cairo_p.h"

#include <QLibrary>

namespace tavorin::liteui {

namespace {

constexpr int kCairoSoVersion = 2;

template<typename Function>
bool resolve(QLibrary &library, const char *name, Function &function)
{
    function = reinterpret_cast<Function>(library.resolve(name));
    return function != nullptr;
}

const Cairo *load()
{
    static QLibrary library(QStringLiteral("cairo"), kCairoSoVersion);
    static Cairo functions;
    const bool loaded = library.load()
        && resolve(library, "cairo_image_surface_create_for_data", functions.imageSurfaceCreateForData)
        && resolve(library, "cairo_image_surface_create", functions.imageSurfaceCreate)
        && resolve(library, "cairo_create", functions.create) && resolve(library, "cairo_destroy", functions.destroy)
        && resolve(library, "cairo_get_target", functions.getTarget)
        && resolve(library, "cairo_surface_flush", functions.surfaceFlush)
        && resolve(library, "cairo_surface_destroy", functions.surfaceDestroy)
        && resolve(library, "cairo_status", functions.status);
    return loaded ? &functions : nullptr;
}

} // namespace

const Cairo *cairo()
{
    static const Cairo *const functions = load();
    return functions;
}

} // namespace tavorin::liteui
