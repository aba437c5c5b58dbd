/*
 * Turns the draggable web widget into a frameless dialog whose page gets its root object from a
 * factory. init() stores the properties, initWebView() puts them on the view's container and wires
 * the signals, and loadWebView() settles the root's security level before the page loads.
 */
#include "KxCommonWebDialog.h"

#include "Placement_p.h"

#include <tavorin/jsbridge/KxCommonJsApi.h>
#include <tavorin/liteui/KLiteStyle.h>
#include <tavorin/webview/KxWebViewContainer.h>

namespace tavorin {

// The false passed to the base turns off sizing at the window's edges, and makes a press in the
// drag area move the dialog only once the pointer has moved. Closing deletes the object, so it has
// to be created with new.
KxCommonWebDialog::KxCommonWebDialog(JsObjectFactory factory, QWidget *parent, int width, int height, bool modal,
                                     bool closeButton, int shadowThickness)
    : KxCommonWebDragableWidget(parent, false, closeButton, shadowThickness)
    , m_factory(factory)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowModal, modal);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::FramelessWindowHint);
    setEscKeyClose(true);
    resize(KLiteStyle::dpiScaledSize(width, height));
}

KxCommonWebDialog::KxCommonWebDialog(QWidget *parent, int width, int height, bool modal, bool closeButton,
                                     int shadowThickness)
    : KxCommonWebDialog(nullptr, parent, width, height, modal, closeButton, shadowThickness)
{
}

void KxCommonWebDialog::init(const QString &url, const QMap<QString, QVariant> &properties)
{
    // initWebView() reads this map, so it is filled before the base class takes over.
    m_properties = properties;
    KxCommonWebDragableWidget::init(url);
}

void KxCommonWebDialog::showWindow()
{
    if (testAttribute(Qt::WA_ShowModal))
        webwidgets::centreOverParent(this, parentWidget());
    show();
}

// Without a factory the result is null, and the code that uses jsObject() skips its work.
KxCommonJsApi *KxCommonWebDialog::initJsObject()
{
    return m_factory ? m_factory(webViewContainer()) : nullptr;
}

void KxCommonWebDialog::initWebView()
{
    // The session cookie is set before the main URL loads, so that the page's first request carries it.
    KxWebViewContainer *container = webViewContainer();
    connect(container, &KxWebViewContainer::browserCreated, this, &KxCommonWebDialog::onWebBrowserCreated);
    // The widget's own wiring, not the draggable one's: that is done here, beside the dialog's.
    KxCommonWebWidget::initWebView();
    // Calling the draggable class's initWebView() as well would connect these slots twice.
    connectWindowSignals();
    for (auto property = m_properties.cbegin(); property != m_properties.cend(); ++property)
        container->setProperty(property.key().toUtf8().constData(), property.value());
    if (KxCommonJsApi *page = jsObject())
        connect(page, qOverload<const QString &, const QString &>(&KxCommonJsApi::returnNewWidgetResult), this,
                &KxCommonWebDialog::returnNewWidgetResult);
}

void KxCommonWebDialog::loadWebView()
{
    applySecurityLevel();
    KxCommonWebDragableWidget::loadWebView();
}

void KxCommonWebDialog::setSecurityLevel(KxWebViewSecurityLevel level)
{
    m_securityLevel = level;
    applySecurityLevel();
}

// Only ever raises the number, and a higher one means less trust: with level 1 set here, a root at
// 0 goes to 1 and a root at 2 stays at 2.
void KxCommonWebDialog::applySecurityLevel()
{
    if (KxCommonJsApi *page = jsObject(); page && page->getSecurityLevel() < m_securityLevel)
        page->setSecurityLevel(m_securityLevel);
}

void KxCommonWebDialog::onWebBrowserCreated()
{
    updateUserInfoCookie();
}

} // namespace tavorin

#include "moc_KxCommonWebDialog.cpp"
