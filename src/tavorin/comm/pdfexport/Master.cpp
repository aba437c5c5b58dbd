#include "Master_p.h"

#include "ExportPdfLog_p.h"
#include "IPCServer_p.h"
#include "MutexWaiter_p.h"

#include <QTimer>

#include <chrono>

using namespace std::chrono_literals;

namespace tavorin::pdfexport {
namespace {

constexpr auto kTick = 1000ms;

} // namespace

Master::Master(const QString &name, QObject *parent)
    : QObject(parent)
    , m_name(name)
    , m_server(new IPCServer(name, this))
    , m_clientLock(platform::NamedLock::tryAcquire(QStringLiteral("mutex_") + name))
    , m_ticker(new QTimer(this))
    , m_waiter(new MutexWaiter(this))
{
    if (!m_clientLock)
        exportPdfLog(QStringLiteral("Message: Another process holds mutex_%1.").arg(name));
    m_ticker->setInterval(kTick);
    connect(m_ticker, &QTimer::timeout, this, &Master::onTimeout);
    m_ticker->start();
    m_waiter->start(QThread::InheritPriority);
}

Master::~Master() = default;

bool Master::start()
{
    exportPdfLog(QStringLiteral("Function: Master::start"));
    exportPdfLog(QStringLiteral("Message: Client Start."));
    connect(m_server, &IPCServer::recvMsg, this, &Master::onRecvMessage, Qt::UniqueConnection);
    connect(m_server, &IPCServer::connected, this, &Master::onConnected, Qt::UniqueConnection);
    connect(m_server, &IPCServer::disconnected, this, &Master::disconnected, Qt::UniqueConnection);
    return m_server->listen();
}

void Master::closeServer()
{
    m_server->close();
}

void Master::acceptOnly(platform::ProcessId worker)
{
    m_server->acceptOnly(worker);
}

void Master::send(const IpcMessage &message)
{
    m_server->send(ipcMessageText(message));
}

void Master::onConnected()
{
    Q_EMIT connected();
}

void Master::onRecvMessage(const QString &text)
{
    exportPdfLog(QStringLiteral("Function: Master::onRecvMessage"));
    m_silentTicks = 0;
    m_ticker->start();

    bool accepted = false;
    const IpcMessage message = parseIpcMessage(text, &accepted);
    if (!accepted || message.schema != Schema::Response)
        return;
    m_uuid = message.uuid;

    // A signal may end with this link's release, so it comes last.
    if (message.action == Action::Export) {
        exportPdfLog(QStringLiteral("Message: Export PDF."));
        ++m_pending;
        // A progress report carries no result.
        const QString result = CommandLineParams(message.params).get(param::kResult);
        tryToQuit();
        if (!result.isEmpty())
            Q_EMIT exportResult(result);
    } else if (message.action == Action::Cancel) {
        exportPdfLog(QStringLiteral("Message: Cancel Current Task."));
        const QString result = CommandLineParams(message.params).get(param::kResult);
        tryToQuit();
        if (!result.isEmpty())
            Q_EMIT cancelExportResult(result);
    }
}

void Master::onProgress(int progress)
{
    send(buildIpcMessage(m_uuid, Schema::Response, Action::Export,
                         QStringLiteral("/%1=%2").arg(QLatin1String(param::kProgress), QString::number(progress))));
}

void Master::onTimeout()
{
    if (++m_silentTicks >= kSilentTicksToQuit)
        tryToQuit();
}

void Master::onQuit()
{
    tryToQuit();
}

bool Master::tryToQuit()
{
    exportPdfLog(QStringLiteral("Function: Master::tryToQuit"));
    exportPdfLog(QStringLiteral("Message: Try To Quit."));
    if (--m_pending > 0)
        return false;

    exportPdfLog(QStringLiteral("Message: Can Quit."));
    m_waiter->requestStop();
    m_waiter->clearTasks();
    // The thread waits at most one attempt before it sees the request, and needs nothing of this one.
    m_waiter->wait();
    return true;
}

} // namespace tavorin::pdfexport
