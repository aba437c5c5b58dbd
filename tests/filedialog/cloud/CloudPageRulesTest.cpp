#include <support/Test.h>

#include <tavorin/filedialog/cloud/CloudPageRules_p.h>

using namespace tavorin::filedialog::cloudpage;

namespace {

TEST(CloudPageRules, ALoadedDocumentsRouteChoosesTheView)
{
    constexpr std::optional<ContentView> kNone;
    const struct
    {
        bool first;
        bool second;
        bool embedded;
        const char *hash;
        std::optional<ContentView> view;
    } cases[] = {
        // A first load of content that is not embedded, without a route of its own, shows the user's documents.
        {true, false, false, "", PersonalView},
        {true, true, false, "", PersonalView},
        // Both flags: only a route that names its group chooses.
        {true, true, true, "#roaming/1", PersonalView},
        {true, true, true, "#myspace", PersonalView},
        {true, true, true, "x#mg", PersonalView},
        {true, true, true, "#cg/42", TeamView},
        {true, true, true, "#group", TeamView},
        {true, true, true, "#groups", kNone},
        {true, true, true, "#Group", kNone},
        {true, true, true, "#other", kNone},
        // Personal is tested first.
        {true, true, true, "#md#cd", PersonalView},
        // The first flag alone: a team's route, else the user's.
        {true, false, true, "#cd/7", TeamView},
        {true, false, true, "#other", PersonalView},
        {true, false, false, "#cg", TeamView},
        // A later load: content that is not embedded always shows the user's.
        {false, true, false, "#cg", PersonalView},
        {false, false, true, "#cg", TeamView},
        {false, true, true, "#other", PersonalView},
    };
    for (const auto &row : cases) {
        const QString hash = QString::fromLatin1(row.hash);
        EXPECT_EQ(contentView(row.first, row.second, row.embedded, hash, hash.isEmpty() ? kDefaultRoute : hash),
                  row.view)
            << row.first << row.second << row.embedded << " " << row.hash;
    }
}

TEST(CloudPageRules, TheEdgesReachFivePixelsIntoThePage)
{
    const QRect page(100, 50, 400, 300); // right and bottom just outside: 500, 350
    const struct
    {
        QPoint cursor;
        EdgeZone zone;
    } cases[] = {
        {{494, 200}, ClientZone}, {{495, 200}, RightZone},       {{499, 200}, RightZone},
        {{300, 344}, ClientZone}, {{300, 345}, BottomZone},      {{495, 345}, BottomRightZone},
        {{494, 344}, ClientZone}, {{600, 400}, BottomRightZone},
    };
    for (const auto &row : cases)
        EXPECT_EQ(edgeZone(page, row.cursor), row.zone) << row.cursor.x() << "," << row.cursor.y();
    EXPECT_EQ(zoneEdges(RightZone), Qt::RightEdge);
    EXPECT_EQ(zoneEdges(BottomZone), Qt::BottomEdge);
    EXPECT_EQ(zoneEdges(BottomRightZone), Qt::RightEdge | Qt::BottomEdge);
    EXPECT_EQ(zoneEdges(ClientZone), Qt::Edges());
}

} // namespace
