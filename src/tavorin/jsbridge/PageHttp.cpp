#include "PageHttp_p.h"

#include <tavorin/jsbridge/PageInput_p.h>

#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkRequest>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <limits>

namespace tavorin::jsbridge {
namespace {

/// As many as a double holds exactly, so that 0.1 stays 0.1.
constexpr int kSignificantDigits = 15;

} // namespace

QString pageValueText(const QVariant &value)
{
    switch (value.userType()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::Int:
    case QMetaType::LongLong:
        return QString::number(value.toLongLong());
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return QString::number(value.toULongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(value.toDouble(), 'g', kSignificantDigits);
    case QMetaType::QString:
        return value.toString();
    default:
        return {};
    }
}

int pageTimeoutMs(const QVariant &value)
{
    const double ms = value.toDouble();
    if (std::isnan(ms))
        return 0;
    constexpr double kShortest = std::numeric_limits<int>::min();
    constexpr double kLongest = std::numeric_limits<int>::max();
    return int(std::lround(std::clamp(ms, kShortest, kLongest)));
}

QString formText(const QVariantMap &fields)
{
    QStringList pairs;
    pairs.reserve(fields.size());
    for (auto field = fields.begin(); field != fields.end(); ++field)
        pairs.append(field.key() + u'=' + pageValueText(field.value()));
    return pairs.join(u'&');
}

bool hasLineBreakIn(const QVariantMap &values)
{
    return std::any_of(values.keyValueBegin(), values.keyValueEnd(), [](const auto &entry) {
        return hasLineBreak(entry.first) || hasLineBreak(pageValueText(entry.second));
    });
}

void mergePageCookies(QNetworkCookieJar &jar, const QUrl &url, const QVariantMap &cookies, EmptyCookie emptyCookie)
{
    QList<QNetworkCookie> added;
    for (auto cookie = cookies.begin(); cookie != cookies.end(); ++cookie) {
        if (cookie.key().isEmpty())
            continue;
        const QByteArray name = cookie.key().toUtf8();
        const QByteArray value = pageValueText(cookie.value()).toUtf8();
        if (value.isEmpty() && emptyCookie == EmptyCookie::IsIgnored)
            continue;
        // Compared with the jar's own, since one that a server set may have another domain or path than the new one.
        for (const QNetworkCookie &held : jar.cookiesForUrl(url)) {
            if (held.name() == name)
                jar.deleteCookie(held);
        }
        if (!value.isEmpty())
            added.append(QNetworkCookie(name, value));
    }
    if (!added.isEmpty())
        jar.setCookiesFromUrl(added, url);
}

void setPageHeaders(QNetworkRequest &request, const QVariantMap &headers)
{
    for (auto header = headers.begin(); header != headers.end(); ++header) {
        if (!header.key().isEmpty())
            request.setRawHeader(header.key().toUtf8(), pageValueText(header.value()).toUtf8());
    }
}

void setFormTypeUnlessTyped(QNetworkRequest &request)
{
    if (!request.header(QNetworkRequest::ContentTypeHeader).isValid())
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
}

} // namespace tavorin::jsbridge
