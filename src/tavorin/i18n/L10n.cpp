#include "L10n.h"

#include <tavorin/i18n/KMuiSettings.h>
#include <tavorin/i18n/MuiFiles.h>
#include <tavorin/runtime/Cleanup_p.h>
#include <tavorin/runtime/Identity.h>
#include <tavorin/runtime/config/KConfigsReader.h>
#include <tavorin/runtime/perf/PerfScope.h>

#include <QHash>

#include <algorithm>
#include <memory>
#include <mutex>

namespace zrt::l10n {
namespace {

constexpr char kGroup[] = "L10N";

struct LanguageFiles
{
    explicit LanguageFiles(const QString &lang)
        : application("l10n/" + appName() + ".cfg", kGroup, nullptr, lang)
        , common("l10n/common.cfg", kGroup, nullptr, lang)
    {
    }

    KMuiSettings application;
    KMuiSettings common;
};

/// What has been opened. A look-up shares what it uses, so zrt::clear() cannot pull it away.
class OpenFiles
{
public:
    static OpenFiles &instance()
    {
        static auto &files = *new OpenFiles;
        return files;
    }

    std::shared_ptr<const LanguageFiles> of(const QString &lang)
    {
        const std::scoped_lock lock(m_mutex);
        auto &files = m_byLanguage[lang];
        if (!files)
            files = std::make_shared<LanguageFiles>(lang);
        return files;
    }

    std::shared_ptr<const KConfigsReader> hotKeyLetters()
    {
        const std::scoped_lock lock(m_mutex);
        if (!m_hotKeyLetters) {
            m_hotKeyLetters =
                std::make_shared<KConfigsReader>(i18n::getFilePath("config/hotkeylettermap.cfg"), "HotKeyLetterMap");
        }
        return m_hotKeyLetters;
    }

private:
    OpenFiles()
    {
        tavorin::addCleanup(tavorin::CleanupStage::LocalisedConfiguration, [] { instance().clear(); });
    }

    void clear()
    {
        const std::scoped_lock lock(m_mutex);
        m_byLanguage.clear();
        m_hotKeyLetters.reset();
    }

    std::mutex m_mutex;
    QHash<QString, std::shared_ptr<const LanguageFiles>> m_byLanguage;
    std::shared_ptr<const KConfigsReader> m_hotKeyLetters;
};

bool meansTrue(const QString &word)
{
    const QString upper = word.trimmed().toUpper();
    return upper == u"TRUE" || upper == u"ON";
}

} // namespace

QVariant getValue(const QString &key, const QString &lang)
{
    const auto files = OpenFiles::instance().of(lang);
    const QVariant value = files->application.value(key);
    return value.isValid() ? value : files->common.value(key);
}

QString getString(const QString &key, const QString &lang)
{
    return getValue(key, lang).toString();
}

int getInt(const QString &key, const QString &lang)
{
    return getValue(key, lang).toInt();
}

unsigned int getUInt(const QString &key, const QString &lang)
{
    return getValue(key, lang).toUInt();
}

bool getBool(const QString &key, const QString &lang)
{
    const QStringList words = getString(key, lang).split(u'|');
    return std::ranges::any_of(words, meansTrue);
}

QList<QVariant> getArray(const QString &key, const QString &lang)
{
    const auto files = OpenFiles::instance().of(lang);
    const QList<QVariant> values = files->application.values(key);
    return values.isEmpty() ? files->common.values(key) : values;
}

QString translateHotKey(const QString &text)
{
    TAVORIN_PERF_SCOPE("zrt::l10n::translateHotKey");
    const auto letters = OpenFiles::instance().hotKeyLetters();
    QString translated;
    for (const QChar character : text) {
        const QVariant mapped = letters->value(character);
        translated += mapped.isValid() ? mapped.toString() : character;
    }
    return translated;
}

QString translateShortcut(const QString &shortcut)
{
    QStringList parts = shortcut.split(u'+');
    for (QString &part : parts) {
        if (part.size() == 1)
            part = translateHotKey(part);
    }
    return parts.join(u'+');
}

} // namespace zrt::l10n
