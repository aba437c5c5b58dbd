#include <support/Test.h>
#include <support/TestApplication.h>
#include <support/apps/Catalogue.h>

#include <tavorin/app/KAppContext.h>
#include <tavorin/app/KAppMgr.h>
#include <tavorin/app/KAppRunnerFactory.h>
#include <tavorin/runtime/tasks/KThreadTiming.h>

#include <QSignalSpy>

using namespace tavorin::test;

namespace {

TEST(KAppMgr, IsSharedThroughTheApplication)
{
    EXPECT_EQ(KAppMgr::getInstance(), nullptr);
    TestApplication application;
    const KAppMgr *manager = KCoreApplication::getAppMgr();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(application.property("__TAVORIN_KAppManager__").value<QObject *>(), manager);

    application.setProperty("__TAVORIN_KAppManager__", QVariant::fromValue<QObject *>(&application));
    EXPECT_EQ(KAppMgr::getInstance(), nullptr);
}

TEST(KAppMgr, StartsAndStopsTheCatalogue)
{
    TestApplication application;
    Catalogue catalogue;
    QCoreApplication::processEvents();
    EXPECT_EQ(catalogue.inits, 1);

    application.getThreadTiming()->notifyThreadTiming();
    EXPECT_EQ(catalogue.inits, 1);
    EXPECT_TRUE(waitFor([&] { return catalogue.inits == 2; }));

    catalogue.inited = true;
    KAppMgr::getInstance()->init();
    TestApplication::runAndQuit();
    EXPECT_EQ(catalogue.inits, 2);
    EXPECT_EQ(catalogue.terms, 1);
}

TEST(KAppMgr, AManagerMadeAfterStartUpStillInitialisesOnceTheLoopRuns)
{
    TestApplication application;
    application.getThreadTiming()->notifyThreadTiming();
    EXPECT_EQ(QMetaType::type("KAppContext"), QMetaType::UnknownType);
    Catalogue catalogue;
    EXPECT_NE(QMetaType::type("KAppContext"), QMetaType::UnknownType);
    EXPECT_EQ(catalogue.inits, 1);
    EXPECT_TRUE(waitFor([&] { return catalogue.inits == 2; }));
}

TEST(KAppMgr, ForgetsACatalogueThatIsUnregisteredReplacedOrDeleted)
{
    TestApplication application;
    KAppMgr *manager = KAppMgr::getInstance();
    const QSignalSpy loaded(manager, &KAppMgr::loadFinished);
    auto catalogue = std::make_unique<Catalogue>();
    KAppObj *app = catalogue->add("notes");
    EXPECT_EQ(manager->getApp("notes"), app);
    Q_EMIT catalogue->loadFinished();

    manager->unRegisterAppMgrImpl();
    Q_EMIT catalogue->loadFinished();
    EXPECT_EQ(loaded.count(), 1);
    EXPECT_FALSE(app->run(KAppContext()));

    manager->registerAppMgrImpl(catalogue.get());
    manager->registerAppMgrImpl(&application);
    EXPECT_EQ(manager->getApp("notes"), nullptr);

    manager->registerAppMgrImpl(catalogue.get());
    catalogue.reset();
    EXPECT_FALSE(manager->isLoaded());
    TestApplication::runAndQuit();
}

struct WillingRunner : KBaseAppRunner
{
    using KBaseAppRunner::KBaseAppRunner;
    bool run(KAppObj *, const KAppContext &) override { return true; }
};

TEST(KAppRunner, KeepsOneRunnerForEachRegisteredType)
{
    TestApplication application;
    Catalogue catalogue;
    KAppObj *app = catalogue.add("macro", R"("type": "script")");
    KAppRunnerFactoryItem<WillingRunner> item("script");
    app->load(KAppObj::Automatic, false);
    EXPECT_FALSE(app->run(KAppContext()));

    KAppRunnerFactory::registerRunner(&item);
    EXPECT_FALSE(catalogue.add("unloaded", R"("type": "script")")->run(KAppContext()));
    EXPECT_TRUE(app->run(KAppContext()));
    EXPECT_TRUE(app->run(KAppContext()));
    EXPECT_EQ(catalogue.appRunner()->children().size(), 1);
}

TEST(KAppRunner, TheFirstItemOfATypeWinsAndAnyRemovesIt)
{
    QObject owner;
    {
        KAppRunnerFactoryItem<WillingRunner> second("pluginApp");
        KAppRunnerFactory::registerRunner(&second);
        KBaseAppRunner *runner = KAppRunnerFactory::createRunner("pluginApp", &owner);
        ASSERT_NE(runner, nullptr);
        EXPECT_EQ(dynamic_cast<WillingRunner *>(runner), nullptr);
    }
    EXPECT_EQ(KAppRunnerFactory::createRunner("pluginApp", &owner), nullptr);
}

} // namespace
