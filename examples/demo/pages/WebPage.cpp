#include "WebPage.h"

#include "DemoRoot.h"

#include <tavorin/webview/KxWebViewContainer.h>

#include <QEvent>
#include <QVBoxLayout>

namespace {

/// The property of the view in which the page tells the look that it has drawn.
constexpr char kShownLook[] = "shownLook";

} // namespace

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

bool WebPage::showsItsPalette() const
{
    return m_web->property(kShownLook).toString() == look();
}

QString WebPage::look() const
{
    const bool isDark = palette().window().color().lightness() < palette().windowText().color().lightness();
    return isDark ? QStringLiteral("dark") : QString();
}

void WebPage::followPalette()
{
    // The page reports its look once it has drawn a frame in it, two frames after the change.
    m_web->executeJavaScript(QStringLiteral("document.body.className = '%1'; requestAnimationFrame(() => "
                                            "requestAnimationFrame(() => bridge.call('setWebViewProperty', "
                                            "{ key: '%2', value: '%1' })))")
                                 .arg(look(), QLatin1String(kShownLook)));
}

#include "moc_WebPage.cpp"
