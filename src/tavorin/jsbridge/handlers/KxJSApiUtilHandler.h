#pragma once

#include <tavorin/Export.h>
#include <tavorin/jsbridge/KxWebViewJSApiHandler.h>
#include <tavorin/plugin/download/KDownloadErrorInfo.h>
#include <tavorin/plugin/download/KDownloadMgr.h>

#include <QMap>

#include <memory>

class KDownloadTask;
class KxBrisaUploader;
class KxUtilWebWidgetFactoryBase;
class QFontDatabase;
class QTimer;

/// "common.util": desktop services that a browser does not give a page. It opens links outside the view, runs the
/// native file, folder and colour dialogs, lists the font families, tells whether a method exists, opens the host's
/// utility web windows, closes a window whose page stops beating, and downloads and uploads files with page events.
///
/// Paths of the dialogs and transfers are not confined: like "common.file", any page in the view has the user's file
/// rights. Transfers answer an id at once and report through "common.event":
///
///     "event.download.start"     {'id': '7' }                      (single quotes: pages parse it as they like)
///     "event.download.progress"  {"id": "7", "progress": 0.25 }
///     "event.download.end"       {"id": "7" }
///     "event.download.error"     {"id": "7" , "errorMsg": "...", "errorCode" : -4 }
///
/// and the same "event.upload.*" with the upload's id, where the end also has the stored file's "url".
class TAVORIN_EXPORT KxJSApiUtilHandler : public KxWebViewJSApiHandler
{
    Q_OBJECT

public:
    /// A handler of `root`'s calls; `parent` owns it.
    KxJSApiUtilHandler(QObject *parent, KxWebViewAsynJSObject *root);
    /// Cancels the downloads that are still running.
    ~KxJSApiUtilHandler() override;

    /// Makes the windows of createWebWidget(). The host sets it; it must outlive the handler.
    void setWebWidgetFactory(KxUtilWebWidgetFactoryBase *factory);

    /// The folder of relative paths: the user's desktop.
    [[nodiscard]] static QString defaultPath();
    /// A page's path as resolveJsPath() reads it, relative to defaultPath().
    [[nodiscard]] static QString handlePath(const QString &path);

    /// Starts to download an http or https `url` into `savePath`, and answers the download's id: the decimal text of
    /// its task id. Empty, and nothing is started, for any other address.
    QString downloadUrl(const QString &url, const QString &savePath);

public Q_SLOTS:
    /// "url": opens it with the desktop's handler.
    virtual void openUrl(KxWebViewJSContext &context);
    /// "url": opens it signed in, through the cloud service.
    virtual void openDravoUrl(KxWebViewJSContext &context);
    /// "url": the host's client service shows it as a browser page of its own.
    virtual void innerOpenUrl(KxWebViewJSContext &context);
    /// Does nothing, but pages call it.
    virtual void innerOpenDravoUrl(KxWebViewJSContext &context);
    /// "url", "path" (the file to write) and "needencodeurl": answers "id", after "event.download.start". An address
    /// that is not http or https is refused with "callstatus": "error" and an empty "id".
    virtual void download(KxWebViewJSContext &context);
    /// "path", "bucketName": answers "taskID", or "errormsg": "file does not exists".
    virtual void uploadToBrisa(KxWebViewJSContext &context);
    /// "multiple", "caption", "defaultPath", "filter" (a list), "selectedFilter": answers "result": {"fileList"}, an
    /// entry {"exists", "path", "size" in KiB, "name", "suffix"} for each file. A cancelled single choice gives one
    /// entry {"exists": false}.
    virtual void selectFile(KxWebViewJSContext &context);
    /// "caption", "defaultPath": answers "result": {"path"}, empty when cancelled.
    virtual void selectPath(KxWebViewJSContext &context);
    /// "caption", "defaultPath": answers "result": {"path"}, empty when cancelled.
    virtual void saveAs(KxWebViewJSContext &context);
    /// "initColor", as "rgba(r, g, b, a)": answers "result": {"color"} in that form, or {} when cancelled.
    virtual void pickColor(KxWebViewJSContext &context);
    /// "api", a dotted method name: "result" tells whether a page could call it.
    virtual void support(KxWebViewJSContext &context);
    /// Calls back with {"callstatus": "ok", "result": [families]}, always in Base64.
    virtual void getFontFamilies(KxWebViewJSContext &context);
    /// "type" and "canCallAPI", when the host has told them.
    virtual void getBrowserInfo(KxWebViewJSContext &context);
    /// "startupurl", "isModal", "width", "height": shows a frameless utility window of the host's factory over the
    /// page's window, or answers "message": "can not find widget factory".
    virtual void createWebWidget(KxWebViewJSContext &context);
    /// "interval" in milliseconds, at least 3000: from now on, the page's window closes once the page has not called
    /// heartbeat() for the interval and three more seconds.
    virtual void regHeartbeatMonitor(KxWebViewJSContext &context);
    /// The page is alive; see regHeartbeatMonitor().
    virtual void heartbeat(KxWebViewJSContext &context);

private Q_SLOTS:
    void onDownloadUrlSuccess(TASKID id, const QString &path);
    void onDownloadUrlFailed(TASKID id, KDownloadErrorInfo error);
    void onDownloadProgress(TASKID id, qint64 total, qint64 received);
    void onUploadTaskStart(const QString &id);
    void onUploadTaskSuccess(const QString &id, const QString &url);
    void onUploadTaskFailed(const QString &id, KDownloadErrorInfo error);
    void onUploadTaskProgress(const QString &id, double ratio);
    void onHeartbeatTimeout();

private:
    [[nodiscard]] QWidget *webView() const;
    [[nodiscard]] KxBrisaUploader *getBrisaUploader();

    /// Children of this object, cancelled with it.
    QMap<QString, KDownloadTask *> m_downloadTasks;
    KxBrisaUploader *m_uploader = nullptr;
    std::unique_ptr<QFontDatabase> m_fontDatabase;
    KxUtilWebWidgetFactoryBase *m_webWidgetFactory = nullptr;
    int m_heartbeatInterval = 0;
    int m_missedHeartbeats = 0;
    std::unique_ptr<QTimer> m_heartbeatTimer;
};
