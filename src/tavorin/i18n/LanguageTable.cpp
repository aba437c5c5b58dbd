#include "LanguageTable_p.h"

#include <QHash>
#include <QLocale>

namespace zrt::locale {
namespace {

// QString::toLower() would also fold letters such as the Kelvin sign onto ASCII ones.
QString normalizedLanguageName(QString name)
{
    for (QChar &character : name) {
        if (character >= u'A' && character <= u'Z')
            character = character.toLower();
    }
    return name;
}

/// Never destroyed: abandoned threads and exit handlers still ask.
template<typename KeyOf>
const auto &makeIndex(KeyOf keyOf)
{
    auto &index = *new QHash<decltype(keyOf(languageTable().front())), const LanguageRecord *>;
    index.reserve(int(languageTable().size()));
    for (const LanguageRecord &record : languageTable())
        index.insert(keyOf(record), &record);
    return index;
}

// POSIX names tell the script in a modifier, and only when it is not the language's usual one.
QString scriptOf(const QString &language, const QString &modifier)
{
    const bool isCyrillic =
        modifier == u"cyrillic" || (modifier != u"latin" && QLocale(language).script() == QLocale::CyrillicScript);
    return isCyrillic ? QStringLiteral("Cyrl") : QStringLiteral("Latn");
}

} // namespace

const LanguageRecord *findLanguageByName(const QString &name)
{
    static const auto &index =
        makeIndex([](const LanguageRecord &record) { return normalizedLanguageName(QLatin1String(record.name)); });
    return index.value(normalizedLanguageName(name));
}

const LanguageRecord *findLanguageByLCID(unsigned int lcid)
{
    static const auto &index = makeIndex([](const LanguageRecord &record) { return record.lcid; });
    return index.value(lcid);
}

unsigned int lcidOfPosixLocale(const QString &posixName)
{
    const QString name = posixName.section(u'@', 0, 0).section(u'.', 0, 0);
    if (name.isEmpty() || name == u"C" || name == u"POSIX")
        return findLanguageByName(kDefaultLocaleName)->lcid;

    const QString language = name.section(u'_', 0, 0);
    const QString script = scriptOf(language, posixName.section(u'@', 1));
    // Language packs are named with a country, so the language's usual one stands in for a missing or unknown one.
    const QString usualCountry = QLocale(language).name().section(u'_', 1);
    for (const QString &country : {name.section(u'_', 1), usualCountry}) {
        for (const QString &prefix : {language, QString(language + u'_' + script)}) {
            if (const LanguageRecord *record = findLanguageByName(prefix + u'_' + country))
                return record->lcid;
        }
    }
    const LanguageRecord *record = findLanguageByName(language);
    return record ? record->lcid : kUnknownLCID;
}

} // namespace zrt::locale
