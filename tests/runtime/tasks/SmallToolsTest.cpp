#include <support/Test.h>
#include <support/TestApplication.h>

#include <tavorin/runtime/tasks/KAtExit.h>
#include <tavorin/runtime/tasks/KReferencedTimer.h>
#include <tavorin/runtime/tasks/KTasksExecutor.h>
#include <tavorin/runtime/tasks/KThreadTiming.h>

#include <QSignalSpy>

using namespace tavorin::test;

TEST(ThreadTiming, WaitsForTheHostOnlyInTheSuitesOwnApplications)
{
    TestApplication app("vcs");
    KThreadTiming *own = app.getThreadTiming();
    QSignalSpy ownSpy(own, &KThreadTiming::threadTiming);

    app.setApplicationName("Qpx");
    KThreadTiming secondary;
    ASSERT_TRUE(waitFor([&] { return secondary.isThreadTimingFinished(); }));
    EXPECT_FALSE(own->isThreadTimingFinished());

    own->notifyThreadTiming();
    own->notifyThreadTiming();
    EXPECT_TRUE(own->isThreadTimingFinished());
    EXPECT_EQ(ownSpy.count(), 1);
}

TEST(AtExit, RunsNewestFirstAndEndsWithAnyInstance)
{
    QString trace;
    const auto note = [&](char step) { KAtExit::registerAtExit([&trace, step] { trace += QLatin1Char(step); }); };
    note('x');
    KAtExit::processCallbacksNow();
    {
        const KAtExit owner;
        note('1');
        KAtExit::registerAtExit([&] { note('x'); });
        KAtExit::registerAtExit(&KAtExit::processCallbacksNow);
        note('2');
        KAtExit::processCallbacksNow();
        EXPECT_EQ(trace, "21");

        note('3');
        KAtExit{};
        EXPECT_EQ(trace, "213");
        note('x');
    }
    EXPECT_EQ(trace, "213");
}

TEST(TasksExecutor, RunsEachTaskOnceAndNewOnesNextTime)
{
    QString trace;
    KTasksExecutor executor;
    KTasksExecutor::KTask stopped([&] { trace += "x"; });
    stopped.setStop();
    executor.addTask(stopped);
    executor.addTask({[&] {
        executor.exec();
        executor.addTask({[&] { trace += "c"; }});
        trace += "a";
    }});
    executor.addTask({[&] { trace += "b"; }});

    executor.exec();
    EXPECT_EQ(trace, "ba");
    executor.exec();
    EXPECT_EQ(trace, "bac");
}

TEST(ReferencedTimer, RunsWhileItIsReferenced)
{
    const TestApplication app;
    KReferencedTimer timer;
    const std::pair<const char *, bool> steps[] = {
        {"releaseReference", false}, {"addReference", true}, {"start", true}, {"releaseReference", true},
        {"releaseReference", false}, {"addReference", true}, {"stop", false}, {"addReference", true},
        {"releaseReference", false},
    };
    for (const auto &step : steps) {
        ASSERT_TRUE(QMetaObject::invokeMethod(&timer, step.first));
        EXPECT_EQ(timer.isActive(), step.second) << "step " << &step - steps;
    }
}
