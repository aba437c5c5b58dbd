#pragma once

#include <tavorin/Export.h>
#include <tavorin/jsbridge/KxWebViewJSApiHandler.h>

#include <QSemaphore>

/// "common.qpxoffice": a page takes a screenshot with the suite's capture tool, and reads what suite and machine it
/// runs on.
class TAVORIN_EXPORT KxJSApiQpxofficeHandler : public KxWebViewJSApiHandler
{
    Q_OBJECT

public:
    /// A handler of `root`'s calls; `parent` owns it.
    KxJSApiQpxofficeHandler(QObject *parent, KxWebViewAsynJSObject *root);

public Q_SLOTS:
    /// "path": the folder for the picture; a relative one lies in the screenshot folder. Answers "name", "size" and
    /// "path" of the saved picture, all empty when none was taken or saved; a capture that left no picture on the
    /// clipboard is saved as an empty file. Answers nothing while a mouse button is down or another screenshot of the
    /// process runs.
    virtual void screenShot(KxWebViewJSContext &context);
    /// These three need a page of full trust.
    ///@{
    virtual void getAppInfo(KxWebViewJSContext &context);
    virtual void openApp(KxWebViewJSContext &context);
    virtual void search(KxWebViewJSContext &context);
    ///@}

private:
    /// Writes the picture that the capture tool left on the clipboard, an empty file when it left none; answers its
    /// path, or empty when it cannot be written.
    [[nodiscard]] QString savePicture(const QString &folder);
    [[nodiscard]] static QString getSystemUserName();
    [[nodiscard]] static QString getComputerName();

    /// One screenshot at a time in the whole process.
    static QSemaphore m_semaphoreShowDialog;
};
