#pragma once

// What the modules of the CEF host share. The engine, "libcef", lives in the plug-in "cef"; the host module
// "cxwebview" loads it by path and hands it to the page client, "cxbrowserclient", which makes the views.

#include <tavorin/webview/cef/IKxWebView.h>

#include <QNetworkCookie>
#include <QString>

#include <functional>

class QNetworkAccessManager;
class QWebEngineProfile;

namespace cxkit {

/// The engine's state for the whole process: the profiles and what they keep.
class CefEngine
{
public:
    /// The profile for a storage folder, made on first use and shared by the views of that folder. An empty folder
    /// gives a profile that keeps nothing on disk. Each call must be matched by releaseProfile(), after the page.
    [[nodiscard]] virtual QWebEngineProfile *acquireProfile(const QString &storageFolder) = 0;
    /// A new profile that keeps nothing on disk and that no other view shares.
    [[nodiscard]] virtual QWebEngineProfile *acquireOwnProfile() = 0;
    virtual void releaseProfile(QWebEngineProfile *profile) = 0;

    /// The profile's cookies as far as they have reached this thread, for the requests that the host makes itself.
    [[nodiscard]] virtual QNetworkAccessManager *networkAccess(QWebEngineProfile *profile) = 0;
    [[nodiscard]] virtual QList<QNetworkCookie> cookiesForUrl(QWebEngineProfile *profile, const QUrl &url) = 0;

    /// Stores a cookie and answers once the store has it: false at once for a cookie that the page's host may not set,
    /// which the store would drop without a word.
    virtual void setCookie(QWebEngineProfile *profile, const QUrl &url, const QNetworkCookie &cookie,
                           const std::function<void(bool)> &done) = 0;
    /// Deletes the cookies of that name that would be sent to `url`, and answers how many.
    [[nodiscard]] virtual int deleteCookie(QWebEngineProfile *profile, const QUrl &url, const QString &name) = 0;

    /// Schemes to be handled as secure; they count only before the first profile.
    virtual void addReliableProtocol(const QString &scheme) = 0;

protected:
    ~CefEngine() = default;
};

using CefEngineEntry = CefEngine *();
using CreateCefViewEntry = IKxWebView *(CefEngine *engine, const CefHostCallbacks *host, QWidget *parent,
                                        KxAbstractWebViewContainer *container, Qt::WindowFlags flags);

} // namespace cxkit
