#include "KxRubyEnv.h"

#include "RubyInterpreter_p.h"
#include "RubyScripts_p.h"

#include <tavorin/plugin/KPlugin.h>
#include <tavorin/plugin/KPluginManager.h>
#include <tavorin/plugin/KPluginMonitor.h>
#include <tavorin/runtime/perf/PerfScope.h>

#include <QCoreApplication>
#include <QRunnable>
#include <QThreadPool>
#include <QTimer>

#include <array>

namespace {

constexpr char kInstanceProperty[] = "__KxRubyENV__";
constexpr char kPluginName[] = "ruby";
constexpr int kDecipheringThreads = 2;
constexpr QLatin1String kEncipheredSuffix{"rbx", sizeof "rbx" - 1};

} // namespace

/// Deciphers one ".rbx" file on the pool.
class KxRubyFileDecrypter : public QRunnable
{
public:
    KxRubyFileDecrypter(KxRubyEnv *host, QString path)
        : m_host(host)
        , m_path(std::move(path))
    {
    }

    void run() override { m_host->doDecryptRubyFile(m_path); }

private:
    KxRubyEnv *const m_host;
    const QString m_path;
};

/// Deciphers enciphered script data on the pool.
class KxRubyStreamDecrypter : public QRunnable
{
public:
    KxRubyStreamDecrypter(KxRubyEnv *host, QByteArray data)
        : m_host(host)
        , m_data(std::move(data))
    {
    }

    void run() override { m_host->doDecryptRubyStream(m_data); }

private:
    KxRubyEnv *const m_host;
    const QByteArray m_data;
};

KxRubyEnv::KxRubyEnv(QObject *parent, int &argc, char **argv, bool managedLoading)
    : QObject(parent)
    , m_managedLoading(managedLoading)
    , m_argc(argc)
    , m_argv(argv)
    , m_pool(new QThreadPool(this))
{
    m_pool->setMaxThreadCount(kDecipheringThreads);
    if (!managedLoading)
        tavorin::ruby::requireSignedPlainScripts();
}

KxRubyEnv::~KxRubyEnv()
{
    m_stopping = true;
    // The jobs hold this object; those that have not begun find the flag and end at once.
    m_pool->waitForDone();
}

KxRubyEnv *KxRubyEnv::getInstance()
{
    QCoreApplication *application = QCoreApplication::instance();
    if (!application)
        return nullptr;
    if (auto *host = qobject_cast<KxRubyEnv *>(application->property(kInstanceProperty).value<QObject *>()))
        return host;

    // The interpreter may keep pointers into the command line for the rest of the process.
    static const QByteArray program = QCoreApplication::arguments().value(0).toLatin1();
    static std::array<char *, 2> arguments = {const_cast<char *>(program.constData()), nullptr};
    static int count = int(arguments.size()) - 1;
    auto *host = new KxRubyEnv(application, count, arguments.data(), /*managedLoading=*/true);
    application->setProperty(kInstanceProperty, QVariant::fromValue<QObject *>(host));
    return host;
}

void KxRubyEnv::run(const QString &scriptPath)
{
    init();
    m_pendingFiles.append(scriptPath);
    doRun();
}

void KxRubyEnv::run(const QByteArray &encipheredScript)
{
    init();
    m_pendingData.append(encipheredScript);
    doRun();
}

void KxRubyEnv::requestInterruption()
{
    tavorin::ruby::interrupt();
}

bool KxRubyEnv::initSuccessed() const
{
    return m_ready;
}

void KxRubyEnv::init()
{
    if (std::exchange(m_started, true))
        return;
    m_monitor = new KPluginMonitor(this, KPluginManager::getInstance(), QString::fromLatin1(kPluginName));
    connect(m_monitor, &KPluginMonitor::loadFinished, this, &KxRubyEnv::onPluginLoadFinished);
    m_monitor->execute(/*localOnly=*/false);
}

void KxRubyEnv::onPluginLoadFinished(bool ok)
{
    // The start-up ends once: the monitor would also tell of later loads of the plug-in.
    disconnect(m_monitor, &KPluginMonitor::loadFinished, this, &KxRubyEnv::onPluginLoadFinished);
    if (ok)
        m_ready = loadRuntime();
    Q_EMIT initFinished(m_ready);
    doRun();
}

bool KxRubyEnv::loadRuntime()
{
    const KPlugin *plugin = m_monitor->getPlugin();
    return plugin && tavorin::ruby::start(plugin->localPath(), m_argc, m_argv);
}

void KxRubyEnv::doRun()
{
    if (!m_ready)
        return;
    for (const QString &path : std::as_const(m_pendingFiles)) {
        if (tavorin::ruby::hasSuffix(path, kEncipheredSuffix)) {
            m_pool->start(new KxRubyFileDecrypter(this, path));
            continue;
        }
        const QString code = m_managedLoading ? QStringLiteral("tav_load '%1'") : QStringLiteral("require '%1'");
        m_runQueue.append({QString(), code.arg(tavorin::ruby::singleQuotedBody(path)).toUtf8()});
        scheduleRun();
    }
    for (const QByteArray &data : std::as_const(m_pendingData))
        m_pool->start(new KxRubyStreamDecrypter(this, data));
    m_pendingFiles.clear();
    m_pendingData.clear();
}

void KxRubyEnv::doDecryptRubyFile(const QString &path)
{
    if (m_stopping || !tavorin::ruby::hasSuffix(path, kEncipheredSuffix))
        return;
    if (std::optional<QByteArray> code = tavorin::ruby::decipherScriptFile(path)) {
        QMetaObject::invokeMethod(
            this, [this, code = std::move(*code), path] { onRubyFileDecrypted(code, path); }, Qt::QueuedConnection);
    }
}

void KxRubyEnv::doDecryptRubyStream(const QByteArray &data)
{
    if (m_stopping)
        return;
    if (std::optional<QByteArray> code = tavorin::ruby::decipherScript(data)) {
        QMetaObject::invokeMethod(
            this, [this, code = std::move(*code)] { onRubyFileDecrypted(code); }, Qt::QueuedConnection);
    }
}

void KxRubyEnv::onRubyFileDecrypted(const QByteArray &code, const QString &path)
{
    m_runQueue.append({path, code});
    scheduleRun();
}

void KxRubyEnv::onRubyFileDecrypted(const QByteArray &code)
{
    onRubyFileDecrypted(code, QString());
}

void KxRubyEnv::scheduleRun()
{
    QTimer::singleShot(0, this, &KxRubyEnv::onRunScript);
}

void KxRubyEnv::onRunScript()
{
    TAVORIN_PERF_SCOPE("KxRubyEnv::onRunScript");
    if (!m_ready || m_runQueue.isEmpty())
        return;
    // Taken before it runs: a script that spins the event loop must not meet itself at the head of the queue.
    const Script script = m_runQueue.takeFirst();
    tavorin::ruby::evaluate(script.code, script.path);
    if (!m_runQueue.isEmpty())
        scheduleRun();
}
