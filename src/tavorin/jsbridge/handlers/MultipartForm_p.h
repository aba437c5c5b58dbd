#pragma once

#include <QVariantMap>

namespace tavorin::jsbridge {

/// The body of a "multipart/form-data" request, and the boundary that its content type names.
struct MultipartForm
{
    QByteArray boundary;
    QByteArray body;
};

/// A part for each field, in the order of their names, then `file` as the part "file" named `fileName` unless one of
/// the two is empty. No part gives an empty body. The boundary is the usual one unless the content holds it.
[[nodiscard]] MultipartForm multipartForm(const QVariantMap &fields, const QString &fileName, const QByteArray &file);

} // namespace tavorin::jsbridge
