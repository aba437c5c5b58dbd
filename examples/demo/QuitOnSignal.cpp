#include "QuitOnSignal.h"

#include <tavorin/pluginpkg/script/KxRubyEnv.h>

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A handler may only write, and stop a script: the event loop hears of the signal through the pair, once a script
// that holds it has ended.
int gWriteEnd = -1;
struct sigaction gFormerAction = {};

void writeSignal(int number)
{
    // The code that the signal interrupted may be about to read errno.
    const int savedErrno = errno;
    const char byte = char(number);
    // A full pair already holds a signal that has not been read, which is as good.
    [[maybe_unused]] const ssize_t written = ::write(gWriteEnd, &byte, sizeof byte);
    KxRubyEnv::requestInterruption();
    errno = savedErrno;
}

} // namespace

QuitOnSignal::QuitOnSignal(QObject *parent)
    : QObject(parent)
{
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, ends) != 0)
        return;
    gWriteEnd = ends[1];
    m_notifier = new QSocketNotifier(ends[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &QuitOnSignal::onSignal);

    struct sigaction action = {};
    action.sa_handler = writeSignal;
    sigemptyset(&action.sa_mask);
    // The handler is the first signal's only: a second one ends the process.
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    ::sigaction(SIGTERM, &action, &gFormerAction);
}

QuitOnSignal::~QuitOnSignal()
{
    if (!m_notifier)
        return;
    ::sigaction(SIGTERM, &gFormerAction, nullptr);
    ::close(int(m_notifier->socket()));
    ::close(gWriteEnd);
    gWriteEnd = -1;
}

void QuitOnSignal::onSignal()
{
    char byte = 0;
    while (::read(int(m_notifier->socket()), &byte, sizeof byte) > 0) {
    }
    QCoreApplication::quit();
}

#include "moc_QuitOnSignal.cpp"
