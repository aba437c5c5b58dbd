#pragma once

#include <QString>

namespace KStyleLoader {

/// Makes the style of that name in KStyleFactory the application's. A proxy wraps the style that the last one
/// wrapped, so switches do not pile proxies up. An unknown name changes nothing.
void switchStyle(const QString &styleName);

} // namespace KStyleLoader
