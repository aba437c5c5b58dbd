#include "CloudPageRules_p.h"

namespace tavorin::filedialog::cloudpage {

RouteGroup routeGroup(const QString &route)
{
    const auto holds = [&route](const char *part) { return route.contains(QLatin1String(part)); };
    const auto is = [&route](const char *name) { return route == QLatin1String(name); };
    if (holds("#roaming") || holds("#md") || is("#myspace") || holds("#mg"))
        return RouteGroup::Personal;
    if (holds("#cg") || is("#group") || holds("#cd"))
        return RouteGroup::Team;
    return RouteGroup::Other;
}

std::optional<ContentView> contentView(bool first, bool second, bool embedded, const QString &hash,
                                       const QString &route)
{
    const RouteGroup group = routeGroup(route);
    const ContentView teamOrPersonal = group == RouteGroup::Team ? TeamView : PersonalView;
    if (first && !embedded && hash.isEmpty())
        return PersonalView;
    if (first && second) {
        // Only a route that names its group chooses a view here.
        if (group == RouteGroup::Other)
            return std::nullopt;
        return teamOrPersonal;
    }
    if (!first && !embedded)
        return PersonalView;
    return teamOrPersonal;
}

EdgeZone edgeZone(const QRect &page, QPoint cursor)
{
    // The page's right and bottom lie just outside it, as a window's rectangle has them.
    const bool right = cursor.x() >= page.x() + page.width() - kEdgeReach;
    const bool bottom = cursor.y() >= page.y() + page.height() - kEdgeReach;
    if (right && bottom)
        return BottomRightZone;
    if (right)
        return RightZone;
    if (bottom)
        return BottomZone;
    return ClientZone;
}

Qt::Edges zoneEdges(EdgeZone zone)
{
    switch (zone) {
    case RightZone:
        return Qt::RightEdge;
    case BottomZone:
        return Qt::BottomEdge;
    case BottomRightZone:
        return Qt::RightEdge | Qt::BottomEdge;
    case ClientZone:
        break;
    }
    return {};
}

} // namespace tavorin::filedialog::cloudpage
