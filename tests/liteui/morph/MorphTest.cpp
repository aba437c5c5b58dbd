/*
 * Runs morphs on a recording target and checks the order of the events and the values left behind.
 * Target writes starts, updates, ends and option callbacks into one list, so comparing that list
 * shows how the four interleave. Short runs are waited for with waitFor, while runs of kEndless
 * hardly move, which lets a case stop, reverse or remove them midway. The last case with a manager
 * builds its own targets, because its callbacks destroy what called them.
 */
#include <support/Test.h>
#include <support/TestApplication.h>

#include <tavorin/liteui/morph/KMorphHelpFunc.h>
#include <tavorin/liteui/morph/KMorphManager.h>
#include <tavorin/liteui/morph/KMorphSupport.h>

using namespace tavorin::test;
using testing::IsEmpty;

namespace {

/// A run that no test sees the end of.
constexpr int kEndless = 100'000'000;
// A hundredth of kEndless is 1,000,000 units of duration, so ordinary delays between two lines
// stay within it.
constexpr double kDrift = 0.01;

class Target : public KMorphSupport
{
public:
    explicit Target(KMorphManager *servedBy)
        : manager(servedBy)
    {
        // By now `manager` is set and the override of morphManager() is in force, so the base
        // class can reach the manager.
        addMorphProperty("a", LowerBound);
    }

    KMorphManager *morphManager() override { return manager; }

    // The callback captures `this`, so the target must still exist when the run calls it.
    KMorphOption option(int duration, bool restart, const QString &callback)
    {
        return KMorphOption(duration, QEasingCurve::Linear, restart, [this, callback] { events << callback; });
    }

    KMorphManager *manager;
    QStringList events;

protected:
    // A bare name is an update, with commas between names; ">a" and "a>" are the start and end of
    // a forward run, "<a" and "a<" those of a backward one.
    void updateForMorphing(const QStringList &names) override { events << names.join(u','); }
    void morphStartEvent(const QString &name, bool forward) override { events << (forward ? ">" : "<") + name; }
    void morphEndEvent(const QString &name, bool forward) override { events << name + (forward ? ">" : "<"); }
};

class Morph : public testing::Test
{
protected:
    TestApplication application;
    // Declared before the target, which takes its raw pointer while being built.
    std::unique_ptr<KMorphManager> manager = std::make_unique<KMorphManager>();
    Target target{manager.get()};
};

} // namespace

TEST_F(Morph, RunsToItsEndInBothDirections)
{
    ASSERT_TRUE(target.runMorphForward("a", target.option(50, true, "done")));
    // The start event and a first update arrive within the call, before the event loop has a turn.
    EXPECT_EQ(target.events, (QStringList{">a", "a"}));
    ASSERT_TRUE(waitFor([&] { return !target.isMorphRunning("a"); }));
    // The number of ticks varies, so only the tail is compared: callback, last update, end event.
    EXPECT_EQ(target.events.mid(target.events.size() - 3), (QStringList{"done", "a", "a>"}));
    EXPECT_EQ(target.morphValue("a"), 1.0);
    EXPECT_EQ(target.morphTime("a"), 50);
    EXPECT_EQ(manager->timeSinceLastUpdate(), 0);

    target.events.clear();
    // The value is already 1.0 and no restart is asked for, so the run is accepted but stays
    // silent and drops its callback.
    EXPECT_TRUE(target.runMorphForward("a", target.option(50, false, "nothing to go")));
    EXPECT_THAT(target.events, IsEmpty());

    ASSERT_TRUE(target.runMorphBackward("a", 50));
    EXPECT_EQ(target.morphValue("a"), 1.0);
    ASSERT_TRUE(waitFor([&] { return target.events.contains("a<"); }));
    EXPECT_EQ(target.morphValue("a"), 0.0);
}

TEST_F(Morph, OneTickNamesAllRunningMorphsInOrder)
{
    target.addMorphProperty("c", 0.0);
    target.addMorphProperty("b", 0.0);
    Target idle(manager.get());
    target.runMorphForward("c", kEndless);
    target.runMorphForward("a", kEndless);
    target.events.clear();
    ASSERT_TRUE(waitFor([&] { return !target.events.isEmpty() && target.morphValue("a") > 0; }));
    // "c" was started first and "b" is at rest: a tick sorts the names and leaves out what does
    // not run.
    EXPECT_THAT(target.events, testing::Each(QString("a,c")));
    EXPECT_THAT(idle.events, IsEmpty());

    manager->stopAllMorphs();
    // Stopping everything takes a running morph to its destination; the resting "b" keeps its
    // value.
    EXPECT_EQ(target.morphValue("c"), 1.0);
    EXPECT_EQ(target.morphValue("b"), 0.0);
    EXPECT_EQ(manager->timeSinceLastUpdate(), 0);

    manager->setUpdateInterval(5);
    EXPECT_EQ(manager->updateIterval(), 10);
}

TEST_F(Morph, GoesOnFromItsValueUnlessRestarted)
{
    target.addMorphProperty("m", KMorphSupport::MiddleBound);
    target.runMorphForward("m", target.option(kEndless, false, "replaced"));
    EXPECT_NEAR(target.morphValue("m"), 0.5, kDrift);

    target.events.clear();
    // Without a restart the reversal is silent: no end, no start, and "replaced" is dropped
    // uncalled.
    target.runMorphBackward("m", target.option(kEndless / 2, false, "reversed"));
    EXPECT_NEAR(target.morphValue("m"), 0.5, kDrift);
    EXPECT_TRUE(target.isMorphRunning("m"));
    EXPECT_THAT(target.events, IsEmpty());

    target.runMorphForward("m", kEndless);
    // A plain duration restarts. The backward run is first completed with callback, update and
    // end, which leaves 0.0, and the new run starts there.
    EXPECT_EQ(target.events, (QStringList{"reversed", "m", "m<", ">m", "m"}));
    EXPECT_NEAR(target.morphValue("m"), 0.0, kDrift);
}

TEST_F(Morph, StopsAtTheOriginOrTheDestination)
{
    for (const bool forward : {true, false}) {
        for (const bool toOrigin : {true, false}) {
            ASSERT_TRUE(forward ? target.runMorphForward("a", kEndless) : target.runMorphBackward("a", kEndless));
            EXPECT_TRUE(target.stopMorph("a", toOrigin));
            // A backward run has its origin at 1.0, so stopping it at its destination (false ==
            // false) gives 0.0.
            EXPECT_EQ(target.morphValue("a"), forward == toOrigin ? 0.0 : 1.0);
        }
    }
}

TEST_F(Morph, RefusesWhatIsUnknownOrTaken)
{
    // The second call is reached only if the first returns false, so both refusals are checked.
    EXPECT_FALSE(target.addMorphProperty("a", 0.7) || target.addMorphProperty("", 0.7));
    EXPECT_EQ(target.morphValue("a"), 0.0);
    EXPECT_FALSE(target.runMorphForward("x", 1) || target.stopMorph("x", true));
    // 1.0 is the answer for an unknown name, and below also for a target without a manager.
    EXPECT_EQ(target.morphValue("x"), 1.0);

    Target unserved(nullptr);
    EXPECT_FALSE(unserved.runMorphForward("a", 1) || manager->removeMorphTarget(&unserved));
    EXPECT_EQ(unserved.morphValue("a"), 1.0);

    target.runMorphForward("a", target.option(kEndless, true, "cut"));
    target.events.clear();
    EXPECT_TRUE(manager->removeMorphTarget(&target));
    // Removal completes a running morph with the same three events as its own end.
    EXPECT_EQ(target.events, (QStringList{"cut", "a", "a>"}));
    EXPECT_FALSE(manager->removeMorphProperty("a", &target));
}

TEST_F(Morph, ACallbackMayTakeAwayWhatCalledIt)
{
    std::unique_ptr<Target> doomed;
    using Action = std::function<void()>;
    const Action actions[] = {
        [&] { doomed->runMorphBackward("a", kEndless); },
        [&] { manager->removeMorphProperty("a", doomed.get()); },
        [&] {
            manager->removeMorphTarget(doomed.get());
            doomed.reset();
        },
        [&] { manager.reset(); },
    };
    const Action endings[] = {
        [] {}, // the run's own end
        [&] { doomed->runMorphForward("a", kEndless); },
        [&] { manager->stopAllMorphs(); },
        [&] { manager->removeMorphProperty("a", doomed.get()); },
        [&] { manager->removeMorphTarget(doomed.get()); },
    };
    // Four actions times five endings make 20 rounds, each with a new manager and target, since an
    // action may have destroyed the last ones.
    for (const Action &action : actions) {
        for (const Action &ending : endings) {
            manager = std::make_unique<KMorphManager>();
            doomed = std::make_unique<Target>(manager.get());
            QString seen;
            // The text is read after the action, from the function object that the action has replaced.
            doomed->runMorphForward("a", KMorphOption(1, QEasingCurve::Linear, true, [&, text = QString("alive")] {
                                        action();
                                        seen = text;
                                    }));
            ending();
            ASSERT_TRUE(waitFor([&] { return seen == "alive"; }));
        }
    }
}

TEST(MorphInterpolation, TruncatesTowardZeroAndBoundsOnlyColours)
{
    using KMorphHelpFunc::interpolate;
    EXPECT_EQ(interpolate(QPoint(), QPoint(10, -10), 0.55), QPoint(5, -5));
    // The corners are interpolated, not the size: the right edge goes from 1 to 3 and gives 2,
    // hence a width of 3, where 2.5 would have been cut to 2.
    EXPECT_EQ(interpolate(QRect(0, 0, 2, 2), QRect(1, 1, 3, 3), 0.5), QRect(0, 0, 3, 3));
    EXPECT_EQ(interpolate(1.0, 3.0, 1.5), 4.0);
    // Red reaches 300 and is held at 255, green reaches -50 and is held at 0; alpha is 255 - 150 =
    // 105.
    EXPECT_EQ(interpolate(QColor(0, 100, 0), QColor(200, 0, 100, 155), 1.5), QColor(255, 0, 150, 105));
}
