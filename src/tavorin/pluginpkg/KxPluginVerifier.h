#pragma once

#include <tavorin/Export.h>

#include <QStringList>
#include <QThread>

/// Checks in the background that the maker has signed a module, and reads it ahead so that loading it stalls nobody.
///
/// A verifier is used once: make it with `new`, connect onVerified() and call doVerify(). It deletes itself. The
/// signature lies beside the module, as "x.so.p7s"; docs/deployment.md says whose is accepted.
class TAVORIN_EXPORT KxPluginVerifier : public QThread
{
    Q_OBJECT

public:
    /// Checks nothing before doVerify().
    explicit KxPluginVerifier(QObject *parent = nullptr);
    /// Waits for a check that is running.
    ~KxPluginVerifier() override;

    /// Starts the check of a module such as "/folder/x.dll", once the application's start-up has ended.
    void doVerify(const QString &path);

    /// The plug-ins that were installed with the running application, each as "name:type".
    [[nodiscard]] static QStringList setupPluginsList();

Q_SIGNALS:
    /// Emitted once, from the verifier's thread.
    void onVerified(bool ok, const QString &path);

protected:
    /// The check, on the verifier's thread; it ends with onVerified().
    void run() override;

private Q_SLOTS:
    void onThreadTiming();

private:
    QString m_path;
};
