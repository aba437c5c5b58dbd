#include "KCefPage.h"

#include <QWebEngineCertificateError>
#include <QWebEngineView>

namespace cxkit {

KCefPage::KCefPage(QWebEngineProfile *profile, Client client, QObject *parent)
    : QWebEnginePage(profile, parent)
    , m_client(std::move(client))
{
}

KCefPage::~KCefPage()
{
    for (const QPointer<QWidget> &window : std::as_const(m_windows))
        delete window;
}

bool KCefPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    return m_client.acceptNavigation(url, type, isMainFrame);
}

bool KCefPage::certificateError(const QWebEngineCertificateError &error)
{
    return error.isOverridable() && m_client.ignoresCertificateErrors();
}

QWebEnginePage *KCefPage::createWindow(WebWindowType type)
{
    if (type == WebBrowserBackgroundTab) {
        return catchTarget([this](const QUrl &url) {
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
    auto *catcher = new QWebEnginePage(profile(), this);
    connect(catcher, &QWebEnginePage::urlChanged, this, [this, catcher, arrived = std::move(arrived)](const QUrl &url) {
        if (url.isEmpty())
            return;
        catcher->disconnect(this);
        catcher->deleteLater();
        arrived(url);
    });
    return catcher;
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
