#pragma once

#include <QPointer>
#include <QWebEnginePage>
#include <QWebEngineUrlRequestInterceptor>
#include <QWidget>

#include <functional>

namespace cxkit {

/// The page of a view: it asks its view about navigation, certificate errors, new windows and console messages.
class KCefPage : public QWebEnginePage
{
    Q_OBJECT

public:
    struct Client
    {
        /// Answers whether the navigation may go on.
        std::function<bool(const QUrl &, NavigationType, bool isMainFrame)> acceptNavigation;
        std::function<bool()> ignoresCertificateErrors;
        /// Whether a popup opens as a window of its own; otherwise popup() is told where it was to go.
        std::function<bool()> popupCreatesWindow;
        std::function<void(const QUrl &)> popup;
        /// A link that the user opens in a background tab (middle or Ctrl click) goes here first. Answers whether
        /// the host took it; otherwise it is a popup like any other.
        std::function<bool(const QUrl &)> openInTab;
        /// A popup became a window of its own, with this number.
        std::function<void(int)> windowCreated;
        std::function<void(JavaScriptConsoleMessageLevel, const QString &, int, const QString &)> consoleMessage;
    };

    KCefPage(QWebEngineProfile *profile, Client client, QObject *parent);
    /// Closes the windows that its popups opened, whose pages share its profile.
    ~KCefPage() override;

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    bool certificateError(const QWebEngineCertificateError &error) override;
    QWebEnginePage *createWindow(WebWindowType type) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message, int line,
                                  const QString &source) override;

private:
    /// A page that learns where a popup was to go, hands that to `arrived`, and ends.
    QWebEnginePage *catchTarget(std::function<void(const QUrl &)> arrived);
    QWebEnginePage *openWindow();

    Client m_client;
    QList<QPointer<QWidget>> m_windows;
    int m_windowsMade = 0;
};

/// Hands every request of one page to a function, on the GUI thread.
class RequestInterceptor : public QWebEngineUrlRequestInterceptor
{
public:
    explicit RequestInterceptor(std::function<void(QWebEngineUrlRequestInfo &)> intercept, QObject *parent)
        : QWebEngineUrlRequestInterceptor(parent)
        , m_intercept(std::move(intercept))
    {
    }

    void interceptRequest(QWebEngineUrlRequestInfo &info) override { m_intercept(info); }

private:
    std::function<void(QWebEngineUrlRequestInfo &)> m_intercept;
};

} // namespace cxkit
