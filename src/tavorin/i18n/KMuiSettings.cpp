/*
 * Answers keys of one INI group from an ordered list of files. KMuiSettings forwards to
 * KMuiSettingsData, where lookUp() serves both single values and arrays: it tries the remembered
 * answers, then asks the files in order until one has the key. One mutex guards the readers and
 * both caches, and it stays locked while a file is opened.
 */
#include "KMuiSettings.h"

#include <tavorin/i18n/MuiFiles.h>
#include <tavorin/runtime/config/KConfigsReader.h>

#include <QHash>

#include <deque>
#include <mutex>

namespace zrt {

class KMuiSettingsData
{
public:
    KMuiSettingsData(QStringList files, QString group)
        : m_files(std::move(files))
        , m_group(std::move(group))
    {
    }

    QVariant value(const QString &key)
    {
        return lookUp(m_values, key, [&](const KConfigsReader &file) { return file.value(key); });
    }

    QVariantList array(const QString &key)
    {
        return lookUp(m_arrays, key, [&](const KConfigsReader &file) { return file.array(key); });
    }

private:
    static bool isFound(const QVariant &value) { return value.isValid(); }
    // An empty array counts as not found, so the search moves on to the next file.
    static bool isFound(const QVariantList &array) { return !array.isEmpty(); }

    template<typename Answer, typename Ask>
    Answer lookUp(QHash<QString, Answer> &answers, const QString &key, Ask ask)
    {
        const std::scoped_lock lock(m_mutex);
        if (const auto known = answers.constFind(key); known != answers.cend())
            return *known;

        Answer answer;
        for (int i = 0; i < m_files.size() && !isFound(answer); ++i) {
            // Readers are created in file order, so m_readers[i] belongs to m_files[i]. If file 0
            // answers the first key, a later key that it lacks opens file 1.
            if (i == std::ssize(m_readers))
                m_readers.emplace_back(m_files[i], m_group);
            answer = ask(m_readers[i]);
        }
        // Misses are remembered too, so a key that no file has is searched for once.
        answers.insert(key, answer);
        return answer;
    }

    const QStringList m_files;
    const QString m_group;
    std::mutex m_mutex;
    /// One for each of the files that a look-up has reached.
    std::deque<KConfigsReader> m_readers;
    QHash<QString, QVariant> m_values;
    QHash<QString, QVariantList> m_arrays;
};

KMuiSettings::KMuiSettings(const QString &relPath, const QString &group, QObject *parent, const QString &lang)
    : QObject(parent)
    , d(std::make_unique<KMuiSettingsData>(i18n::getFilePaths(relPath, lang), group))
{
}

KMuiSettings::~KMuiSettings() = default;

QVariant KMuiSettings::value(const QString &key, const QVariant &defaultValue) const
{
    const QVariant value = d->value(key);
    // The default is applied outside the cache, so each caller may pass a different one.
    return value.isValid() ? value : defaultValue;
}

QList<QVariant> KMuiSettings::values(const QString &key) const
{
    return d->array(key);
}

} // namespace zrt
