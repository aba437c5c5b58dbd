#pragma once

#include <tavorin/Export.h>
#include <tavorin/jsbridge/KxWebViewJSApiHandler.h>

/// "common.webview": a page acts on its own view and window, and on the system clipboard.
///
/// A clipboard entry is {"type", "data"}. `setClipboardData` takes "text/html" and "text/plain" as plain strings,
/// "image/base64" as the Base64 of an image file (of at most 8192 × 8192 pixels, else an empty image), and any other
/// MIME type as text stored under it; it replaces the whole clipboard. `getClipboardData` gives the HTML, the text and
/// the image (as PNG), all three in Base64.
class TAVORIN_EXPORT KxJSApiWebviewHandler : public KxWebViewJSApiHandler
{
    Q_OBJECT

public:
    /// A handler of `root`'s calls; `parent` owns it.
    KxJSApiWebviewHandler(QObject *parent, KxWebViewAsynJSObject *root);

public Q_SLOTS:
    /// "fullScreen", false when missing.
    virtual void setFullScreen(KxWebViewJSContext &context);
    /// Reloads the page.
    virtual void refresh(KxWebViewJSContext &context);
    /// "dataArray": the entries. Always answered.
    virtual void setClipboardData(KxWebViewJSContext &context);
    /// Answers "dataArray".
    virtual void getClipboardData(KxWebViewJSContext &context);
    /// "left", "top", "width", "height", in the view's coordinates; each 0 when missing.
    virtual void addDragArea(KxWebViewJSContext &context);
    /// Removes every area of addDragArea().
    virtual void clearDragArea(KxWebViewJSContext &context);
    /// These act on the view's top-level window.
    ///@{
    virtual void minimize(KxWebViewJSContext &context);
    virtual void maximize(KxWebViewJSContext &context);
    virtual void close(KxWebViewJSContext &context);
    ///@}

private:
    [[nodiscard]] QWidget *window() const;
};
