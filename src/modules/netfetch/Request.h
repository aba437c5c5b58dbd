#pragma once

#include <tavorin/plugin/download/NetFetch_p.h>

#include <QByteArrayList>
#include <QUrl>

namespace tavorin::netfetch {

/// The parameters of a task in the terms of HTTP.
struct Request
{
    enum class Method { Get, Post, Put };

    Request(const KDownloadParams &params, const Timeouts &timeouts);

    /// Why the request must not be sent; empty when it may.
    [[nodiscard]] QString defect() const;
    /// The address without what may be secret.
    [[nodiscard]] QString displayUrl() const;
    [[nodiscard]] QByteArrayList headerLines() const;

    KDownloadParams params;
    Timeouts timeouts;
    QUrl url;
    Method method;
};

} // namespace tavorin::netfetch
