#pragma once

#include <tavorin/Export.h>

#include <QString>

#include <span>

namespace zrt::locale {

struct NumberFormat
{
    const char *decimalPoint = "";
    const char *thousandsSeparator = "";
    /// One character for each group of digits; its code is the group's size.
    const char *grouping = "";
};

/// One locale. The fields are plain pointers so that the table is constant data and needs no code at load time.
struct LanguageRecord
{
    unsigned int lcid;
    /// Language, optional script and optional country, joined by "_".
    const char *name;
    /// 0 for a locale that only Unicode can write.
    unsigned int ansiCodePage;
    /// The main script, as an ISO 15924 code.
    const char *script;
    /// Every script, each followed by ";".
    const char *scripts;
    const char16_t *nativeName;
    /// Set only for the few locales whose number format the suite supports.
    const char *crtLocale = "";
    NumberFormat numberFormat = {};
};

/// The locale and the UI language of last resort.
inline constexpr QLatin1String kDefaultLocaleName{"en_US", sizeof "en_US" - 1};

/// The identifier of a locale that the table lacks.
inline constexpr unsigned int kUnknownLCID = 0x1000;

[[nodiscard]] TAVORIN_AUTOTEST_EXPORT std::span<const LanguageRecord> languageTable();

/// Ignores the case of ASCII letters. Null when there is no such row.
[[nodiscard]] const LanguageRecord *findLanguageByName(const QString &name);
[[nodiscard]] const LanguageRecord *findLanguageByLCID(unsigned int lcid);

/// The row that best serves a POSIX locale name such as "sr_RS.UTF-8@latin", or kUnknownLCID. "C" counts as English.
[[nodiscard]] unsigned int lcidOfPosixLocale(const QString &posixName);

} // namespace zrt::locale
