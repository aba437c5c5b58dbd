#pragma once

#include <QVariantMap>

class QNetworkCookieJar;
class QNetworkRequest;
class QUrl;

/// What the root object's HTTP methods and "common.network" share: a page's values as the text of a request, and its
/// cookies and headers on a request.
namespace tavorin::jsbridge {

/// A page's value as it goes into a query, a body, a header or a cookie: "true" or "false", a whole number with all
/// its digits, any other number with up to 15 significant digits, a text unchanged, and anything else empty.
[[nodiscard]] QString pageValueText(const QVariant &value);

/// A page's time-out in milliseconds, as a timer holds it: one longer than the longest a timer holds is that longest,
/// rather than a number that wraps round to one that ends the request at once or refuses it.
[[nodiscard]] int pageTimeoutMs(const QVariant &value);

/// "name=value" for each entry in the order of the names, joined by "&". Nothing is percent-encoded: pages may have
/// done that themselves.
[[nodiscard]] QString formText(const QVariantMap &fields);

/// Whether a name or a value of `values` holds a CR, LF or NUL, with which a page would add headers of its own.
[[nodiscard]] bool hasLineBreakIn(const QVariantMap &values);

/// What a page's cookie with an empty value does.
enum class EmptyCookie { Deletes, IsIgnored };

/// Puts the page's cookies into `jar` for `url`. A cookie replaces those of its name that `url` would be sent, and
/// lives on in the jar for later requests.
void mergePageCookies(QNetworkCookieJar &jar, const QUrl &url, const QVariantMap &cookies, EmptyCookie emptyCookie);

/// Sets the page's headers on `request`, in the order of their names. One of a name that is set already replaces it.
void setPageHeaders(QNetworkRequest &request, const QVariantMap &headers);

/// A request with a body that names no type is sent as a form, as Qt would send it; said here, so that Qt has no
/// warning to log for each such request.
void setFormTypeUnlessTyped(QNetworkRequest &request);

} // namespace tavorin::jsbridge
