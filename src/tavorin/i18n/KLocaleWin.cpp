#include "KLocaleWin_p.h"

#include <tavorin/i18n/LanguageTable_p.h>

#include <QLocale>
#include <QVarLengthArray>

#include <array>
#include <cerrno>
#include <charconv>
#include <string_view>
#include <type_traits>

namespace zrt::locale {
namespace {

constexpr std::u16string_view kSpaces = u" \t\n\v\f\r";
constexpr std::u16string_view kSigns = u"+-";
constexpr std::u16string_view kDigits = u"0123456789";
constexpr std::u16string_view kExponentMarks = u"eE";

// strtod() is of no use here: it follows the process's locale, which Qt sets from the environment.
template<typename Char>
double parseDouble(const Char *text, Char **end, const QString &decimalPoint)
{
    const char16_t point = decimalPoint.isEmpty() ? u'.' : decimalPoint.front().unicode();
    const Char *cursor = text;
    const auto current = [&] { return char16_t(std::make_unsigned_t<Char>(*cursor)); };
    const auto isAt = [&](std::u16string_view set) { return set.find(current()) != set.npos; };

    while (isAt(kSpaces))
        ++cursor;
    // from_chars() takes no plus sign.
    const bool isNegative = current() == u'-';
    if (isAt(kSigns))
        ++cursor;

    // What may belong to the number is copied character for character, so from_chars() also tells where it ends.
    const Char *const start = cursor;
    QVarLengthArray<char> number;
    for (; current() != 0; ++cursor) {
        if (current() == point)
            number.append('.');
        else if (isAt(kDigits) || isAt(kExponentMarks))
            number.append(char(current()));
        else if (isAt(kSigns) && !number.isEmpty() && kExponentMarks.find(number.back()) != kExponentMarks.npos)
            number.append(char(current()));
        else
            break;
    }

    double value = 0;
    const auto [numberEnd, error] = std::from_chars(number.cbegin(), number.cend(), value);
    const int length = int(numberEnd - number.cbegin());
    if (end)
        *end = const_cast<Char *>(length == 0 ? text : start + length);
    if (error == std::errc::result_out_of_range) {
        // Infinity or zero, whichever end of the range was passed.
        value = QByteArray(number.constData(), length).toDouble();
        errno = ERANGE;
    }
    return isNegative && length != 0 ? -value : value;
}

} // namespace

int KLocaleWin::crtCategory(KLocaleCategory category) const
{
    // These are the suite's own numbers, which are not those of this system's <clocale>.
    enum { LcAll, LcCollate, LcCType, LcMonetary, LcNumeric, LcTime };
    constexpr std::array kCrtCategories{LcCType, LcNumeric, LcTime, LcCollate, LcMonetary, LcAll};
    return isValidCategory(category) ? kCrtCategories[category] : -1;
}

bool KLocaleWin::isValid() const
{
    return record() && *record()->crtLocale;
}

double KLocaleWin::toDouble(const unsigned short *text, unsigned short **end) const
{
    return parseDouble(text, end, decimalPoint());
}

double KLocaleWin::toDouble(const char *text, char **end) const
{
    return parseDouble(text, end, decimalPoint());
}

KMeasurementUnit KLocaleWin::systemMeasurementUnit() const
{
    // Qt calls Britain imperial for its miles; paper is measured in centimetres there.
    return QLocale::system().measurementSystem() == QLocale::ImperialUSSystem ? Inch : Centimeter;
}

void KLocaleWin::setDecimalPoint(const QString &decimalPoint)
{
    if (isValid())
        KLocale::setDecimalPoint(decimalPoint);
}

void KLocaleWin::setThousandsSeparator(const QString &separator)
{
    if (isValid())
        KLocale::setThousandsSeparator(separator);
}

void KLocaleWin::setGrouping(const QString &grouping)
{
    if (isValid())
        KLocale::setGrouping(grouping);
}

} // namespace zrt::locale
