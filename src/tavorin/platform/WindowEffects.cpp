/*
 * Sets or deletes the blur property on a window, reads the window's depth and names its off-screen
 * pixmap, over the connection that qtx11 hands out. The requests made here wait for the server's
 * answer, so a refusal comes back as false or 0 at the cost of a round trip. Only the pixmap needs
 * the Composite functions, which are resolved once and shared by later calls.
 */
#include "WindowEffects.h"

#include "QtX11_p.h"
#include "XConnection_p.h"

#include <QByteArray>
#include <QLibrary>

#include <xcb/composite.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace tavorin::platform {

namespace {

constexpr char kBlurBehind[] = "_KDE_NET_WM_BLUR_BEHIND_REGION";
constexpr int kAlphaDepth = 32;
constexpr uint32_t kFormat32 = 32;

/// The Composite extension's client library. Few processes ever ask for a window's contents, so it is loaded by the
/// first that does.
struct Composite
{
    // decltype takes the signatures from the header without using the symbols, so the program need
    // not link to the library.
    decltype(&xcb_composite_query_version) queryVersion = nullptr;
    decltype(&xcb_composite_query_version_reply) queryVersionReply = nullptr;
    decltype(&xcb_composite_name_window_pixmap_checked) nameWindowPixmap = nullptr;
};

constexpr int kCompositeSoVersion = 0;
// Naming a window's pixmap came with 0.2.
constexpr uint32_t kCompositeMajor = 0;
constexpr uint32_t kCompositeMinor = 2;

// The static's initialiser runs once even when threads race for it. A failed load is kept as null
// and not tried again.
const Composite *composite()
{
    static const Composite *const functions = []() -> const Composite * {
        static QLibrary library(QStringLiteral("xcb-composite"), kCompositeSoVersion);
        static Composite loaded;
        loaded.queryVersion =
            reinterpret_cast<decltype(loaded.queryVersion)>(library.resolve("xcb_composite_query_version"));
        loaded.queryVersionReply =
            reinterpret_cast<decltype(loaded.queryVersionReply)>(library.resolve("xcb_composite_query_version_reply"));
        loaded.nameWindowPixmap = reinterpret_cast<decltype(loaded.nameWindowPixmap)>(
            library.resolve("xcb_composite_name_window_pixmap_checked"));
        // All three or none: callers test one pointer and may then call any of them.
        return loaded.queryVersion && loaded.queryVersionReply && loaded.nameWindowPixmap ? &loaded : nullptr;
    }();
    return functions;
}

} // namespace

bool isBlurBehindSupported()
{
    return qtx11::isAnnounced(qtx11::atom(kBlurBehind));
}

bool setBlurBehind(WId window, bool enable)
{
    xcb_connection_t *x = qtx11::connection();
    const xcb_atom_t blur = qtx11::atom(kBlurBehind);
    if (!window || blur == XCB_ATOM_NONE)
        return false;
    // An empty region stands for the whole window.
    const xcb_void_cookie_t cookie = enable
        ? xcb_change_property_checked(x, XCB_PROP_MODE_REPLACE, xcb_window_t(window), blur, XCB_ATOM_CARDINAL,
                                      kFormat32, 0, nullptr)
        : xcb_delete_property_checked(x, xcb_window_t(window), blur);
    // The check yields null on success. Deleting a property that is not set is no error, so
    // withdrawing twice succeeds.
    return !owned(xcb_request_check(x, cookie));
}

bool hasAlphaChannel(WId window)
{
    xcb_connection_t *x = qtx11::connection();
    if (!x || !window)
        return false;
    // A window that is gone gives no reply, and so counts as having no alpha.
    const auto geometry = owned(xcb_get_geometry_reply(x, xcb_get_geometry(x, xcb_drawable_t(window)), nullptr));
    return geometry && geometry->depth == kAlphaDepth;
}

std::uint32_t windowContentsPixmap(WId window)
{
    xcb_connection_t *x = qtx11::connection();
    const Composite *functions = composite();
    if (!x || !window || !functions)
        return 0;
    const auto version =
        owned(functions->queryVersionReply(x, functions->queryVersion(x, kCompositeMajor, kCompositeMinor), nullptr));
    // Version 0.1 is turned away; 0.2, 0.4 and 1.0 pass. No reply means that the server lacks the
    // extension.
    if (!version || (version->major_version == kCompositeMajor && version->minor_version < kCompositeMinor))
        return 0;
    const xcb_pixmap_t pixmap = xcb_generate_id(x);
    // The id is chosen on this side and names nothing until the server accepts the request, which
    // it refuses for a window that is not redirected.
    if (owned(xcb_request_check(x, functions->nameWindowPixmap(x, xcb_window_t(window), pixmap))))
        return 0;
    return pixmap;
}

} // namespace tavorin::platform
