#include "KxWebViewJSApiHandler.h"

#include <tavorin/jsbridge/CallEnvelope_p.h>
#include <tavorin/jsbridge/KxWebViewAsynJSObject.h>
#include <tavorin/jsbridge/PageSlots_p.h>
#include <tavorin/jsbridge/handlers/KxJSApiEventHandler.h>
#include <tavorin/runtime/json/ScriptText.h>
#include <tavorin/webview/KxWebViewContainer.h>

KxWebViewJSApiHandler::KxWebViewJSApiHandler(QObject *parent, KxWebViewAsynJSObject *root)
    : QObject(parent)
    , m_pageSlots(std::make_unique<tavorin::jsbridge::PageSlots>())
    , m_root(root)
{
    qRegisterMetaType<KxWebViewJSContext>();
}

KxWebViewJSApiHandler::~KxWebViewJSApiHandler() = default;

void KxWebViewJSApiHandler::initHandlers()
{
    m_initialized = true;
}

void KxWebViewJSApiHandler::setHandler(const QString &name, KxWebViewJSApiHandler *handler)
{
    if (handler == this)
        return;
    if (handler)
        handler->setParent(this);
    const KxWebViewJSApiHandler *previous = m_children.value(name);
    m_children.insert(name, handler);
    m_lastName.clear();
    if (previous != handler)
        delete previous;
}

QPair<QString, KxWebViewJSApiHandler *> KxWebViewJSApiHandler::findHandler(const QString &name)
{
    if (!m_initialized)
        initHandlers();

    if (!m_lastName.isNull() && name == m_lastName && m_lastOwner.second)
        return {m_lastOwner.first, m_lastOwner.second};

    // A page chooses the name, so the work must not grow with the number of its dots.
    QPair<QString, KxWebViewJSApiHandler *> owner;
    for (auto child = m_children.cbegin(); child != m_children.cend(); ++child) {
        const QString &prefix = child.key();
        const bool isLonger = prefix.size() > owner.first.size() && prefix.size() < name.size();
        if (isLonger && name.at(prefix.size()) == u'.' && name.startsWith(prefix) && child.value())
            owner = {prefix, child.value()};
    }
    if (owner.second) {
        m_lastName = name;
        m_lastOwner = {owner.first, owner.second};
    }
    return owner;
}

bool KxWebViewJSApiHandler::isHandlersValid()
{
    return m_initialized;
}

void KxWebViewJSApiHandler::setJsObject(KxWebViewAsynJSObject *root)
{
    m_root = root;
}

KxWebViewAsynJSObject *KxWebViewJSApiHandler::jsObject() const
{
    return m_root;
}

KxWebViewContainer *KxWebViewJSApiHandler::container() const
{
    return m_root ? m_root->webViewContainer() : nullptr;
}

QVariantMap KxWebViewJSApiHandler::parseContextArgs(const KxWebViewJSContext &context)
{
    QVariantMap arguments = tavorin::jsbridge::paramsOf(context);
    if (arguments.isEmpty()) {
        const QString method = context.getValue("method", QStringLiteral("unKnown method")).toString();
        jsAlert(QString(R"(Call method %1 warning.Please put parameters into the "params" object.)").arg(method));
    }
    return arguments;
}

void KxWebViewJSApiHandler::jsAlert(const QString &text)
{
    KxWebViewContainer *view = container();
    if (!view)
        return;
    // Queued, since an alert runs an event loop in which the calling handler could be deleted.
    const QString script = QStringLiteral("(function(){alert(%1);}());").arg(tavorin::scriptStringLiteral(text));
    QMetaObject::invokeMethod(
        view, [view, script] { view->executeJavaScript(script); }, Qt::QueuedConnection);
}

void KxWebViewJSApiHandler::raisePageEvent(const QString &eventName, const QString &data)
{
    if (KxJSApiEventHandler *events = m_root ? m_root->eventHandler() : nullptr)
        events->broadcastEventToCurrentWebview(eventName, data);
}

#include "moc_KxWebViewJSApiHandler.cpp"
