#include "ManagerFixture.h"

#include <tavorin/plugin/KPluginLifeHelper.h>
#include <tavorin/plugin/KPluginMonitor.h>

#include <QSignalSpy>

namespace tavorin::test {
namespace {

class Monitor : public ManagerFixture
{
protected:
    /// Ships a plug-in whose span is given in seconds from now.
    static void shipWithSpan(const QString &name, qint64 start, qint64 end)
    {
        const auto timeIn = [](qint64 seconds) {
            return QDateTime::currentDateTime().addSecs(seconds).toString("yyyy-MM-dd hh:mm:ss").toUtf8();
        };
        writeFile(installationPath("addons/" + name + "/life.cfg"),
                  "[Common]\nStartTime=" + timeIn(start) + "\nEndTime=" + timeIn(end) + '\n');
    }
};

/// Notes whether the span is open after each signal.
class Life : public KPluginLifeHelper
{
public:
    explicit Life(const QString &plugin)
        : KPluginLifeHelper(plugin, KPluginManager::getInstance(), nullptr)
    {
        connect(this, &KPluginLifeHelper::effected, [this] { changes << true; });
        connect(this, &KPluginLifeHelper::invalid, [this] { changes << false; });
    }

    QVector<bool> changes;
};

TEST_F(Monitor, AnswersALocalFailureOnceAndStillHearsOfALaterLoad)
{
    m_publisher.publishList(1, {publishModule("notes", "1.0.0.1")});
    KPluginMonitor monitor(nullptr, startManager(), "notes");
    KPluginMonitor unlisted(nullptr, startManager(), "unlisted");
    const QSignalSpy answers(&monitor, &KPluginMonitor::loadFinished);
    const QSignalSpy unlistedAnswers(&unlisted, &KPluginMonitor::loadFinished);
    const QSignalSpy progress(&monitor, &KPluginMonitor::loadProgress);

    unlisted.execute(/*localOnly=*/false);
    for (const int count : {1, 2}) {
        monitor.execute(/*localOnly=*/true);
        ASSERT_TRUE(waitFor([&] { return answers.size() >= count; }));
    }
    EXPECT_EQ(server().count(".7z"), 0);
    monitor.getPlugin()->load();
    ASSERT_TRUE(waitFor([&] { return !monitor.getPluginPath().isEmpty(); }));

    EXPECT_EQ(answers, (QList<QVariantList>{{false}, {false}, {true}}));
    EXPECT_EQ(unlistedAnswers, QList<QVariantList>{{false}});
    EXPECT_EQ(monitor.getPluginPath(), monitor.getPlugin()->localPath());
    EXPECT_FALSE(progress.isEmpty());
}

TEST_F(Monitor, ASpanIsOpenOnlyFromItsStartToItsEnd)
{
    constexpr qint64 kYear = 365 * 24 * 60 * 60;
    setProductValue("Product/SetupPluginsListQpx", "open:t,past:t,distant:t,reversed:t,none:t,soon:t");
    shipWithSpan("open", 0, kYear);
    shipWithSpan("past", -kYear, 0);
    shipWithSpan("distant", kYear, 2 * kYear);
    shipWithSpan("reversed", 2, 1);
    startManager();
    shipWithSpan("soon", 2, 7);
    const Life open("open");
    const Life closed[] = {Life("past"), Life("distant"), Life("reversed"), Life("none"), Life("unlisted")};
    const Life soon("soon");

    ASSERT_TRUE(waitFor([&] { return soon.changes.contains(true) && !soon.isValid(); }));

    // On a busy machine the span has begun by the time that the plug-in is loaded.
    EXPECT_THAT(soon.changes, testing::AnyOf(QVector{false, true, false}, QVector{true, false}));
    EXPECT_EQ(soon.getPath(), "");
    EXPECT_EQ(open.changes, QVector{true});
    EXPECT_EQ(open.getPath(), installationPath("addons/open"));
    for (const Life &life : closed)
        EXPECT_EQ(life.changes, QVector{false});
}

} // namespace
} // namespace tavorin::test
