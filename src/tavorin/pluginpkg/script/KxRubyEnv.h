#pragma once

#include <tavorin/Export.h>

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <atomic>

class KPluginMonitor;
class QThreadPool;

/// Runs Ruby scripts in this process, in the interpreter of the plug-in "ruby". The first run() fetches that plug-in
/// through the plug-in manager and starts the interpreter, once per process; scripts given before it is ready wait.
///
/// Scripts run one per turn of the event loop, on the thread of the application object, where this object lives.
/// Each is stopped by its own exceptions, `raise` and `exit` alike, and the next one runs. A script file is loaded
/// through the suite's Ruby library, which asks the host about every file that is required or loaded:
/// - ".rbx" files and data given to run() as bytes are enciphered and signed by the publisher (the body enciphered
///   with `zrt::KDES` under the plug-in key, then the 128-byte `KSignature` of it). They are checked and deciphered
///   on a pool of two threads, so that two of them may run in either order; one that fails is dropped silently.
/// - a plain ".rb" file runs as it is, until a host with `managedLoading` false is made: from then on, for the rest
///   of the process, it must carry the publisher's signature and, so that the signature reads as a comment, end in
///   "\n#" before it.
class TAVORIN_EXPORT KxRubyEnv : public QObject
{
    Q_OBJECT

public:
    /// Starts nothing. `argc` and `argv` go to the interpreter's start-up, so `argv` must live as long as this
    /// object. With `managedLoading`, files run through the library's `tav_load`, else through `require`; the latter
    /// switches on the signature rule for plain files.
    KxRubyEnv(QObject *parent, int &argc, char **argv, bool managedLoading);
    /// Waits for the deciphering that has begun. The interpreter stays.
    ~KxRubyEnv() override;

    /// The host of the process, made on first use with managed loading, as the property "__KxRubyENV__" of the
    /// application object. Call it first on the application's thread.
    [[nodiscard]] static KxRubyEnv *getInstance();

    /// Queues a script file: ".rbx" (in any case) is enciphered, anything else is plain.
    void run(const QString &scriptPath);
    /// Queues enciphered script data.
    void run(const QByteArray &encipheredScript);

    /// Asks the script that runs now to stop, as Ctrl-C stops a Ruby program: at its next safe point (a method call,
    /// a turn of a loop, a wait) it raises Interrupt, which runs its ensure clauses on the way out, and the next
    /// script runs on the next turn of the event loop. A script runs on the application's thread and holds its event
    /// loop meanwhile, so a host that quits, on a signal or when its window closes, asks for this first. Nothing while
    /// no script runs. Safe on any thread and in a signal handler.
    static void requestInterruption();

    /// Whether the interpreter and the suite's library are there, so that queued scripts run.
    [[nodiscard]] bool initSuccessed() const;

Q_SIGNALS:
    /// The end of the start-up, once; with false no script will ever run in this host.
    void initFinished(bool ok);

private Q_SLOTS:
    void onPluginLoadFinished(bool ok);
    void onRunScript();
    void onRubyFileDecrypted(const QByteArray &code, const QString &path);
    void onRubyFileDecrypted(const QByteArray &code);

private:
    friend class KxRubyFileDecrypter;
    friend class KxRubyStreamDecrypter;

    struct Script
    {
        /// Empty for code that stands for no file of its own.
        QString path;
        QByteArray code;
    };

    void init();
    [[nodiscard]] bool loadRuntime();
    void doRun();
    void doDecryptRubyFile(const QString &path);
    void doDecryptRubyStream(const QByteArray &data);
    void scheduleRun();

    bool m_started = false;
    bool m_ready = false;
    const bool m_managedLoading;
    int m_argc;
    char **m_argv;
    KPluginMonitor *m_monitor = nullptr;
    QList<QString> m_pendingFiles;
    QList<QByteArray> m_pendingData;
    QList<Script> m_runQueue;
    QThreadPool *m_pool;
    std::atomic<bool> m_stopping = false;
};
