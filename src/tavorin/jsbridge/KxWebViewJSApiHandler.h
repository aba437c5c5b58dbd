#pragma once

#include <tavorin/Export.h>
#include <tavorin/jsbridge/KxWebViewJSContext.h>

#include <QHash>
#include <QObject>
#include <QPair>
#include <QPointer>

#include <memory>

class KxWebViewAsynJSObject;
class KxWebViewContainer;

namespace tavorin::jsbridge {
class PageSlots;
}

/// A node in the tree of a page's methods: the root object, or a namespace such as "common.event". For the GUI thread.
///
/// A subclass adds a method by adding a slot `void name(KxWebViewJSContext &context)`. What the slot writes into
/// `context.result` goes to the page when it returns. A slot that writes nothing leaves the page without an answer, and
/// may give one later by handing a copy of the context to KxWebViewAsynJSObject::publishResult().
///
/// Whatever runs script in the page may run an event loop, if the page shows an alert, and the view may close in it.
/// Code that goes on after sending a result or an event guards itself with a QPointer.
class TAVORIN_EXPORT KxWebViewJSApiHandler : public QObject
{
    Q_OBJECT

public:
    /// A handler of the calls that `root` dispatches to it; `parent` owns it.
    KxWebViewJSApiHandler(QObject *parent, KxWebViewAsynJSObject *root);
    ~KxWebViewJSApiHandler() override;

    /// Called by the first findHandler(). An override registers its children unless isHandlersValid(), and then calls
    /// this one.
    virtual void initHandlers();
    /// Makes `handler` the child for `name`, which may hold dots, and owns it. The one that had the name is deleted.
    virtual void setHandler(const QString &name, KxWebViewJSApiHandler *handler);
    /// The longest part of `name` before a dot that names a child, and that child; an empty text and null without one.
    virtual QPair<QString, KxWebViewJSApiHandler *> findHandler(const QString &name);
    /// Whether initHandlers() has run.
    virtual bool isHandlersValid();

    /// Replaces that root object.
    void setJsObject(KxWebViewAsynJSObject *root);
    /// The root of the tree. Null while the root deletes its handlers.
    [[nodiscard]] KxWebViewAsynJSObject *jsObject() const;
    /// The page's view, or null.
    [[nodiscard]] KxWebViewContainer *container() const;

    /// The "params" object of the call. When that is empty or missing, the page shows a warning.
    QVariantMap parseContextArgs(const KxWebViewJSContext &context);
    /// Has the page show `text` as an alert, once the event loop runs.
    void jsAlert(const QString &text);

protected:
    /// Sends an event to the functions that this page has registered through "common.event".
    void raisePageEvent(const QString &eventName, const QString &data);

private:
    friend class KxWebViewAsynJSObject;

    QHash<QString, QPointer<KxWebViewJSApiHandler>> m_children;
    /// The name that findHandler() was asked for last, and its answer: a page calls the same methods again and again.
    QString m_lastName;
    QPair<QString, QPointer<KxWebViewJSApiHandler>> m_lastOwner;
    std::unique_ptr<tavorin::jsbridge::PageSlots> m_pageSlots;
    bool m_initialized = false;
    QPointer<KxWebViewAsynJSObject> m_root;
};
