#include <support/Test.h>
#include <support/TestApplication.h>

#include <tavorin/app/KAppMgr.h>
#include <tavorin/diag/usage/KDcInfoC.h>
#include <tavorin/diag/usage/KUserSpecialService.h>
#include <tavorin/diag/watchdog/KWatchDogCore_p.h>
#include <tavorin/i18n/KAppTranslators.h>
#include <tavorin/plugin/KPluginManager.h>
#include <tavorin/runtime/Identity.h>
#include <tavorin/runtime/cache/KCacheFileManager.h>
#include <tavorin/runtime/tasks/KAsyncScheduler.h>
#include <tavorin/runtime/tasks/KThreadTiming.h>

#include <QDirIterator>

using namespace tavorin;
using namespace tavorin::test;

TEST(CoreApplication, GivesTheProcessItsIdentity)
{
    writeFile(installationPath("cfgs/deployment.ini"), "[Maker]\nDomain=maker.example\n");
    {
        TestApplication app("pzx");
        EXPECT_EQ(KCoreApplication::instance(), &app);
        EXPECT_EQ((QStringList{zrt::organization(), zrt::appName(), zrt::productName(), zrt::productVersion()}),
                  (QStringList{"Fennick", "pzx", app.kProductName, app.kProductVersion}));
        EXPECT_EQ((QStringList{app.organizationName(), app.organizationDomain(), app.applicationName()}),
                  (QStringList{"Fennick", "maker.example", "pzx"}));
        EXPECT_EQ(app.property("productName").toString(), app.kProductName);

        app.setProperty("productVersion", "x");
        EXPECT_EQ(app.applicationVersion(), "x");
    }
    EXPECT_FALSE(zrt::isInited());
    EXPECT_EQ(KCoreApplication::instance(), nullptr);
}

TEST(CoreApplication, KeepsAnEarlierIdentityButNamesItself)
{
    zrt::init("Other", "Product", "1", "first");
    const TestApplication app("second");
    EXPECT_EQ(zrt::appName(), "first");
    EXPECT_EQ(app.applicationName(), "second");
}

TEST(CoreApplication, MakesItsFourServicesInOrderAndTheRestOnFirstUse)
{
    TestApplication app;
    // Qt's own children (the event dispatcher, the style, ...) come first.
    const auto ours = [&app] {
        const QObjectList children = app.children();
        return children.mid(children.indexOf(app.getCacheFileManager()));
    };
    EXPECT_EQ(ours(),
              (QObjectList{app.getCacheFileManager(), app.getWatchDogCore(), app.getThreadTiming(), app.getDcInfo()}));
    EXPECT_EQ(app.property(KCacheFileManager::kApplicationProperty).value<QObject *>(), app.getCacheFileManager());

    const auto madeOnce = [&app](auto make) {
        QObject *first = make();
        return first && first->parent() == &app && make() == first;
    };
    EXPECT_TRUE(madeOnce([&] { return app.translator(); }));
    EXPECT_TRUE(madeOnce([&] { return app.asyncScheduler(); }));
    EXPECT_TRUE(madeOnce([] { return KAppMgr::getInstance(); }));
    EXPECT_TRUE(madeOnce([] { return KPluginManager::getInstance(); }));
    EXPECT_EQ(ours().size(), 8);
}

TEST(CoreApplication, PublishesItsServicesAndLeavesNoStrayFiles)
{
    {
        TestApplication app;
        ASSERT_NE(app.getDcInfo(), nullptr);
        EXPECT_EQ(KDcInfoC::instance(), app.getDcInfo());
        EXPECT_EQ(app.property("__tavorin_kdcinfoc__").value<QObject *>(), app.getDcInfo());
        app.stopAsyncScheduler();
        EXPECT_EQ(app.findChild<KAsyncScheduler *>(), nullptr);
        app.runAndQuit();
    }
    EXPECT_EQ(KDcInfoC::instance(), nullptr);

    QDirIterator entries(sandboxRoot(), QDir::AllEntries | QDir::Hidden, QDirIterator::Subdirectories);
    while (entries.hasNext())
        EXPECT_THAT(entries.next().toStdString(), testing::Not(testing::ContainsRegex(R"(\\|HKEY_)")));
}

TEST(CoreApplication, HandsOutTheUserSpecialServiceThatItsPropertyHolds)
{
    constexpr char kProperty[] = "__Tavorin_UserspecialservicePropName__";
    EXPECT_EQ(KCoreApplication::getKUserSpecialService(), nullptr);

    TestApplication app;
    QObject stranger;
    app.setProperty(kProperty, QVariant::fromValue(&stranger));
    EXPECT_EQ(app.getKUserSpecialService(), nullptr);

    app.setProperty(kProperty, {});
    KUserSpecialService *service = app.getKUserSpecialService();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(KUserSpecialService::instance(), service);
    EXPECT_EQ(app.property(kProperty).value<QObject *>(), service);
    EXPECT_EQ(service->parent(), &app);
}

TEST(CoreApplication, EndsItsTasksBeforeTheRuntime)
{
    struct Task : KAsyncTask
    {
        ~Task() override { EXPECT_TRUE(zrt::isInited()); }
        void doRun() override { }
    };

    QPointer<Task> task;
    {
        TestApplication app;
        EXPECT_EQ(app.asyncScheduler(), app.asyncScheduler());
        task = new Task;
        EXPECT_TRUE(app.asyncScheduler()->addTask(task));
    }
    EXPECT_FALSE(task);
}
