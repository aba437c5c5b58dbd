#pragma once

#include <support/Test.h>
#include <support/TestApplication.h>
#include <support/plugins/Publisher.h>

#include <tavorin/plugin/KPlugin.h>
#include <tavorin/plugin/KPluginManager.h>

namespace tavorin::test {

/// A publisher with its server, and an application "qpx" that trusts it and whose start-up has not ended.
class ManagerFixture : public testing::Test
{
protected:
    ManagerFixture();

    /// Runs the role "listPlugins", in which another process goes through one whole list update. Answers the
    /// plug-ins that it then has, as "name version" with commas between them.
    static QByteArray pluginsOfAnotherProcess(const QString &application = QStringLiteral("qpx"));

    /// The failures that any process has reported since the last call, as "infotype/errorcode".
    QStringList takeReports();

    /// Publishes the package of a plug-in that holds the sample as "module.so", and answers its list entry.
    ListAttributes publishModule(const QString &name, const QString &version, const QString &module = "module");

    LoopbackServer &server() { return m_publisher.server(); }

    Publisher m_publisher;
    TestApplication m_application;

private:
    int m_reportsTaken = 0;
};

inline constexpr char16_t kListLock[] = u"__KPLUGINMANAGER_LOADCONFIGFILE__";
inline constexpr char kManagerKey[] = R"(HKEY_CURRENT_USER\Software\Fennick\Office\6.0\Common\PluginMgr)";

/// Ends the application's start-up and answers the manager, which has begun its work.
KPluginManager *startManager();
/// The same, once it has emitted loadFinished().
KPluginManager *loadedManager();

[[nodiscard]] QByteArray sampleModule();
/// A path in the folder of all applications' lists.
[[nodiscard]] QString listsPath(const QString &relative = {});

} // namespace tavorin::test
