#include "LocaleIds.h"

#include <tavorin/i18n/LanguageTable_p.h>
#include <tavorin/platform/UserLocale.h>

#include <QGuiApplication>
#include <QInputMethod>
#include <QLocale>

#include <algorithm>
#include <array>

namespace zrt::locale {

unsigned int toLCID(const QString &name, unsigned int defaultLCID)
{
    const LanguageRecord *record = findLanguageByName(name);
    return record ? record->lcid : defaultLCID;
}

QString toLocaleName(unsigned int lcid, const QString &defaultName)
{
    const LanguageRecord *record = findLanguageByLCID(lcid);
    return record ? QLatin1String(record->name) : defaultName;
}

QString toNativeName(unsigned int lcid, const QString &defaultName)
{
    const LanguageRecord *record = findLanguageByLCID(lcid);
    return record ? QString::fromUtf16(record->nativeName) : defaultName;
}

unsigned int systemDefaultLCID()
{
    return lcidOfPosixLocale(tavorin::platform::textLocaleName());
}

unsigned int userDefaultLCID()
{
    return lcidOfPosixLocale(tavorin::platform::numberLocaleName());
}

unsigned int keyboardLCID()
{
    const bool hasGui = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    const QLocale layout = hasGui ? QGuiApplication::inputMethod()->locale() : QLocale::c();
    return layout.language() == QLocale::C ? userDefaultLCID() : lcidOfPosixLocale(layout.name());
}

QString system()
{
    static const auto &name = *new QString(QLocale::system().name());
    return name;
}

unsigned int systemLCID()
{
    return toLCID(system(), 0);
}

unsigned int defaultLCID()
{
    return toLCID(kDefaultLocaleName, 0);
}

} // namespace zrt::locale

namespace zrt::lang {

QString toName(unsigned int lcid, const QString &defaultName)
{
    return locale::toLocaleName(lcid, defaultName)
        .replace(QLatin1Char(locale::nameSeparator()), QLatin1Char(nameSeparator()));
}

unsigned int toLCID(const QString &name, unsigned int defaultLCID)
{
    return locale::toLCID(QString(name).replace(QLatin1Char(nameSeparator()), QLatin1Char(locale::nameSeparator())),
                          defaultLCID);
}

QString script(unsigned int lcid, const QString &defaultScript)
{
    const locale::LanguageRecord *record = locale::findLanguageByLCID(lcid);
    return record && *record->script ? QLatin1String(record->script) : defaultScript;
}

bool isUseCJKScript(unsigned int lcid)
{
    // ja, ja_JP, ko, ko_KR, ko_KP, zh, zh_CN, zh_Hans, zh_Hant, zh_HK, zh_MO, zh_SG, zh_TW. A fixed list, so that a
    // row added to the table changes no text layout.
    constexpr std::array<unsigned int, 13> kCjkLcids{17, 1041,  18,   1042, 2066, 30724, 2052,
                                                     4,  31748, 3076, 5124, 4100, 1028};
    return std::ranges::find(kCjkLcids, lcid) != kCjkLcids.end();
}

} // namespace zrt::lang
