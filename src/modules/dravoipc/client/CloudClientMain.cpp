// The local cloud client: it keeps the login of the suite's cloud account for every process of the user, which reach
// it through the module "dravoipc". It runs until it is ended.

#include "Accounts.h"
#include "CloudServer.h"
#include "LoginWindow.h"

#include <tavorin/runtime/Dirs.h>
#include <tavorin/runtime/config/Deployment.h>

#include <QApplication>
#include <QDir>
#include <QSocketNotifier>

#include <algorithm>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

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

/// The end of the pipe that the handler of SIGTERM and SIGINT writes to, for the event loop to hear.
int g_endRequested = -1;

void requestEnd(int)
{
    const char byte = 0;
    [[maybe_unused]] const ssize_t written = ::write(g_endRequested, &byte, sizeof byte);
}

/// Leaves the event loop when the process is asked to end, so that the server closes and takes the pipe's name with
/// it. A process ended by the signal would leave its listening socket to a browser that it has just started and that
/// has not yet run its program: until then the name would still take connections, which nobody answers.
void endOnRequest(QCoreApplication &application)
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    g_endRequested = ends[1];
    auto *notifier = new QSocketNotifier(ends[0], QSocketNotifier::Read, &application);
    QObject::connect(notifier, &QSocketNotifier::activated, &application, &QCoreApplication::quit);
    struct sigaction action = {};
    action.sa_handler = &requestEnd;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGTERM, SIGINT})
        ::sigaction(signal, &action, nullptr);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    application.setApplicationName("dravoclient");
    application.setQuitOnLastWindowClosed(false);
    endOnRequest(application);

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
