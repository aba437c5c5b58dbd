#include "Request.h"

#include <algorithm>

namespace tavorin::netfetch {
namespace {

Request::Method methodOf(const KDownloadParams &params)
{
    if (params.operation() == KDownloadParams::Upload && !params.uploadFilePath().isEmpty())
        return Request::Method::Put;
    if (params.operation() == KDownloadParams::Upload || params.operation() == KDownloadParams::Post)
        return Request::Method::Post;
    return Request::Method::Get;
}

/// A line break would let a value add headers, or a whole request.
bool isWellFormed(const KDownloadParams::Header &header)
{
    const auto &[name, value] = header;
    const auto fitsName = [](QChar c) { return c > ' ' && c <= '~' && c != ':'; };
    const auto endsLine = [](QChar c) { return c == '\r' || c == '\n' || c.isNull(); };
    return !name.isEmpty() && std::all_of(name.begin(), name.end(), fitsName)
        && std::none_of(value.begin(), value.end(), endsLine);
}

} // namespace

Request::Request(const KDownloadParams &params, const Timeouts &timeouts)
    : params(params)
    , timeouts(timeouts)
    , url(params.url())
    , method(methodOf(params))
{
}

QString Request::defect() const
{
    if (!url.isValid() || url.host().isEmpty() || (url.scheme() != "http" && url.scheme() != "https"))
        return QStringLiteral("Not an http or https address");
    if (!std::all_of(params.headers().begin(), params.headers().end(), isWellFormed))
        return QStringLiteral("A header is malformed");
    return {};
}

QString Request::displayUrl() const
{
    return url.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
}

QByteArrayList Request::headerLines() const
{
    QByteArrayList lines;
    // To curl, "Name:" removes a header and "Name;" sends an empty one.
    for (const auto &[name, value] : params.headers())
        lines << name.toLatin1() + (value.isEmpty() ? QByteArray(";") : ": " + value.toUtf8());
    // Waiting for a "100 Continue" costs a second with each server that does not send it.
    lines << "Expect:";
    return lines;
}

} // namespace tavorin::netfetch
