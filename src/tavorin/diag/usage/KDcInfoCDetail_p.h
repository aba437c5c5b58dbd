#pragma once

#include <tavorin/diag/usage/KDcInfoCDetail.h>

#include <QHash>

namespace KDcInfoCDetail {

/// The installation's GUID as it is stored, with its braces; empty when there is none.
[[nodiscard]] QString readInfoGUID();

/// The folder given to setCachePath(), or empty.
[[nodiscard]] QString cachePathOverride();

/// Posts one general event in ten.
TAVORIN_AUTOTEST_EXPORT void postSampledEvent(const QString &event, const QHash<QString, QString> &values);

} // namespace KDcInfoCDetail
