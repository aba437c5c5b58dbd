#include "KxQWebView_p.h"

#include <tavorin/webview/KWebViewDebugFlag.h>

#include <QKeyEvent>
#include <QWebInspector>

KxQWebView::~KxQWebView()
{
    delete m_inspector;
    disconnect();
    stop();
}

bool KxQWebView::isInPopup() const
{
    // Tools, tool tips and splash screens have these bits too.
    return (window()->windowFlags() & Qt::Popup) == Qt::Popup;
}

void KxQWebView::toggleInspector()
{
    QWebSettings::globalSettings()->setAttribute(QWebSettings::DeveloperExtrasEnabled, true);
    if (!m_inspector) {
        m_inspector = new QWebInspector(this);
        // A window of its own would take the focus, which closes a popup.
        if (!isInPopup()) {
            m_inspector->setWindowFlags(Qt::Dialog);
            m_inspector->move(mapToGlobal(QPoint()));
        }
        m_inspector->resize(size());
    }
    if (m_inspector->page() != page())
        m_inspector->setPage(page());
    m_inspector->setVisible(!m_inspector->isVisible());
}

void KxQWebView::closeInspector()
{
    if (!m_inspector)
        return;
    if (isInPopup())
        m_inspector->hide();
    else
        m_inspector->close();
}

void KxQWebView::keyReleaseEvent(QKeyEvent *event)
{
    const bool isInspectorKey = event->key() == Qt::Key_F8 && event->modifiers().testFlag(Qt::ControlModifier);
    if (isInspectorKey && KWebViewDebugFlag::IsEnableWebDebug())
        toggleInspector();
    KxWebView::keyReleaseEvent(event);
}

void KxQWebView::closeEvent(QCloseEvent *event)
{
    closeInspector();
    KxWebView::closeEvent(event);
}

void KxQWebView::hideEvent(QHideEvent *event)
{
    closeInspector();
    KxWebView::hideEvent(event);
}

#include "moc_KxQWebView_p.cpp"
