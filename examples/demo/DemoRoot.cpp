/*
 * Gives the demo's web pages their root object and the windows that they open. A dialog gets
 * DemoRoot::make, through which it makes root objects of its own; a utility window comes from
 * DemoUtilWidgetFactory, which initHandlers() hands to the "common.util." handler. Such a window
 * holds a UtilView, whose root object comes from the same make(), and loads its startup URL when
 * it is shown.
 */
#include "DemoRoot.h"

#include <tavorin/jsbridge/handlers/KxJSApiUtilHandler.h>
#include <tavorin/runtime/Dirs.h>
#include <tavorin/webview/KxWebViewContainer.h>
#include <tavorin/webview/widgets/KxCommonWebDialog.h>

#include <QApplication>
#include <QStackedLayout>

#include <algorithm>

namespace {

constexpr int kShadowThickness = 10;

/// A gallery view of a utility widget, with the demo's root object at no more trust than the widget's opener.
class UtilView : public tavorin::KxCommonWebGalleryView
{
public:
    explicit UtilView(KxUtilWebWidget *widget)
        : KxCommonWebGalleryView(widget)
        , m_widget(widget)
    {
    }

protected:
    tavorin::KxCommonJsApi *initJsObject() override
    {
        tavorin::KxCommonJsApi *root = DemoRoot::make(webViewContainer());
        // A higher level means less trust, so the maximum can restrict the page but never raise
        // its trust: a root at 1 in a widget at 2 ends at 2.
        root->setSecurityLevel(std::max(root->getSecurityLevel(), m_widget->securityLevel()));
        return root;
    }

private:
    KxUtilWebWidget *m_widget;
};

class UtilWidget : public KxUtilWebWidget
{
public:
    explicit UtilWidget(QWidget *parent)
        : KxUtilWebWidget(parent)
        , m_view(new UtilView(this))
    {
        // Closing deletes the widget, and the view with it, since the layout makes the view its
        // child.
        setAttribute(Qt::WA_DeleteOnClose);
        auto *layout = new QStackedLayout(this);
        layout->addWidget(m_view);
    }

protected:
    void showEvent(QShowEvent *event) override
    {
        // An empty main URL stands for a view that has loaded nothing yet, so a window that is
        // hidden and shown again keeps its page. The startup URL has to be set before the show; if
        // it is empty, a later show tries again.
        if (m_view->mainUrl().isEmpty() && !startupUrl().isEmpty()) {
            m_view->init(startupUrl());
            Q_EMIT initFinshed();
        }
        KxUtilWebWidget::showEvent(event);
    }

private:
    UtilView *m_view;
};

} // namespace

tavorin::KxCommonJsApi *DemoRoot::make(KxWebViewContainer *container)
{
    return new DemoRoot(container);
}

void DemoRoot::initHandlers()
{
    // Asked before the base call, which may change the answer. A repeated call thus leaves the
    // factory alone.
    const bool isFirst = !isHandlersValid();
    KxCommonJsApi::initHandlers();
    if (!isFirst)
        return;
    // Static, because the handler is given a bare pointer: one factory serves every root object
    // and outlives them.
    static DemoUtilWidgetFactory factory;
    if (auto *util = qobject_cast<KxJSApiUtilHandler *>(findHandler(QStringLiteral("common.util.")).second))
        util->setWebWidgetFactory(&factory);
}

QWidget *DemoRoot::newWidgetParent()
{
    // The window of the page that opens the widget, also when no window of the demo has the focus.
    if (QWidget *active = QApplication::activeWindow())
        return active;
    KxWebViewContainer *container = webViewContainer();
    QWidget *view = container ? container->getWebView() : nullptr;
    return view ? view->window() : nullptr;
}

tavorin::KxCommonWebDialog *DemoRoot::createNewWidget(QWidget *parent, int width, int height, bool modal,
                                                      bool hasCloseButton)
{
    return new tavorin::KxCommonWebDialog(&DemoRoot::make, parent, width, height, modal, hasCloseButton,
                                          kShadowThickness);
}

QString DemoRoot::getLocalStoragePath() const
{
    return zrt::dirs::officeData(false) + "/localstorage.db";
}

KxUtilWebWidget *DemoUtilWidgetFactory::createWidget(QWidget *parent)
{
    return new UtilWidget(parent);
}
