#pragma once

#include <tavorin/Export.h>
#include <tavorin/jsbridge/KxWebViewJSApiHandler.h>

#include <optional>

/// "common.plugin": a page installs and runs plug-ins and apps.
///
/// Each method takes "pluginName", which for an app is its id. A refusal is answered with "result": "failed" and
/// "errormsg"; an install or a run that goes ahead is not answered. An install is told by the events
/// "event.plugin.install.start", ".progress", and ".end" or ".error", whose "result" holds "name" and, for progress,
/// "progress" from 0 to 1. The start event repeats the argument; the others have the app's display name. An install
/// that is settled at once ends before its start event.
class TAVORIN_EXPORT KxJSApiPluginHandler : public KxWebViewJSApiHandler
{
    Q_OBJECT

public:
    /// A handler of `root`'s calls; `parent` owns it.
    KxJSApiPluginHandler(QObject *parent, KxWebViewAsynJSObject *root);

public Q_SLOTS:
    /// Installs the plug-in, or the app, unless it is present.
    ///@{
    virtual void installPlugin(KxWebViewJSContext &context);
    virtual void install(KxWebViewJSContext &context);
    ///@}
    /// These two never start a download.
    ///@{
    virtual void runPlugin(KxWebViewJSContext &context);
    virtual void run(KxWebViewJSContext &context);
    ///@}
    /// These two answer "pluginName", "version", "name", "description" and "pluginExist".
    ///@{
    virtual void getPluginInfo(KxWebViewJSContext &context);
    virtual void getAppInfo(KxWebViewJSContext &context);
    ///@}
    /// Does nothing, but pages call it.
    virtual void getExistsPluginsList(KxWebViewJSContext &context);

    /// Once a page has installed something, it hears of every later load of that, whoever starts it.
    ///@{
    void onPluginLoadSuccess();
    void onPluginLoadFailed();
    void onPluginLoadProgress(qint64 totalBytes, qint64 receivedBytes);
    void onAppLoadSuccess();
    void onAppLoadFailed();
    void onAppLoadProgress(double fraction);
    ///@}

private:
    [[nodiscard]] QString nameArgument(const KxWebViewJSContext &context);
    void raiseInstallEvent(const char *event, const QString &name, std::optional<double> progress = std::nullopt);
};
