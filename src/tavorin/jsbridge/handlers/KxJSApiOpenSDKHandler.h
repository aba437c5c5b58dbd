#pragma once

#include <tavorin/Export.h>
#include <tavorin/jsbridge/KxWebViewJSApiHandler.h>

#include <QHash>

/// "common.opensdk": pages of partners log the user in and out and start purchases, all through the one method "call".
///
///     external.fromJSAsynCall(JSON.stringify({method: "common.opensdk.call",
///         params: {url: "opensdk://pay/purchase", callBackName: "bought", params: {order_id: "A-1"}}}));
///     window.qpxEventHandler = {callback: function (name, text) { JSON.parse(text).state == "ok"; }};
///
/// The host of "url" names a part, in any letter case, and its path the part's method: "account/login",
/// "account/logout" and "pay/purchase". Anything else does nothing, and "call" itself is never answered.
///
/// A purchase asks the order service on the pay host (docs/deployment.md) which department sells the order, and opens
/// the template store's pay dialog or the cloud service's pay window for it. The next change of the user's membership
/// answers the oldest purchase that waits, with `window.qpxEventHandler.callback(callBackName, text)`: the text is a
/// JSON object with "state": "ok" and the cloud service's facts about the membership, each as the JSON value that its
/// text reads as, or else as that text. Without KCoreApplication::cloudService() there is no login, logout, cloud pay
/// window or answer.
class TAVORIN_EXPORT KxJSApiOpenSDKHandler : public KxWebViewJSApiHandler
{
    Q_OBJECT

public:
    /// A handler of `root`'s calls; `parent` owns it.
    KxJSApiOpenSDKHandler(QObject *parent, KxWebViewAsynJSObject *root);
    ~KxJSApiOpenSDKHandler() override;

public Q_SLOTS:
    /// Runs the operation that the call names; see the class.
    virtual void call(KxWebViewJSContext &context);

private:
    struct Part;

    /// By the host names of "url".
    QHash<QString, Part *> m_parts;
};
