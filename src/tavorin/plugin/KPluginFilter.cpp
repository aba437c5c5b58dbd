#include "KPluginFilter_p.h"

#include <tavorin/pluginpkg/Attribute.h>
#include <tavorin/runtime/config/Info.h>
#include <tavorin/runtime/config/Product.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QStringList>

#include <algorithm>

namespace {

bool isSameText(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool namesApplication(const QString &host, const QString &application)
{
    if (isSameText(host, application))
        return true;
    return isSameText(host, QStringLiteral("common"))
        && QStringList{"qpx", "pzx", "vcs", "pdf"}.contains(application, Qt::CaseInsensitive);
}

bool isInRange(const QString &version, const QString &range)
{
    const QStringList bounds = range.split('-');
    const QString lower = bounds.first().trimmed();
    if (bounds.size() == 1)
        return KPluginFilter::compareVersionText(lower, version) == 0;
    // Lists in use rely on a range with further dashes setting no limit.
    if (bounds.size() > 2)
        return true;
    const QString upper = bounds.last().trimmed();
    return (lower.isEmpty() || KPluginFilter::compareVersionText(lower, version) <= 0)
        && (upper.isEmpty() || KPluginFilter::compareVersionText(upper, version) >= 0);
}

} // namespace

KPluginFilter::KPluginFilter()
    : m_distribution(zrt::product::distribNumber())
    , m_suiteVersion(zrt::info::version())
    , m_application(QCoreApplication::applicationName())
{
}

bool KPluginFilter::accept(const Attribute &record, bool skipHostCheck) const
{
    if (record.name.isEmpty() || record.version.isEmpty() || record.type.isEmpty() || record.host.isEmpty())
        return false;
    return (skipHostCheck || acceptHost(record.host, m_application, m_suiteVersion)) && !isExpired(record.expired)
        && acceptDistribution(record.include_dictnum, record.exclude_dictnum);
}

bool KPluginFilter::acceptHost(const QString &hosts, const QString &application, const QString &suiteVersion)
{
    return std::ranges::any_of(hosts.split(';', Qt::SkipEmptyParts), [&](const QString &host) {
        const QStringList pieces = host.split(':');
        return namesApplication(pieces.first().trimmed(), application)
            && (pieces.size() == 1 || isInRange(suiteVersion, pieces.at(1)));
    });
}

bool KPluginFilter::acceptDistribution(const QString &included, const QString &excluded) const
{
    const auto isListedIn = [this](const QString &list) {
        return !list.isEmpty() && list.split(';', Qt::SkipEmptyParts).contains(m_distribution, Qt::CaseInsensitive);
    };
    return !isListedIn(excluded) && (included.isEmpty() || isListedIn(included));
}

bool KPluginFilter::isExpired(const QString &expiry)
{
    if (expiry.isEmpty())
        return false;
    const QDateTime end = QDateTime::fromString(expiry, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    return end.isValid() && QDateTime::currentDateTime() > end;
}

int KPluginFilter::compareVersionText(const QString &a, const QString &b)
{
    const QVector<QStringRef> left = a.splitRef('.');
    const QVector<QStringRef> right = b.splitRef('.');
    for (int i = 0; i < std::min(left.size(), right.size()); ++i) {
        if (left.at(i).toInt() != right.at(i).toInt())
            return left.at(i).toInt() > right.at(i).toInt() ? 1 : -1;
    }
    return 0;
}
