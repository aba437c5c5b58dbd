#pragma once

#include <tavorin/Export.h>
#include <tavorin/jsbridge/KxWebViewJSApiHandler.h>

class KxJSHttpAccess;
class QNetworkAccessManager;

/// "common.network": a page makes HTTP requests beside its view, with a client and a cookie jar of its own that live
/// as long as the page's root object.
///
///     call("common.network.httpRequest", {type: "post", url: "https://example.com/a", data: {a: 1}, timeout: 5000})
///
/// `httpRequest` takes "type" ("get", "post", "put", "patch", "delete" or "formdata"), "url" (http or https), "data",
/// "timeout" (milliseconds, 10000 when missing), "toJson" (true when missing), "cookie" and "header" (objects of
/// texts), and for "formdata" "path" (a file of 1 byte to 10 MiB) and "name" (its file name in the form). It answers
/// the call's callback once, when the request ends: {"callstatus", "statuscode", "data"}, with "errormsg"
/// "NETWORK_TIMEOUT" or "NETWORK_ERROR" on failure. "data" is the body as text, or the object when "toJson" is true
/// and the body is a JSON object. A request that is refused before it is sent, also for another "type", answers
/// "callstatus": "error" with "errormsg": "INVALID_PARAM_VALUE", and another scheme than http or https the answer of a
/// network error without an HTTP status. Redirects are not followed, so the page's headers never reach another host.
class TAVORIN_EXPORT KxJSApiNetworkHandler : public KxWebViewJSApiHandler
{
    Q_OBJECT

public:
    /// Requests that still run when this handler goes are not answered.
    KxJSApiNetworkHandler(QObject *parent, KxWebViewAsynJSObject *root);

public Q_SLOTS:
    /// The page's HTTP request, answered when it ends.
    virtual void httpRequest(KxWebViewJSContext &context);
    /// Answers "callstatus": "not implement".
    virtual void httpRequestDravo(KxWebViewJSContext &context);

protected Q_SLOTS:
    /// A request has ended: answers the page and deletes the access.
    void onHttpAccessDone(KxJSHttpAccess *access);

private:
    struct Request;

    [[nodiscard]] QNetworkAccessManager &manager();
    /// Sends `request`, and answers what refuses it: "errormsg", and "statuscode" for a network error.
    [[nodiscard]] QVariantMap send(const Request &request);
    void handleHttpAccess(const KxJSHttpAccess &access);

    /// Made on first use, since every page makes this handler. The accesses are children too, made after it.
    QNetworkAccessManager *m_manager = nullptr;
};
