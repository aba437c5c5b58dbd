#pragma once

#include <tavorin/Export.h>

#include <QRgb>
#include <QString>

/// The drawn controls' helpers that only the library's own windows use; the rest is in DrawControl.h.
namespace tavorin::filedialog {

/// A design length in pixels of the display's scale (KLiteStyle::dpi()), truncated toward zero: for the windows that
/// keep no scale of their own.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT int displayScaledLength(double designLength);

/// The complete path of the dialog's image `name`, below "resource/filedialog/" in the user's languages; empty when
/// there is none.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT QString dialogImagePath(const QString &name);

/// `preferred` where it reads on `background`, with a contrast of at least 3 to 1 (what large text and controls need);
/// otherwise black or white, whichever reads better. A host's colours may give a text the colour of its fill.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT QRgb readableTextColor(QRgb preferred, QRgb background);

} // namespace tavorin::filedialog
