/*
 * Pairs a pointer to a language's record with a copy of that record's number format, so the
 * setters change the copy and leave the record alone. A name without a record leaves the pointer
 * null, which the getters check before reading. The measurement unit is worked out on request from
 * a chain of sources, while setting it writes to the user's settings as well as to the object.
 */
#include "KLocale.h"

#include <tavorin/i18n/L10n.h>
#include <tavorin/i18n/LanguageTable_p.h>
#include <tavorin/runtime/Identity.h>
#include <tavorin/runtime/config/Product.h>
#include <tavorin/runtime/settings/Settings.h>

#include <array>

namespace zrt::locale {
namespace {

/// In the order of KMeasurementUnit.
constexpr std::array kUnitNames{"in", "cm", "mm", "pt"};
constexpr char kUnitSetting[] = "MeasurementUnit";

QString applicationSettingsKey()
{
    return QStringLiteral("Software\\Fennick\\Office\\%1\\%2\\Custom Application Settings")
        .arg(productVersion(), appName());
}

} // namespace

KLocale::KLocale(const QString &name)
    : m_record(findLanguageByName(name))
{
    if (!m_record)
        return;
    m_decimalPoint = QLatin1String(m_record->numberFormat.decimalPoint);
    m_thousandsSeparator = QLatin1String(m_record->numberFormat.thousandsSeparator);
    m_grouping = QLatin1String(m_record->numberFormat.grouping);
}

KLocale::~KLocale() = default;

QString KLocale::getLocale(KLocaleCategory category) const
{
    // The category is only checked for validity; every valid one gives the same name.
    return m_record && isValidCategory(category) ? QLatin1String(m_record->name) : QString();
}

unsigned int KLocale::getLCID(KLocaleCategory category) const
{
    return m_record && isValidCategory(category) ? m_record->lcid : 0;
}

bool KLocale::setLocale(KLocaleCategory, const QString &)
{
    return true;
}

void KLocale::setDecimalPoint(const QString &decimalPoint)
{
    m_decimalPoint = decimalPoint;
}

void KLocale::setThousandsSeparator(const QString &separator)
{
    m_thousandsSeparator = separator;
}

void KLocale::setGrouping(const QString &grouping)
{
    m_grouping = grouping;
}

KMeasurementUnit KLocale::measurementUnit() const
{
    if (isValidMeasurementUnit(m_measurementUnit))
        return m_measurementUnit;

    // The unit found from here on is not kept in the object, so each call asks the sources again
    // until setMeasurementUnit() sets one.
    KMeasurementUnit unit = string2LocaleMeasurementUnit(
        settings::queryString(QSettings::UserScope, applicationSettingsKey(), kUnitSetting, {}));
    if (!isValidMeasurementUnit(unit) && product::getBool("FollowSystemMeasurementUnit"))
        unit = systemMeasurementUnit();
    if (!isValidMeasurementUnit(unit))
        unit = string2LocaleMeasurementUnit(l10n::getString("DEFAULT_MEASUREMENTUNIT"));
    return unit;
}

void KLocale::setMeasurementUnit(KMeasurementUnit unit)
{
    // NoUnit is stored as an empty text, which reads back as NoUnit and lets the next source
    // decide.
    settings::setValue(QSettings::UserScope, applicationSettingsKey(), kUnitSetting,
                       localeMeasurementUnit2String(unit));
    m_measurementUnit = unit;
}

QString KLocale::localeMeasurementUnit2String(KMeasurementUnit unit)
{
    // The check must come before the indexing, because NoUnit is -1.
    return QLatin1String(isValidMeasurementUnit(unit) ? kUnitNames[unit] : "");
}

KMeasurementUnit KLocale::string2LocaleMeasurementUnit(const QString &text)
{
    // The enumerators index kUnitNames, so "mm" matches entry 2, Millimeter. A new unit has to be
    // added to the names, to this list and to the range in isValidMeasurementUnit().
    for (const KMeasurementUnit unit : {Inch, Centimeter, Millimeter, Point}) {
        if (text == QLatin1String(kUnitNames[unit]))
            return unit;
    }
    return NoUnit;
}

bool KLocale::isValidMeasurementUnit(KMeasurementUnit unit)
{
    return unit >= Inch && unit <= Point;
}

} // namespace zrt::locale
