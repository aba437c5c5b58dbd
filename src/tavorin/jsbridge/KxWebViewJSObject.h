#pragma once

#include <tavorin/Export.h>
#include <tavorin/jsbridge/KxWebViewJSContext.h>

#include <QObject>
#include <QPointer>

#include <memory>

class KxWebViewContainer;

namespace tavorin::jsbridge {
class PageSlots;
}

/// The older form of KxWebViewAsynJSObject, for hosts that still derive from it. For the GUI thread.
///
/// It takes the same calls, but runs and answers each before the page's call returns. It has no namespaces and no
/// security level, and the callback gets the result as an object instead of a string.
class TAVORIN_EXPORT KxWebViewJSObject : public QObject
{
    Q_OBJECT

public:
    /// The object for the pages of `container`.
    KxWebViewJSObject(QObject *parent, KxWebViewContainer *container);
    ~KxWebViewJSObject() override;

    /// Replaces that view.
    virtual void setWebViewContainer(KxWebViewContainer *container);
    /// Calls the slot `method` and publishes the result, whatever it holds.
    virtual void doCallFunction(const QString &method, KxWebViewJSContext &context);
    /// Sends the result to the call's "callback", if it has one.
    void publishResult(const KxWebViewJSContext &context);

public Q_SLOTS:
    /// A call of the page, as JSON text.
    virtual void fromJSAsynCall(const QString &json);
    /// Only the call is in Base64, not its result.
    virtual void fromJSAsynCallBase64(const QString &base64);
    /// Calls the page's function `callback` with the value that `json` describes. Both run as script.
    virtual void callbackToJS(const QString &callback, const QString &json);

private:
    QPointer<KxWebViewContainer> m_container;
    std::unique_ptr<tavorin::jsbridge::PageSlots> m_pageSlots;
};
