/*
 * Passes the engine's page callbacks on to the functions of the Client and decides what becomes of
 * a popup. createWindow() returns either the page of a real window, which the engine then loads,
 * or a TargetCatcher, which refuses its first main-frame navigation and hands the address to the
 * client. Popup windows share the page's profile, so they are deleted along with it.
 */
#include "KCefPage.h"

#include <QWebEngineCertificateError>
#include <QWebEngineView>

#include <utility>

namespace cxkit {
namespace {

/// The page of a popup that the host takes over: it learns where the popup was to go, refuses to go there, and ends.
class TargetCatcher final : public QWebEnginePage
{
public:
    TargetCatcher(std::function<void(const QUrl &)> arrived, QWebEngineProfile *profile, QObject *parent)
        : QWebEnginePage(profile, parent)
        , m_arrived(std::move(arrived))
    {
    }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType, bool isMainFrame) override
    {
        if (!isMainFrame || !m_arrived)
            return false;
        // The engine is still inside a call on this page, so the page may only be deleted later.
        deleteLater();
        // Called once only: the page may ask again before it ends.
        std::exchange(m_arrived, nullptr)(url);
        return false;
    }

private:
    std::function<void(const QUrl &)> m_arrived;
};

} // namespace

KCefPage::KCefPage(QWebEngineProfile *profile, Client client, QObject *parent)
    : QWebEnginePage(profile, parent)
    , m_client(std::move(client))
{
}

KCefPage::~KCefPage()
{
    // A window that was closed has deleted itself and left a null pointer here, which delete
    // ignores.
    for (const QPointer<QWidget> &window : std::as_const(m_windows))
        delete window;
}

bool KCefPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    return m_client.acceptNavigation(url, type, isMainFrame);
}

bool KCefPage::certificateError(const QWebEngineCertificateError &error)
{
    // Both must hold: an error that cannot be overridden stops the load even in a view that
    // ignores errors.
    return error.isOverridable() && m_client.ignoresCertificateErrors();
}

QWebEnginePage *KCefPage::createWindow(WebWindowType type)
{
    if (type == WebBrowserBackgroundTab) {
        return catchTarget([this](const QUrl &url) {
            // The host is asked only once the address is known. A window made at this point must
            // be loaded by hand, because the engine holds the catcher's page and not the window's.
            if (m_client.openInTab(url))
                return;
            if (m_client.popupCreatesWindow())
                openWindow()->load(url);
            else
                m_client.popup(url);
        });
    }
    if (m_client.popupCreatesWindow())
        return openWindow();
    // The host decides what a popup becomes.
    return catchTarget([this](const QUrl &url) { m_client.popup(url); });
}

QWebEnginePage *KCefPage::catchTarget(std::function<void(const QUrl &)> arrived)
{
    return new TargetCatcher(std::move(arrived), profile(), this);
}

QWebEnginePage *KCefPage::openWindow()
{
    auto *window = new QWebEngineView;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setPage(new QWebEnginePage(profile(), window));
    window->show();
    m_windows.append(window);
    m_client.windowCreated(++m_windowsMade);
    return window->page();
}

void KCefPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message, int line,
                                        const QString &source)
{
    m_client.consoleMessage(level, message, line, source);
}

} // namespace cxkit
