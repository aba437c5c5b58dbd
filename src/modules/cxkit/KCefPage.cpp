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

QWebEnginePage *KCefPage::createWindow(WebWindowType)
{
    if (m_client.popupCreatesWindow()) {
        auto *window = new QWebEngineView;
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setPage(new QWebEnginePage(profile(), window));
        window->show();
        m_windows.append(window);
        return window->page();
    }
    // The host decides what a popup becomes: a page of our own learns where it was to go, and ends.
    auto *catcher = new QWebEnginePage(profile(), this);
    connect(catcher, &QWebEnginePage::urlChanged, this, [this, catcher](const QUrl &url) {
        if (url.isEmpty())
            return;
        catcher->disconnect(this);
        catcher->deleteLater();
        m_client.popup(url);
    });
    return catcher;
}

void KCefPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message, int line,
                                        const QString &source)
{
    m_client.consoleMessage(level, message, line, source);
}

} // namespace cxkit
