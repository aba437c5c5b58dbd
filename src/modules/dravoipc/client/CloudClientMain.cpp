// The local cloud client: it keeps the login of the suite's cloud account for every process of the user, which reach
// it through the module "dravoipc". It runs until it is ended.

#include "Accounts.h"
#include "CloudServer.h"
#include "LoginWindow.h"

#include <tavorin/runtime/Dirs.h>
#include <tavorin/runtime/config/Deployment.h>

#include <QApplication>
#include <QDir>

#include <algorithm>

namespace {

constexpr char kLoginAddress[] = "tavdravo://type=openWebsite";
constexpr char kLoginPage[] = "logintype:";
constexpr char kDefaultBrowser[] = "xdg-open";

QString setting(const char *key)
{
    return QString::fromStdString(tavorin::deployment::value(key));
}

/// Whether a command line asks for the login page, as KCloudSvrProxy::login() sends it.
bool asksForLogin(const QStringList &arguments)
{
    return std::any_of(arguments.begin(), arguments.end(), [](const QString &argument) {
        return argument.startsWith(QLatin1String(kLoginAddress)) && argument.contains(QLatin1String(kLoginPage));
    });
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    application.setApplicationName("dravoclient");
    application.setQuitOnLastWindowClosed(false);

    const QString accounts = setting("Cloud/Accounts");
    const QString browser = setting("Cloud/Browser");
    CloudServer server(Accounts(accounts.isEmpty() ? QString() : QDir(zrt::dirs::office()).absoluteFilePath(accounts)),
                       {.domain = setting("Cloud/Domain"), .browser = browser.isEmpty() ? kDefaultBrowser : browser});
    server.serve();
    if (!server.isListening())
        return EXIT_FAILURE;

    LoginWindow window(&server);
    const auto take = [&window](const QStringList &arguments) {
        if (asksForLogin(arguments))
            window.showForLogin();
    };
    QObject::connect(&server, &CloudServer::commandArrived, &window, take);
    take(application.arguments().mid(1));
    return QApplication::exec();
}
