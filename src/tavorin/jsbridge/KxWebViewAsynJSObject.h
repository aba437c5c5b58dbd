#pragma once

#include <tavorin/Export.h>
#include <tavorin/jsbridge/KxWebViewJSApiHandler.h>

#include <optional>

class KxJSApiEventHandler;
class KxJSApiGlobalEventHandler;

/// How far a page is trusted. A host chooses any larger number for pages that it trusts less.
enum class KxWebViewSecurityLevel : int {
    Full = 0,
};

/// What a host tells its pages about the browser that shows them.
struct BrowserInfo
{
    QString type; ///< What the host tells the page of itself.
    bool canCallAPI = true; ///< Whether the page may call the host's own operations.
};

/// The object that a page calls, and the root of its "common." namespaces. For the GUI thread.
///
///     external.fromJSAsynCall(JSON.stringify({
///         method: "common.event.removeEventListener", params: {eventName: "saved"}, callback: "onRemoved"}));
///     function onRemoved(text) { JSON.parse(text).removedCount; }
///
/// A call returns at once and runs later from the event loop. A method without a dot is a slot of this object. Input
/// that is no JSON or names no method gets no answer. Every page that the view shows can call it, whatever its origin:
/// see docs/security.md.
class TAVORIN_EXPORT KxWebViewAsynJSObject : public KxWebViewJSApiHandler
{
    Q_OBJECT

public:
    /// Results and events go to the page in `container`, and are dropped once that is gone.
    KxWebViewAsynJSObject(QObject *parent, KxWebViewContainer *container);
    ~KxWebViewAsynJSObject() override;

    void initHandlers() override;

    /// Calls the slot `name` of `handler`, or of this object for null, and publishes the result unless it is a bare
    /// "ok" that the slot did not ask to be published.
    virtual void doCallFunction(const QString &name, KxWebViewJSContext &context, KxWebViewJSApiHandler *handler);
    /// Whether a slot serves the dotted name `method`. With `call`, that slot is called through doCallFunction().
    virtual bool handleMethod(const QString &method, KxWebViewJSContext &context, bool call);
    /// Sends the result to the call's "callback", if it has one.
    void publishResult(const KxWebViewJSContext &context);

    /// The view whose pages call this object; null for none.
    ///@{
    virtual void setWebViewContainer(KxWebViewContainer *container);
    [[nodiscard]] KxWebViewContainer *webViewContainer() const;
    ///@}

    /// The handlers of "common.event" and "common.globalevent"; null only if a host has put another class there.
    ///@{
    [[nodiscard]] KxJSApiEventHandler *eventHandler();
    [[nodiscard]] KxJSApiGlobalEventHandler *globalEventHandler();
    ///@}

    /// How far the page is trusted.
    ///@{
    void setSecurityLevel(KxWebViewSecurityLevel level);
    [[nodiscard]] KxWebViewSecurityLevel getSecurityLevel() const;
    ///@}
    /// Whether the page is trusted at least as far as `level`. If not, the result says "permission denied.".
    [[nodiscard]] bool requireSecurityLevel(KxWebViewJSContext &context, KxWebViewSecurityLevel level) const;

    /// What the host tells the page of itself.
    void setBrowserInfo(const BrowserInfo &info);
    /// Writes "type" and "canCallAPI" into the result, if the host has set them.
    void getBrowserInfo(KxWebViewJSContext &context) const;

public Q_SLOTS:
    /// Takes a call as JSON text. Its result, and the events that it registers for, reach the page as plain text.
    virtual void fromJSAsynCall(const QString &json);
    /// The same with the Base64 of the UTF-8 text, both ways.
    virtual void fromJSAsynCallBase64(const QString &base64);
    /// A call of the page, as JSON text.
    void jsAsynCall(const QString &json);
    /// Calls the page's function `callback` with one string. `callback` runs as script, so it must never come from
    /// another page unchecked.
    virtual void callbackToJS(const QString &callback, const QString &text, bool isBase64 = true);

protected:
    /// Calls the page's function `callback` with `text`, which is in Base64 when `isBase64`.
    void callbackToJSRaw(const QString &callback, const QString &text, bool isBase64);
    /// The first half of doCallFunction(). False when this object was deleted while the slot ran.
    [[nodiscard]] bool callSlot(const QString &name, KxWebViewJSContext &context, KxWebViewJSApiHandler *handler);

protected Q_SLOTS:
    /// Queues a call of the page, to run from the event loop.
    virtual void queueJSAsynCall(const QString &json, bool isBase64 = true);

private:
    void post(const QString &json, bool isBase64);

    std::optional<BrowserInfo> m_browserInfo;
    QPointer<KxWebViewContainer> m_container;
    KxWebViewSecurityLevel m_securityLevel = KxWebViewSecurityLevel::Full;
};
