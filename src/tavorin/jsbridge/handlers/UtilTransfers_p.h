#pragma once

#include <tavorin/Export.h>

#include <QString>

/// The texts of the transfers of "common.util".
namespace tavorin::jsbridge {

/// `url` with every UTF-8 byte percent-encoded but ASCII letters, digits and ":-_.~= &%/+{}[]|<>*`^\?", which pages
/// expect to pass as they are.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT QString percentEncodedDownloadUrl(const QString &url);

/// `done` of `total` as a fraction of at most six significant digits; "0" for an unknown total.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT QString progressText(double done, double total = 1);

/// `text` as the inside of a JSON string: what goes between its quotes.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT QString jsonStringContent(const QString &text);

} // namespace tavorin::jsbridge
