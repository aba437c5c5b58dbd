/*
 * Checks the library's current and "C" locale objects, the names kept for each category, and the
 * number parsing and measurement unit that go with them. The objects exist from init() until
 * zrt::clear(). Only some rows of the language table can become a valid object, but the names for
 * the categories may be set to others as well.
 */
#include <support/Test.h>

#include <tavorin/i18n/Locale.h>
#include <tavorin/runtime/Identity.h>
#include <tavorin/runtime/settings/Settings.h>

#include <cmath>

using namespace tavorin::test;
using namespace zrt::locale;

TEST(Locale, IsTheUsersOwnOnlyWhenThatIsSupported)
{
    // "de_DE" is a known language but not a supported locale, so it ends at "en_US" just like the
    // unknown "eo".
    const std::pair<const char *, QString> cases[] = {
        {"de_DE.UTF-8", "en_US"}, {"eo", "en_US"}, {"zh_CN.UTF-8", "zh_CN"}};
    for (const auto &[posixName, name] : cases) {
        qputenv("LANG", posixName);
        zrt::init("Fennick", "Office", "6.0", "qpx");
        // This is zrt::locale::init(), which makes the objects, as opposed to zrt::init() above,
        // which sets the identity.
        ASSERT_TRUE(init());
        EXPECT_EQ(currentLocale(), name);
        EXPECT_EQ(currentLCID(), toLCID(name, 0));
        EXPECT_EQ(current()->thousandsSeparator(), ",");
        EXPECT_EQ(current()->grouping(), "\3");
        EXPECT_EQ(IO(), C());
        EXPECT_EQ(C()->getLocale(Numeric), "C");

        // Lets the next case start afresh. The objects are gone afterwards, but the names for the
        // categories remain.
        zrt::clear();
        EXPECT_EQ(C(), nullptr);
        EXPECT_EQ(currentLCID(), 0);
        EXPECT_EQ(getLocale(Time), name);
    }
}

TEST(Locale, KnowsWhichNamesAreSupported)
{
    for (const QString &name : QStringList{"C", "en_GB", "th", "vi_VN"})
        EXPECT_TRUE(isSupported(name)) << name;
    for (const QString &name : QStringList{"", "de_DE", "en-US", "xx_YY"})
        EXPECT_FALSE(isSupported(name)) << name;
}

TEST(Locale, KeepsANameForEachCategory)
{
    init();
    // The name is matched without regard to case and stored in the table's spelling. The two
    // refused calls after it leave it unchanged.
    EXPECT_TRUE(setLocale(Numeric, "en_us"));
    EXPECT_FALSE(setLocale(Numeric, "xx_YY"));
    EXPECT_FALSE(setLocale(Numeric, 0x10409));
    EXPECT_EQ(getLocale(Numeric), "en_US");

    EXPECT_TRUE(setLocale(Numeric, 1031));
    EXPECT_EQ(getLocale(Numeric), "de_DE");
    EXPECT_EQ(getLocale(Monetary), "en_US");
    // An empty name means the one set for Numeric, here "de_DE". The current object is not touched
    // by setLocale() and keeps its ".".
    EXPECT_EQ(decimalPoint({}), u',');
    EXPECT_TRUE(decimalPoint("xx_YY").isNull());
    EXPECT_EQ(current()->decimalPoint(), ".");

    // Values just outside the valid range 0 to 5 are refused and answered with an empty name or 0.
    for (const auto category : {KLocaleCategory(-1), KLocaleCategory(6)}) {
        EXPECT_FALSE(setLocale(category, "en_US"));
        EXPECT_EQ(getLocale(category), "");
        EXPECT_EQ(current()->getLCID(category), 0);
    }
}

TEST(Locale, ParsesNumbersWithItsDecimalPoint)
{
    // The length counts what was read, leading blanks included: " \t-.5e+2cm" stops before "cm",
    // after 8 characters. An 'e' without digits is no exponent, so "12em" gives 12 and length 2.
    // Thousands separators are not read, so "1.500,5" ends after the 1. Where no number is found,
    // the end is the very start, even after a blank.
    const struct
    {
        const char *locale;
        const char *text;
        double value;
        int length;
    } cases[] = {
        {"vi_VN", "1,5", 1.5, 3},
        {"vi_VN", "1.500,5", 1, 1},
        {"C", "1,5", 1, 1},
        {"th_TH", "1.5", 1.5, 3},
        {"zh_HK", "1.5", 1.5, 3},
        {"unknown", "1.5", 1.5, 3},
        {nullptr, " \t-.5e+2cm", -50, 8},
        {"C", "+1.e-1-1", 0.1, 6},
        {"C", "12em", 12, 2},
        {"C", "1.2.3", 1.2, 3},
        {"C", "-1e999", -HUGE_VAL, 6},
        {"C", "1e-999", 0, 6},
        {"C", " +-1", 0, 0},
        {"C", "-.", 0, 0},
        {"C", "information", 0, 0},
        {"C", "", 0, 0},
    };
    init();
    for (const auto &[locale, text, value, length] : cases) {
        SCOPED_TRACE(text);
        char *end = nullptr;
        EXPECT_EQ(toDouble(text, &end, locale), value);
        EXPECT_EQ(end - text, length);

        const QString wideText = QLatin1String(text);
        // The UTF-16 form must agree with the narrow one in value and length. A null locale,
        // meaning the current one, is passed on as null and not as an empty name.
        const QString wideLocale = QLatin1String(locale);
        unsigned short *wideEnd = nullptr;
        EXPECT_EQ(toDouble(wideText.utf16(), &wideEnd, locale ? wideLocale.utf16() : nullptr), value);
        EXPECT_EQ(wideEnd - wideText.utf16(), length);
    }
    // Narrowing U+0131 to its low byte 0x31 would make it a '1' and the result 11.
    EXPECT_EQ(C()->toDouble(QString("1\u0131").utf16(), nullptr), 1) << "the low byte of U+0131 is a digit";
}

TEST(Locale, ADecimalPointBelongsToOneValidObject)
{
    init();
    KLocale *const changed = createLocale("en_US");
    // Changes this object only: parsing by the name "en_US" still stops at the comma, and so does
    // the current locale until setCurrent() puts this object in its place.
    changed->setDecimalPoint(",");
    EXPECT_EQ(changed->toDouble("1,5", nullptr), 1.5);
    EXPECT_EQ(toDouble("1,5", nullptr, "en_US"), 1);
    EXPECT_EQ(toDouble("1,5", nullptr, nullptr), 1);
    setCurrent(changed);
    EXPECT_EQ(toDouble("1,5", nullptr, nullptr), 1.5);

    // An unsupported name still gives an object, but an invalid one that ignores the setter.
    KLocale *const invalid = createLocale("de_DE");
    invalid->setDecimalPoint(",");
    EXPECT_EQ(invalid->decimalPoint(), "");
}

TEST(Locale, RemembersTheChosenUnit)
{
    const QString key = R"(Software\Fennick\Office\6.0\qpx\Custom Application Settings)";
    // Writes to the settings directly, behind the back of setMeasurementUnit().
    const auto store = [&](const QString &unit) {
        zrt::settings::setValue(QSettings::UserScope, key, "MeasurementUnit", unit);
    };
    writeFile(installationPath("mui/en_US/l10n/common.cfg"), "[L10N]\nDEFAULT_MEASUREMENTUNIT=cm\n");
    setProductValue("Product/FollowSystemMeasurementUnit", false);
    zrt::init("Fennick", "Office", "6.0", "qpx");
    init();

    store("MM");
    // Unit names are matched with their case, so "MM" is not recognised and the "cm" from the
    // language file applies.
    EXPECT_EQ(measurementUnit(), Centimeter);
    setMeasurementUnit(Point);
    EXPECT_EQ(zrt::settings::queryString(QSettings::UserScope, key, "MeasurementUnit", {}), "pt");
    store("mm");
    // The unit set above is remembered, so the stored "mm" is not read any more.
    EXPECT_EQ(measurementUnit(), Point);
    EXPECT_EQ(C()->measurementUnit(), Millimeter);

    setMeasurementUnit(KMeasurementUnit(7));
    // An invalid unit leads back to the default "cm", not to the Point set before.
    EXPECT_EQ(measurementUnit(), Centimeter);
}

TEST(Locale, TheProductMayFollowTheSystemsUnit)
{
    qputenv("LC_MEASUREMENT", "en_US.UTF-8");
    writeFile(installationPath("mui/en_US/l10n/common.cfg"), "[L10N]\nDEFAULT_MEASUREMENTUNIT=cm\n");
    setProductValue("Product/FollowSystemMeasurementUnit", true);
    zrt::init("Fennick", "Office", "6.0", "qpx");
    init();
    // The American measurement variable now goes before the "cm" in the language file.
    EXPECT_EQ(measurementUnit(), Inch);
}
