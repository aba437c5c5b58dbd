#pragma once

#include <tavorin/Export.h>

#include <QMap>
#include <QObject>
#include <QPair>

/// Whether the five modules of the CEF back end are on disk, and, when asked to wait, the loading of their plug-ins
/// "cef" and "cxkit": their combined progress, and the outcome, once. For the GUI thread.
///
///     auto *state = new KxCefPluginState(this, 180);   // waits at most three minutes
///     connect(state, &KxCefPluginState::loaded, this, &Dialog::onPluginLoaded);
///
///     if (KxCefPluginState(nullptr, 0).state() == KxCefPluginState::Loaded)   // only asks, never signals
class TAVORIN_EXPORT KxCefPluginState : public QObject
{
    Q_OBJECT

public:
    /// Where the modules of the CEF engine stand.
    enum State : int {
        Pending = 0, ///< Some module is not there yet.
        Loaded = 1, ///< All five modules are there.
        Failed = 2, ///< A module's plug-in failed or does not exist, or a loaded plug-in lacks the module's file.
        TimedOut = 3,
    };

    /// With a positive `timeoutSeconds` the object waits: it starts the loads of missing plug-ins and emits loaded()
    /// once, always after the constructor has returned; a wait longer than a timer holds (about 24.8 days) is that
    /// longest. Otherwise it only checks, which may start the download of a missing plug-in, and never signals; its
    /// state is then final.
    KxCefPluginState(QObject *parent, int timeoutSeconds);
    ~KxCefPluginState() override;

    /// The state now.
    [[nodiscard]] State state() const { return m_state; }

    /// Whether the suite's launcher and the renderer host "heliocefpluginhost.exe" are in the program folder.
    [[nodiscard]] static bool isRendererFileExists();

Q_SIGNALS:
    /// True with the state Loaded; false with Failed or TimedOut.
    void loaded(bool ok);
    /// The sums over the plug-ins that report, the total first. It may still come after loaded().
    void loadProgress(long long total, long long done);

private Q_SLOTS:
    void cefPluginLoadTimeout();
    void cefPluginLoadFinished(bool ok);
    void onPluginLoadProgress(long long total, long long done);
    void onPluginLoadProgress(int key, long long total, long long done);
    void onPluginLoadFinished(int bit, bool ok);

private:
    enum ModuleStatus : int {
        ModulePending = 0,
        ModulePresent = 1,
        ModuleFailed = 2,
    };

    void wait(int timeoutSeconds);
    void check();
    void updateState();
    void emitLoaded(bool ok, State state);

    bool m_emitted = false;
    State m_state = Pending;
    QMap<int, ModuleStatus> m_moduleStatus;
    QMap<int, QPair<long long, long long>> m_progress;
};
