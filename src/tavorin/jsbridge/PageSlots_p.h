#pragma once

#include <QString>

class KxWebViewJSContext;
class QObject;

/// The slots that pages call by name: those that take a KxWebViewJSContext& and nothing else.
namespace tavorin::jsbridge {

/// `name` comes from a page and may be anything.
[[nodiscard]] bool hasPageSlot(const QObject &target, const QString &name);
void callPageSlot(QObject &target, const QString &name, KxWebViewJSContext &context);

/// The text of a call that came in Base64.
[[nodiscard]] QString decodeCall(const QString &base64);

} // namespace tavorin::jsbridge
