#pragma once

#include <tavorin/Export.h>

#include <QString>

namespace zrt::locale {

struct LanguageRecord;

/// The parts of a locale, as C's LC_ categories; All stands for every one.
enum KLocaleCategory : int { CType, Numeric, Time, Collate, Monetary, All };

/// The units of length in which the user may measure.
enum KMeasurementUnit : int { NoUnit = -1, Inch, Centimeter, Millimeter, Point };

/// A locale with a number format of its own, which can be changed without touching any other object.
/// Made by createLocale(). A name that is no known locale gives an invalid object with empty texts.
class TAVORIN_EXPORT KLocale
{
public:
    /// The locale of `name`, such as "de_DE", with that locale's number format.
    explicit KLocale(const QString &name);
    /// Copies the locale with its number format and its unit.
    ///@{
    KLocale(const KLocale &) = default;
    KLocale &operator=(const KLocale &) = default;
    ///@}
    virtual ~KLocale();

    /// The number by which the suite's modules know the category's LC_ constant; -1 for no category.
    [[nodiscard]] virtual int crtCategory(KLocaleCategory category) const = 0;

    /// Whether the suite supports this locale's number format.
    [[nodiscard]] virtual bool isValid() const = 0;

    /// Empty or 0 for an unknown locale or category.
    ///@{
    [[nodiscard]] virtual QString getLocale(KLocaleCategory category) const;
    [[nodiscard]] virtual unsigned int getLCID(KLocaleCategory category) const;
    ///@}

    /// An object keeps the locale that it was made for: this changes nothing and returns true.
    virtual bool setLocale(KLocaleCategory category, const QString &name);

    /// Reads a decimal number from zero-terminated UTF-16 or Latin-1 text, as strtod() would with this object's decimal
    /// point ("." when it has none). \a end, unless null, receives the first character that was not used.
    ///@{
    virtual double toDouble(const unsigned short *text, unsigned short **end) const = 0;
    virtual double toDouble(const char *text, char **end) const = 0;
    ///@}

    /// The unit that is usual in the user's country.
    [[nodiscard]] virtual KMeasurementUnit systemMeasurementUnit() const = 0;

    /// Change this object's number format, and no other object's.
    ///@{
    virtual void setDecimalPoint(const QString &decimalPoint);
    virtual void setThousandsSeparator(const QString &separator);
    virtual void setGrouping(const QString &grouping);
    ///@}

    /// The number format's decimal point.
    [[nodiscard]] QString decimalPoint() const { return m_decimalPoint; }
    /// The number format's separator of thousands.
    [[nodiscard]] QString thousandsSeparator() const { return m_thousandsSeparator; }

    /// One character for each group of digits; its code is the group's size.
    [[nodiscard]] QString grouping() const { return m_grouping; }

    /// The first of: the unit set on this object; the one stored for the application; the system's, if the product has
    /// "FollowSystemMeasurementUnit"; the localised "DEFAULT_MEASUREMENTUNIT". NoUnit when there is none.
    [[nodiscard]] KMeasurementUnit measurementUnit() const;

    /// Also stores the unit for the application's later runs. NoUnit withdraws the choice.
    void setMeasurementUnit(KMeasurementUnit unit);

protected:
    /// "in", "cm", "mm" or "pt"; empty for no unit.
    [[nodiscard]] static QString localeMeasurementUnit2String(KMeasurementUnit unit);
    /// The unit of "in", "cm", "mm" or "pt"; NoUnit for any other text.
    [[nodiscard]] static KMeasurementUnit string2LocaleMeasurementUnit(const QString &text);
    /// Whether `unit` is one of the four units.
    [[nodiscard]] static bool isValidMeasurementUnit(KMeasurementUnit unit);

    /// Null for an unknown locale.
    [[nodiscard]] const LanguageRecord *record() const { return m_record; }

private:
    const LanguageRecord *m_record;
    QString m_decimalPoint;
    QString m_thousandsSeparator;
    QString m_grouping;
    KMeasurementUnit m_measurementUnit = NoUnit;
};

/// Whether `category` is one of KLocaleCategory's values.
[[nodiscard]] constexpr bool isValidCategory(KLocaleCategory category)
{
    return category >= CType && category <= All;
}

} // namespace zrt::locale
