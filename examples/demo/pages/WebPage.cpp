#include "WebPage.h"

#include "DemoRoot.h"

#include <tavorin/webview/KxWebViewContainer.h>

#include <QEvent>
#include <QVBoxLayout>

WebPage::WebPage(const QString &title)
    : Page(title)
    , m_web(new KxWebViewContainer(this, KxWebViewImplementationType::Automatic))
{
    if (QWidget *view = m_web->getWebView())
        column()->addWidget(view);

    auto *root = new DemoRoot(m_web);
    root->init();
    root->jsConnect();

    connect(m_web, &KxWebViewContainer::loadFinished, this, &WebPage::followPalette);
}

void WebPage::changeEvent(QEvent *event)
{
    Page::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        followPalette();
}

void WebPage::followPalette()
{
    const bool isDark = palette().window().color().lightness() < palette().windowText().color().lightness();
    m_web->executeJavaScript(QStringLiteral("document.body.className = '%1'").arg(isDark ? u"dark" : u""));
}

#include "moc_WebPage.cpp"
