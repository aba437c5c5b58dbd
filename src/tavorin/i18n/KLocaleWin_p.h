#pragma once

#include <tavorin/i18n/KLocale.h>

namespace zrt::locale {

/// The locale object behind createLocale(). It parses numbers itself, so it needs no locale installed on the machine.
class KLocaleWin final : public KLocale
{
public:
    using KLocale::KLocale;

    int crtCategory(KLocaleCategory category) const override;
    bool isValid() const override;
    double toDouble(const unsigned short *text, unsigned short **end) const override;
    double toDouble(const char *text, char **end) const override;
    KMeasurementUnit systemMeasurementUnit() const override;

    // An invalid object has no number format, and these leave it so.
    void setDecimalPoint(const QString &decimalPoint) override;
    void setThousandsSeparator(const QString &separator) override;
    void setGrouping(const QString &grouping) override;
};

} // namespace zrt::locale
