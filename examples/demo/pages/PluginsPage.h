#pragma once

#include "pages/Page.h"

class KPlugin;
class KPluginLoader;
class QAbstractButton;
class QListWidget;
class QProgressBar;
class ScriptHost;

/// The life of a plug-in: listed by the server, installed after its dependency, run, and upgraded by a difference.
/// Beside it, a script plug-in that counts primes in Ruby.
class PluginsPage : public Page
{
    Q_OBJECT

public:
    PluginsPage();

    void walk(Walkthrough &walkthrough) override;
    /// Installs the spelling checker on a disk without room for it, and checks that the page says so.
    void walkFullDisk(Walkthrough &walkthrough);
    /// "unpack": the installation, once the dependency's package has come and is being checked and unpacked.
    /// "script": a count without end, once the script has told how far it has come.
    bool startWork(Walkthrough &walkthrough, const QString &work, const std::function<void()> &whileBusy) override;

private:
    void onListLoaded();
    void install();
    void publishUpdate();
    void upgrade(KPlugin *plugin);
    void runModule(const QString &path);
    void count(qint64 limit);

    void showProgress(double fraction);
    void note(const QString &event);
    /// What the page sees for itself of why an installation failed: a disk without room. Empty when it sees nothing.
    [[nodiscard]] static QString failureCause();

    KPluginLoader *const m_loader;
    QAbstractButton *const m_installButton;
    QAbstractButton *const m_upgradeButton;
    QProgressBar *const m_progress;
    QListWidget *const m_events;
    ScriptHost *const m_script;
    QAbstractButton *const m_countButton;
    QProgressBar *const m_scriptProgress;

    /// What the module that ran last said of itself.
    QString m_runningVersion;
    QString m_failureCause;
    /// What the script counted last; -1 before.
    qint64 m_primes = -1;
};
