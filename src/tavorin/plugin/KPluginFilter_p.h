#pragma once

#include <tavorin/Export.h>

#include <QString>

struct Attribute;

/// Decides whether a plug-in record is meant for this process. Cheap to make, and usable from any thread.
class TAVORIN_AUTOTEST_EXPORT KPluginFilter
{
public:
    /// Takes the distribution number, the suite version and the application name as they are now.
    KPluginFilter();

    /// Whether the record is complete, made for this application, not expired and released for this distribution.
    [[nodiscard]] bool accept(const Attribute &record, bool skipHostCheck) const;

    /// `hosts` lists applications, separated by ";". Each may be limited to suite versions: "qpx:11.1",
    /// "qpx:11.1-11.3", "qpx:-11.3". "common" stands for the four document applications.
    [[nodiscard]] static bool acceptHost(const QString &hosts, const QString &application, const QString &suiteVersion);

    /// Both lists hold distribution numbers, separated by ";". The exclusion wins.
    [[nodiscard]] bool acceptDistribution(const QString &included, const QString &excluded) const;

    /// A text that is no date never expires.
    [[nodiscard]] static bool isExpired(const QString &expiry);

    /// -1, 0 or 1. Only the parts that both have are compared, so "11.1" equals "11.1.0.5".
    [[nodiscard]] static int compareVersionText(const QString &a, const QString &b);

private:
    QString m_distribution;
    QString m_suiteVersion;
    QString m_application;
};
