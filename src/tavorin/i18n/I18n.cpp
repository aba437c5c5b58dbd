/*
 * Works out which language folders are wanted and in what order. A wish list comes from the
 * "languages" setting or from the installer's LCID; chooseLanguages() keeps its installed names
 * and has each one followed by its fallback chain. languages() grows from the setting and
 * uiLanguages() from the LCID. Several answers sit in function-local statics, which C++
 * initialises once even when threads race. The calls that fill them run one way, from languages()
 * down to installedLanguages(), and must stay free of cycles, because a static may not be
 * re-entered while it is being initialised.
 */
#include "I18n.h"

#include <tavorin/i18n/LanguageTable_p.h>
#include <tavorin/i18n/LocaleIds.h>
#include <tavorin/platform/UserLocale.h>
#include <tavorin/runtime/Dirs.h>
#include <tavorin/runtime/config/Info.h>
#include <tavorin/runtime/config/IniFile_p.h>
#include <tavorin/runtime/settings/Settings.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace zrt::i18n {
namespace {

constexpr char kLangConf[] = "/lang.conf";
constexpr char kInstallerKey[] = R"(Software\Fennick\Office\6.0\Common\Local)";
constexpr QChar kListSeparator = u';';
constexpr QLatin1Char kNameSeparator{locale::nameSeparator()};

// An empty folder is answered here, since the path would otherwise become "/lang.conf" at the root
// of the file system.
QVariant langConfValue(const QString &folder, const QString &key)
{
    return folder.isEmpty() ? QVariant() : tavorin::IniFile(folder + kLangConf).value("Language/" + key);
}

bool isDisplayLanguage(const QString &folder)
{
    if (!QFileInfo::exists(folder + kLangConf))
        return false;
    // A lang.conf without this key permits the language; only a value that reads as false excludes
    // it.
    const QVariant isAllowed = langConfValue(folder, "CanBeUsedAsDisplayLanguage");
    return !isAllowed.isValid() || isAllowed.toBool();
}

QStringList findInstalledLanguages()
{
    QStringList names;
    for (const QString &root : dirs::mui()) {
        // Sorted, because the first language is the last resort and must not depend on the file system.
        for (const QString &name : QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
            // A pack present under several roots is listed once. A folder rejected under one root
            // can still be accepted under a later one.
            if (!names.contains(name) && isDisplayLanguage(root + u'/' + name))
                names.append(name);
        }
    }
    return names;
}

// Follows "FallBack" from pack to pack and shortens the name where there is none. Without any
// "FallBack", "zh_CN" is cut at its separator to "zh", and "zh" has no separator left, so the name
// becomes empty and the loop ends with zh_CN, zh.
QStringList langFallbackChain(QString language)
{
    QStringList chain;
    while (!language.isEmpty() && !chain.contains(language)) {
        chain.append(language);
        const QString fallback = langConfValue(dirs::language(language), "FallBack").toString().trimmed();
        // A fallback that is already in the chain is ignored, which breaks circles: if zh_TW names
        // zh_HK and zh_HK names zh_TW, the second step shortens zh_HK to "zh" instead of going
        // back.
        const bool isUsable = !fallback.isEmpty() && !chain.contains(fallback);
        language = isUsable ? fallback : language.left(qMax(0, language.lastIndexOf(kNameSeparator)));
    }
    return chain;
}

/// The installed ones among the wanted names (the system's, when there are none), with their fallbacks.
QStringList chooseLanguages(const QString &wanted)
{
    const QStringList installed = installedLanguages();
    QStringList chosen;
    // Names are compared exactly. Empty parts, as in "de_DE;;fr_FR", match no folder and drop out.
    for (const QString &name : wanted.isEmpty() ? systemUiLanguages() : wanted.split(kListSeparator)) {
        if (installed.contains(name))
            chosen.append(name);
    }
    // Chosen before the fallbacks are added, so that the last resort gets its own chain too. With
    // no pack installed the result stays empty.
    if (chosen.isEmpty() && !installed.isEmpty())
        chosen.append(installed.contains(defautLanguage()) ? defautLanguage() : installed.first());
    return getFallbackLangList(chosen);
}

QString languagesSetting()
{
    return settings::queryString("languages", {});
}

/// The decimal LCID that the installer left. Only a setup.cfg that holds an empty value makes it empty.
QString installerLCID()
{
    for (const QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope}) {
        const QString lcid = settings::queryString(scope, kInstallerKey, "UILanguage", {});
        if (!lcid.isEmpty())
            return lcid;
    }
    const QVariant lcid =
        tavorin::IniFile(QCoreApplication::applicationDirPath() + "/cfgs/setup.cfg").value("Local/UILanguage");
    // A missing key becomes "0", which is not empty, so findUiLanguages() still treats it as an
    // LCID and does not turn to the "languages" setting.
    return lcid.isValid() ? lcid.toString() : QStringLiteral("0");
}

QStringList findUiLanguages()
{
    const QString lcid = installerLCID();
    QStringList names = chooseLanguages(lcid.isEmpty() ? languagesSetting() : locale::toLocaleName(lcid.toUInt(), {}));
    if (QDir(dirs::language(oemLangName())).exists())
        names.prepend(oemLangName());
    return names << defaultLangName();
}

// Gives one name only: the first of the desktop's message locales that maps to a known LCID name,
// or else the system locale.
QStringList findSystemUiLanguages()
{
    for (const QString &posixName : tavorin::platform::messageLocaleNames()) {
        const QString name = locale::toLocaleName(locale::lcidOfPosixLocale(posixName), {});
        if (!name.isEmpty())
            return {name};
    }
    return {locale::system()};
}

QStringList withoutPseudoLanguages(QStringList names)
{
    names.removeAll(oemLangName());
    names.removeAll(defaultLangName());
    return names;
}

QStringList hyphenForm(QStringList names)
{
    names.removeAll(defaultLangName());
    return names.replaceInStrings(QString(kNameSeparator), QString(QLatin1Char(lang::nameSeparator())));
}

} // namespace

// The kept answers are never destroyed: abandoned threads and exit handlers still ask.

QStringList languages(LangFormat format)
{
    static const auto &names = *new QStringList(userSettingLanguages() << defaultLangName());
    // The format is tested as a bit, so a combination of both flags gives the hyphen form.
    if (!(format & HyphenSeparated))
        return names;
    static const auto &hyphenated = *new QStringList(hyphenForm(names));
    return hyphenated;
}

QString language(LangFormat format)
{
    // value(0) yields a null string for an empty list, where first() would be invalid.
    if (!(format & HyphenSeparated))
        return userLanguages().value(0);
    static const auto &hyphenated = *new QString(hyphenForm(userLanguages()).value(0));
    return hyphenated;
}

QStringList userLanguages()
{
    static const auto &names = *new QStringList(withoutPseudoLanguages(languages()));
    return names;
}

unsigned int displayLCID()
{
    static const unsigned int lcid = locale::toLCID(language(), 0);
    return lcid;
}

QStringList userSettingLanguages()
{
    return chooseLanguages(languagesSetting());
}

QString userSettingLanguage()
{
    return userSettingLanguages().value(0);
}

QStringList uiLanguages()
{
    static const auto &names = *new QStringList(findUiLanguages());
    return names;
}

QString uiLanguage()
{
    // The pseudo-languages go first, so OEM, zh_CN, zh, default gives "zh_CN".
    return withoutPseudoLanguages(uiLanguages()).value(0);
}

QStringList systemUiLanguages()
{
    static const auto &names = *new QStringList(findSystemUiLanguages());
    return names;
}

QStringList installedLanguages()
{
    static const auto &names = *new QStringList(findInstalledLanguages());
    return names;
}

QStringList getFallbackLangList(const QStringList &languages)
{
    QStringList names;
    for (const QString &name : languages)
        names += langFallbackChain(name);
    // The first occurrence stays: zh_CN and zh_TW without "FallBack" expand to zh_CN, zh, zh_TW,
    // zh and end as zh_CN, zh, zh_TW.
    names.removeDuplicates();
    return names;
}

QString defautLanguage()
{
    return locale::kDefaultLocaleName;
}

QString oemLangName()
{
    return QStringLiteral("OEM");
}

QString defaultLangName()
{
    return QStringLiteral("default");
}

unsigned int languagePacksBuildNumber()
{
    return info::setupConfig("Version/Version").toString().toUInt();
}

} // namespace zrt::i18n
