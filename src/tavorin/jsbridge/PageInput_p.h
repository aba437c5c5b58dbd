#pragma once

#include <tavorin/Export.h>

#include <QByteArray>
#include <QStringView>

class QUrl;
class QVariant;

/// Checks of what a page hands the bridge to pass on.
namespace tavorin::jsbridge {

/// Whether a page may have the bridge fetch `url`: http or https, with a host. Other schemes would reach local files.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT bool isWebUrl(const QUrl &url);

/// Whether the text holds a CR, LF or NUL, which would end a header line of a request and begin another.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT bool hasLineBreak(QStringView text);
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT bool hasLineBreak(const QByteArray &text);

/// Whether a page's `name` can be called as a function in another page without running anything else there: dotted
/// identifiers, each perhaps followed by one index in digits, such as "done", "app.on[2].done".
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT bool isCallbackName(QStringView name);

/// A length in pixels that a page gives, as a whole number cut to what a widget can have either way, so that no sum
/// of such numbers and no scaling to the screen overflows. 0 for what is no number.
[[nodiscard]] int pagePixels(const QVariant &value);

} // namespace tavorin::jsbridge
