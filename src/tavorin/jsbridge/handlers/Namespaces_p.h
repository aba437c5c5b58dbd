#pragma once

class KxWebViewAsynJSObject;
class KxWebViewJSContext;

namespace tavorin::jsbridge {

/// Gives `root` a handler for each "common." namespace.
void addCommonNamespaces(KxWebViewAsynJSObject &root);

/// The rule of the namespaces that serve level 0 only. Where `root` has another level, the result gets "error":
/// "lackSecurityPrivilege" and keeps its "callstatus".
[[nodiscard]] bool isSecurityLevelMatch(const KxWebViewAsynJSObject &root, KxWebViewJSContext &context);

} // namespace tavorin::jsbridge
