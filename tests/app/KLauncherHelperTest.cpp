#include <support/Configuration.h>
#include <support/Test.h>
#include <support/TestApplication.h>

#include <tavorin/app/KLauncherHelper.h>
#include <tavorin/comm/services/KDravoIpcHelper.h>

#include <QThreadPool>

#include <atomic>
#include <mutex>

using tavorin::HostInterface;
using tavorin::KLauncherRunParam;
using namespace tavorin::test;

namespace {

std::mutex receivedMutex;
QStringList received;

TEST(KLauncherRunParam, GivesTheLaunchersArguments)
{
    KLauncherRunParam flagged;
    flagged.userAdmin = true;
    flagged.rep = true;
    flagged.command = "x";
    KLauncherRunParam check = flagged;
    check.mode = KLauncherRunParam::CheckService;
    KLauncherRunParam install = flagged;
    install.mode = KLauncherRunParam::InstallService;

    for (const auto &[param, arguments] : std::initializer_list<std::pair<KLauncherRunParam, QStringList>>{
             {KLauncherRunParam(QStringList{"a", "b"}), {"a", "b"}},
             {KLauncherRunParam("cmd", {"p q"}), {"Run", "cmd", "p q"}},
             {KLauncherRunParam(), {"Run"}},
             {flagged, {"Run", "-User=Admin", "-Rep", "x"}},
             {check, {"CheckService"}},
             {install, {"InstallService"}},
         }) {
        EXPECT_EQ(param.arguments(), arguments) << arguments.join(u' ');
    }
    EXPECT_EQ(check.command, "x");
    EXPECT_TRUE(check.keepFlag);
    EXPECT_EQ(check.extraNumber, -1);
}

TEST(KLauncherHelper, HandsTheLineToTheHostWhenTheLauncherIsInstalled)
{
    setProductValue("Product/LauncherName", "starter");
    const TestApplication application;
    const KLauncherRunParam param("run me", {"-x"});
    EXPECT_FALSE(tavorin::KLauncherHelper::run(param));

    writeFile(installationPath("starter"), {});
    EXPECT_TRUE(tavorin::KLauncherHelper::run(param));
    QThreadPool::globalInstance()->waitForDone();
    const std::lock_guard lock(receivedMutex);
    EXPECT_EQ(received, QStringList(R"(Run "run me" -x)"));
}

} // namespace

extern "C" Q_DECL_EXPORT void GetHostInterface(HostInterface **result)
{
    static const HostInterface::Operations operations{{}, [](HostInterface *, const char16_t *text) {
                                                          const std::lock_guard lock(receivedMutex);
                                                          received << QString::fromUtf16(text);
                                                      }};
    static HostInterface host{&operations};
    *result = &host;
}
