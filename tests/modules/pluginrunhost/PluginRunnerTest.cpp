/*
 * Tests the plugin that runs other plugins, loaded through the real plugin manager. Each test
 * first puts its plugins in place, then calls start(), then sends a run request by name. A module
 * that ran leaves its parameters in an application property, a program leaves a file, and a
 * refused request leaves an error in the log.
 */
#include <support/LogCapture.h>
#include <support/Test.h>
#include <support/TestApplication.h>
#include <support/plugins/Publisher.h>
#include <tavorin/plugin/KPlugin.h>
#include <tavorin/plugin/KPluginManager.h>
#include <tavorin/runtime/tasks/KThreadTiming.h>

#include <QFile>

using namespace tavorin::test;

namespace {

class PluginRunner : public testing::Test
{
protected:
    // Null until the manager has loaded the runner, which is what start() waits for.
    static QObject *runner() { return KPluginManager::getPluginInstanceObject("pluginrunhost"); }
    static QByteArray module() { return readFile(buildPath("tests/modules/pluginrunhost/runnable_plugin.so")); }

    /// Signs the shipped runner and has the manager load it.
    bool start()
    {
        const QString path = installationPath("addons/pluginrunhost/pluginrunhost.so");
        // The signature covers the module's bytes and lies beside it, so it must be written before
        // loading begins.
        writeFile(path + ".p7s", publisher.moduleSignature(readFile(path)));
        application.getThreadTiming()->notifyThreadTiming();
        return KPluginManager::getInstance() && waitFor([] { return runner() != nullptr; });
    }

    static void runPlugin(const QString &name, const QString &entry, const QString &params, const QString &type)
    {
        // The result tells only that the call was queued. Sending the posted events then delivers
        // it at once, so callers can check its effects right after.
        EXPECT_TRUE(QMetaObject::invokeMethod(runner(), "run", Qt::QueuedConnection, Q_ARG(QString, name),
                                              Q_ARG(QString, entry), Q_ARG(QString, params), Q_ARG(QString, type)));
        QCoreApplication::sendPostedEvents(runner());
    }

    void TearDown() override { TestApplication::runAndQuit(); }

    // Declared before the application, so it is created earlier and outlives it.
    Publisher publisher;
    TestApplication application;
};

TEST_F(PluginRunner, CallsTheModuleOfADownloadedPlugin)
{
    publisher.publishPackage("notes", "1.0.0.1", {{"notes.so", module()}});
    publisher.publishList(1, {publisher.entry("notes", "1.0.0.1")});
    ASSERT_TRUE(start());
    KPlugin *plugin = nullptr;
    ASSERT_TRUE(waitFor([&] { return (plugin = KPluginManager::getInstance()->getPlugin("notes")) != nullptr; }));
    plugin->load();
    ASSERT_TRUE(waitFor([&] { return plugin->state() == KPlugin::Loaded; }));

    runPlugin("notes", {}, "some text", plugin->getProp("type").toString());
    EXPECT_EQ(application.property("ranWith"), QVariant("some text"));
}

TEST_F(PluginRunner, StartsTheProgramOfAShippedPluginInItsFolder)
{
    const QString program =
        writeFile(installationPath("addons/clock/tick"), "#!/bin/sh\necho \"$2\" >draft; mv draft ran\n");
    QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner);
    ASSERT_TRUE(start());

    runPlugin("clock", "tick", "first \"second $HOME\"", "EXE");
    const QString result = installationPath("addons/clock/ran");
    ASSERT_TRUE(waitFor([&] { return QFile::exists(result); }));
    // The quotes keep the second argument together, and $HOME arrives literally, as no shell
    // expands the parameters.
    EXPECT_EQ(readFile(result), "second $HOME\n");
}

TEST_F(PluginRunner, LogsWhatItCannotOrMayNotRun)
{
    // outside.so lies directly in addons, where "../outside" and the folder "." would both reach
    // it, so those names must be refused for what they are, not for a missing file.
    writeTree(installationPath("addons"), {{"notes/notes.so", module()}, {"outside.so", module()}});
    ASSERT_TRUE(start());

    for (const auto &[name, entry, type, reason] : std::initializer_list<std::array<QString, 4>>{
             {"notes", "../outside", "dll", "not a plain name"},
             {".", "outside", "dll", "not a plain name"},
             {"notes", "", "so", "unknown type"},
             {"notes", "", "exe", "cannot start"},
             {"missing", "", "dll", "missing.dll"},
         }) {
        // A new capture for each case, so that an earlier message cannot satisfy a later check.
        const LogCapture log;
        runPlugin(name, entry, "params", type);
        EXPECT_TRUE(log.contains("Error", reason)) << log.text();
    }
    EXPECT_FALSE(application.property("ranWith").isValid());
}

} // namespace
