#pragma once

#include <support/web/TestPage.h>

#include <tavorin/jsbridge/KxCommonJsApi.h>

namespace tavorin::test {

/// A way from a page into the bridge.
struct Road
{
    const char *name;
    KxWebViewImplementationType engine;
    /// The function of "external" that takes the calls.
    const char *entry;
    bool isBase64;
};

/// A page with a HostRoot as "external". Its script has, besides what the bridge gives:
///
///     log                   all that has reached the page, in order: results, events, alerts, the root's signals
///     call(method, params)  calls the bridge, and logs the result
///     send(text)            the same with any text; name "onResult" as its callback
///     a, b                  listeners, which log ["a", data] and ["b", data]
///     ok(result)            {callstatus: "ok", result: result}
///     state(logined, sid)   what "userStateChanged" logs
///     unknown, hostile      the result for an unknown method, and a text that is hard to quote
class BridgePage : public TestPage
{
public:
    explicit BridgePage(const Road &road);

    /// Null once it has been deleted.
    [[nodiscard]] KxCommonJsApi *root() const { return m_root; }

    /// Shows a new document whose first script is `script`, and settles.
    void run(const QString &script);
    /// Waits until all that is on its way to the page has arrived.
    void settle();
    /// Fails the test unless the log equals the value of the expression `expected`.
    void expectLog(const QString &expected);

private:
    Road m_road;
    QPointer<KxCommonJsApi> m_root;
};

} // namespace tavorin::test
