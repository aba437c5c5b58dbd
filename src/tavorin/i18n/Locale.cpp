#include "Locale.h"

#include <tavorin/i18n/KLocaleWin_p.h>
#include <tavorin/i18n/LanguageTable_p.h>
#include <tavorin/runtime/Cleanup_p.h>

#include <QHash>
#include <QLocale>

#include <array>
#include <memory>
#include <mutex>
#include <vector>

namespace zrt::locale {
namespace {

constexpr char kCLocaleName[] = "C";

struct State
{
    KLocale *current = nullptr;
    /// Set from init() until clear().
    KLocale *c = nullptr;
    std::array<QString, All + 1> categoryLocales;

    /// Guards the two members below, which toDouble() extends from any thread.
    std::recursive_mutex mutex;
    std::vector<std::unique_ptr<KLocale>> localeObjects;
    QHash<QString, KLocale *> localeCache;
};

// Never destroyed: a static application object calls clear() after a later static has gone.
State &state()
{
    static State &instance = *new State;
    return instance;
}

KLocale *cachedLocale(const QString &name)
{
    const std::scoped_lock lock(state().mutex);
    KLocale *&locale = state().localeCache[name];
    if (!locale)
        locale = createLocale(name);
    return locale;
}

const KLocale *currentOrC()
{
    return current() ? current() : cachedLocale(kCLocaleName);
}

} // namespace

bool init()
{
    if (C())
        return true;
    KLocale *const usersLocale = createLocale(userDefault());
    setCurrent(usersLocale->isValid() ? usersLocale : createLocale(defaultLocale()));
    state().c = cachedLocale(kCLocaleName);
    state().categoryLocales.fill(currentLocale());
    tavorin::addCleanup(tavorin::CleanupStage::Locales, &clear);
    return true;
}

void clear()
{
    if (!C())
        return;
    const std::scoped_lock lock(state().mutex);
    state().current = nullptr;
    state().c = nullptr;
    state().localeCache.clear();
    state().localeObjects.clear();
}

KLocale *current()
{
    return state().current;
}

bool setCurrent(KLocale *locale)
{
    state().current = locale;
    return true;
}

KLocale *createLocale(const QString &name)
{
    const std::scoped_lock lock(state().mutex);
    return state().localeObjects.emplace_back(std::make_unique<KLocaleWin>(name)).get();
}

KLocale *C()
{
    return state().c;
}

KLocale *IO()
{
    return C();
}

unsigned int currentLCID()
{
    return current() ? current()->getLCID(All) : 0;
}

QString currentLocale()
{
    return current() ? current()->getLocale(All) : QString();
}

KMeasurementUnit measurementUnit()
{
    return current() ? current()->measurementUnit() : NoUnit;
}

void setMeasurementUnit(KMeasurementUnit unit)
{
    if (current())
        current()->setMeasurementUnit(unit);
}

QString defaultLocale()
{
    return kDefaultLocaleName;
}

QString systemDefault()
{
    return toLocaleName(systemDefaultLCID(), {});
}

QString userDefault()
{
    return toLocaleName(userDefaultLCID(), {});
}

bool isValidLocale(const QString &name)
{
    return name == kCLocaleName || QLocale(name).language() != QLocale::C;
}

bool isSupported(const QString &name)
{
    return isValidLocale(name) && KLocaleWin(name).isValid();
}

bool setLocale(KLocaleCategory category, const QString &name)
{
    if (!isValidCategory(category) || !isValidLocale(name))
        return false;
    QString &stored = state().categoryLocales[category];
    if (stored.compare(name, Qt::CaseInsensitive) != 0)
        stored = name;
    return true;
}

bool setLocale(KLocaleCategory category, unsigned int lcid)
{
    return setLocale(category, toLocaleName(lcid, {}));
}

QString getLocale(KLocaleCategory category)
{
    return isValidCategory(category) ? state().categoryLocales[category] : QString();
}

QChar decimalPoint(const QString &name)
{
    const QString wanted = name.isEmpty() ? getLocale(Numeric) : name;
    return isValidLocale(wanted) ? QLocale(wanted).decimalPoint() : QChar();
}

double toDouble(const char *text, char **end, const char *locale)
{
    return (locale ? cachedLocale(QLatin1String(locale)) : currentOrC())->toDouble(text, end);
}

double toDouble(const unsigned short *text, unsigned short **end, const unsigned short *locale)
{
    return (locale ? cachedLocale(QString::fromUtf16(locale)) : currentOrC())->toDouble(text, end);
}

} // namespace zrt::locale
