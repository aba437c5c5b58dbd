#include "CallingPage.h"

#include <support/TestApplication.h>
#include <support/apps/Catalogue.h>

#include <tavorin/plugin/KPlugin.h>
#include <tavorin/plugin/KPluginManager.h>

using namespace tavorin::test;

namespace {

const QString kListen = R"(
    listen('event.plugin.install.', ['start', 'progress', 'end', 'error']);
    function plugin(method, name) { call('plugin.' + method, {pluginName: name}); }
    function seen(name) { return events.filter(function (event) { return event.name == name; }); }
    function fractions() { return seen('progress').map(function (event) { return event.data.result.progress; }); }
    function story() {
        return events.filter(function (event) { return event.name != 'progress'; })
            .map(function (event) { return event.name + ' ' + event.data.result.name; }).join(', ');
    })";

QString refusal(const QString &message)
{
    return QString(R"([{"callstatus":"ok","errormsg":"%1","result":"failed"}])").arg(message);
}

class PluginHandler : public testing::Test
{
protected:
    void SetUp() override
    {
        publishSampleApp(publisher);
        const QString runner = installationPath("addons/pluginrunhost/pluginrunhost.so");
        writeFile(runner + ".p7s", publisher.moduleSignature(readFile(runner)));
        ASSERT_TRUE(startPluginManager());
    }

    void TearDown() override { TestApplication::runAndQuit(); }

    /// Holds the app's package back after its first bytes.
    void stallPackage() { publisher.server().stall(packagePath, 1000); }

    Publisher publisher;
    TestApplication application;
    Catalogue catalogue;
    const QString packagePath = Publisher::packagePath("sample", kSampleVersion);
    std::unique_ptr<CallingPage> page = std::make_unique<CallingPage>();
};

TEST_F(PluginHandler, APageInstallsAnAppAndRunsItThroughBothEntries)
{
    catalogue.addSample("notes");
    catalogue.addSample("clock", /*standalone=*/true);
    stallPackage();
    ASSERT_TRUE(page->open(kListen + "plugin('run', 'notes'); plugin('install', 'notes');"));
    ASSERT_TRUE(page->waitFor("fractions().some(function (part) { return part > 0.5 && part < 1; })"));
    EXPECT_EQ(page->answersTo("plugin('install', 'notes')"), "[]");
    EXPECT_EQ(page->evaluate("story()"), "start notes, start notes");

    publisher.server().heal();
    ASSERT_TRUE(page->waitFor("seen('end').length"));
    EXPECT_EQ(page->evaluate("story()"), "start notes, start notes, end notes app");
    EXPECT_EQ(page->evaluate("JSON.stringify(events.pop().data)"),
              R"({"callstatus":"ok","result":{"name":"notes app"}})");
    EXPECT_TRUE(sampleAppRuns().isEmpty());

    EXPECT_EQ(page->answersTo("plugin('run', 'notes'); plugin('run', 'clock')"), "[]");
    const QVariantList runs = sampleAppRuns();
    ASSERT_EQ(runs.size(), 2);
    for (const auto &[run, id] : {std::pair(runs[0].toMap(), "notes"), std::pair(runs[1].toMap(), "clock")}) {
        EXPECT_EQ(run["app"], id);
        EXPECT_EQ(run["appId"], id);
        EXPECT_EQ(run["source"], "public_jsApi");
        EXPECT_EQ(run["intParam"], 0);
        EXPECT_EQ(run["parent"].value<QWidget *>(), page->web().getWebView());
    }
    EXPECT_EQ(page->answersTo("plugin('install', 'notes')"), refusal("app has installed already"));
}

TEST_F(PluginHandler, AFailedDownloadIsAnErrorEventAndTheReloadedPageTriesAgain)
{
    catalogue.addSample("notes");
    publisher.server().fail(packagePath, 404);
    const QString script = kListen + "plugin('install', 'notes');";
    ASSERT_TRUE(page->open(script));
    ASSERT_TRUE(page->waitFor("seen('error').length"));
    EXPECT_EQ(page->evaluate("story()"), "start notes, error notes app");

    publisher.server().heal();
    ASSERT_TRUE(page->open(script));
    ASSERT_TRUE(page->waitFor("seen('end').length"));
    EXPECT_EQ(page->evaluate("story()"), "start notes, end notes app");
}

TEST_F(PluginHandler, AnInstallOutlastsItsView)
{
    const KAppObj *app = catalogue.addSample("notes");
    stallPackage();
    ASSERT_TRUE(page->open(kListen + "plugin('install', 'notes'); plugin('installPlugin', 'sample');"));
    ASSERT_TRUE(page->waitFor("fractions().some(function (part) { return part > 0.5; })"));
    page.reset();
    publisher.server().heal();
    EXPECT_TRUE(waitFor([&] { return app->isLoaded(); }));
}

TEST_F(PluginHandler, APageInstallsAndRunsAPlugin)
{
    const QString info = R"([{"callstatus":"ok","description":"A sample","name":"sample","pluginExist":%1,)"
                         R"("pluginName":"sample","version":"1.0.0.1"}])";
    ASSERT_TRUE(page->open(kListen));
    EXPECT_EQ(page->answersTo("plugin('getPluginInfo', 'sample')"), info.arg("false"));

    stallPackage();
    EXPECT_EQ(page->answersTo("plugin('installPlugin', 'sample'); plugin('installPlugin', 'sample')"), "[]");
    ASSERT_TRUE(page->waitFor("fractions().some(function (part) { return part > 0 && part < 1; })"));
    // The plug-in's own amounts, which come from a server, are not trusted to make sense.
    KPlugin *plugin = KPluginManager::getInstance()->getPlugin("sample");
    for (const auto &[total, done] : {std::pair<qint64, qint64>(0, 5), {10, -1}, {10, 30}, {4, 1}})
        Q_EMIT plugin->loadProgress(total, done);
    EXPECT_EQ(page->evaluate("JSON.stringify(fractions().slice(-4))"), "[0,0,1,0.25]");
    publisher.server().heal();
    ASSERT_TRUE(page->waitFor("seen('end').length"));
    EXPECT_EQ(page->answersTo("plugin('getPluginInfo', 'sample')"), info.arg("true"));
    EXPECT_EQ(page->answersTo("plugin('installPlugin', 'sample')"), refusal("plugin has installed already"));
    EXPECT_EQ(page->evaluate("story()"), "start sample, start sample, end sample");

    ASSERT_TRUE(waitFor([] { return KPluginManager::getPluginInstanceObject("pluginrunhost") != nullptr; }));
    page->evaluate("plugin('runPlugin', 'sample')");
    EXPECT_TRUE(waitFor([&] { return application.property("sampleAppRanAsPlugin").toBool(); }));
}

TEST_F(PluginHandler, AnswersWhatItKnowsAndRefusesTheRest)
{
    catalogue.addSample("notes");
    catalogue.add("lost", R"("name": "Lost", "pluginName": "unlisted")");
    ASSERT_TRUE(page->open(kListen));
    EXPECT_EQ(page->answersTo("plugin('getAppInfo', 'notes')"),
              R"([{"callstatus":"ok","description":"Takes notes","name":"notes app","pluginExist":false,)"
              R"("pluginName":"notes","version":"2.5"}])");

    for (const auto &[method, ifEmpty, ifUnknown] : std::initializer_list<std::array<QString, 3>>{
             {"installPlugin", "pluginName is empty", "plugin not found"},
             {"getPluginInfo", "pluginName is empty", "plugin not found"},
             {"runPlugin", "appName is empty", "plugin not found"},
             {"install", "appName is empty", "appObject not found"},
             {"run", "appName is empty", "appObject not found"},
             {"getAppInfo", "appName is empty", "app not found"},
         }) {
        EXPECT_EQ(page->answersTo("plugin('" + method + "', '')"), refusal(ifEmpty)) << method;
        EXPECT_EQ(page->answersTo("plugin('" + method + "', 'unknown')"), refusal(ifUnknown)) << method;
    }

    // Neither writes a result: the install reports through its events, and the list is never given.
    EXPECT_EQ(page->answersTo("plugin('install', 'lost'); plugin('getExistsPluginsList', 'notes')"), "[]");
    EXPECT_EQ(page->evaluate("story()"), "error Lost, start lost");
}

} // namespace
