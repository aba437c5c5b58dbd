#pragma once

#include <tavorin/Export.h>

#include <QRect>
#include <QString>

#include <optional>

/// The rules of the file dialog's cloud page that need no widget: which view a loaded document asks its page window
/// for, and where the page's edges size the dialog.
namespace tavorin::filedialog::cloudpage {

/// The route of a document whose page names none, unless the setting "hash" names another.
inline constexpr char kDefaultRoute[] = "#roaming";

/// What FDM_CLOUDCONTENT's lParam tells the page window: the user's own documents or a team's.
enum ContentView : qintptr {
    PersonalView = 0,
    TeamView = 1,
};

/// The group of a route: personal routes hold "#roaming", "#md" or "#mg", or are "#myspace"; team routes hold "#cg"
/// or "#cd", or are "#group". Personal is tested first; letter case counts.
enum class RouteGroup {
    Personal,
    Team,
    Other,
};
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT RouteGroup routeGroup(const QString &route);

/// The view that a document loaded with the content's flags asks for, or none when no message goes. `hash` is what
/// the document reported, `route` the route taken (hash, or the stored one where it is empty).
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT std::optional<ContentView> contentView(bool first, bool second, bool embedded,
                                                                             const QString &hash, const QString &route);

/// The zone of the page under the cursor, as the hit-test codes name them.
enum EdgeZone : int {
    ClientZone = 1,
    RightZone = 11,
    BottomZone = 15,
    BottomRightZone = 17,
};
/// How far inside the page's right and bottom edges a press sizes the dialog, in pixels: unscaled.
inline constexpr int kEdgeReach = 5;

/// The zone of `page` (screen pixels) that `cursor` lies in: within kEdgeReach of the right edge, of the bottom edge,
/// of both, or neither. A point outside the page to the right or below still counts as at the edge.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT EdgeZone edgeZone(const QRect &page, QPoint cursor);
/// The edges of the dialog that a zone sizes; none for the client zone.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT Qt::Edges zoneEdges(EdgeZone zone);

} // namespace tavorin::filedialog::cloudpage
