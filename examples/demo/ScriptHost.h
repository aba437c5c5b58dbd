#pragma once

#include <tavorin/pluginpkg/script/KxRubyPluginCommunicator.h>

/// The host's side of the demo's script plug-in "tally", which counts the primes below a limit in Ruby: it fetches
/// the plug-in, runs its script, and answers the script's calls. Scripts find it by its name, "demo", among the
/// children of the application object, which is its parent.
///
/// The script runs on the application's thread, so the signals come while it runs, from within its calls.
class ScriptHost : public KxRubyPluginCommunicator
{
    Q_OBJECT

public:
    ScriptHost();

    /// Fetches the plug-in, once, and runs its script on the numbers below `limit`.
    void start(qint64 limit);

    QVariant call(const QString &name, const QVariant &argument) override;

Q_SIGNALS:
    /// The share of the numbers that the script has gone through, from 0 to 1.
    void progressed(double fraction);
    /// The script has counted them all.
    void counted(qint64 primes);
    /// The script has ended, with the class of the exception that stopped it, or with an empty text. It comes also
    /// after an interruption, from the script's ensure clause.
    void ended(const QString &stoppedBy);
    /// The plug-in or the interpreter is not to be had.
    void unavailable();

private:
    void run();
    void end(const QString &stoppedBy);

    qint64 m_limit = 0;
    bool m_fetching = false;
    /// The interpreter tells once that it could not start; every later run would wait in its queue for ever.
    bool m_interpreterFailed = false;
    QString m_scriptPath;
};
