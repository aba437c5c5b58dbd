#include "Texts.h"

#include <tavorin/i18n/MuiFiles.h>
#include <tavorin/runtime/config/IniFile_p.h>

#include <QCoreApplication>
#include <QHash>
#include <QReadWriteLock>

#include <string>
#include <unordered_map>
#include <vector>

namespace zrt {
namespace {

constexpr char16_t kLengthVariantSeparator = 0x9C;

struct TextKey
{
    bool operator==(const TextKey &) const = default;

    const void *context = nullptr;
    const void *source = nullptr;
    const void *comment = nullptr;
    int count = 0;
};

struct TextKeyHash
{
    std::size_t operator()(const TextKey &key) const
    {
        const auto addresses = {key.context, key.source, key.comment};
        return qHashRange(addresses.begin(), addresses.end(), static_cast<uint>(key.count));
    }
};

class TextCache
{
public:
    template<typename Translate>
    const char16_t *get(const TextKey &key, Translate translate)
    {
        QReadLocker reader(&m_lock);
        if (const auto found = m_texts.find(key); found != m_texts.end())
            return found->second.c_str();
        reader.unlock();

        // Without the lock, since a host's translator may come back here.
        const QString text = translate();
        const QWriteLocker writer(&m_lock);
        return m_texts.try_emplace(key, text.toStdU16String()).first->second.c_str();
    }

private:
    QReadWriteLock m_lock;
    /// Its elements never move, which the pointers that were handed out rely on.
    std::unordered_map<TextKey, std::u16string, TextKeyHash> m_texts;
};

std::vector<tavorin::IniFile> readIdFiles()
{
    const QStringList paths = i18n::getFilePaths("config/idstr.cfg");
    return {paths.begin(), paths.end()};
}

} // namespace

QString i18n::trId(const char *id)
{
    static const auto &files = *new std::vector(readIdFiles());
    const QString key = QString::fromUtf8(id);
    for (const tavorin::IniFile &file : files) {
        if (const QVariant text = file.value(key); text.isValid())
            return text.toString();
    }
    return {};
}

const char16_t *kCachedTr(const char *context, const char *sourceText, const char *comment, int n)
{
    static auto &cache = *new TextCache;
    return cache.get({context, sourceText, comment, n}, [&] {
        return QCoreApplication::translate(context, sourceText, comment, n).section(kLengthVariantSeparator, 0, 0);
    });
}

const char16_t *kCachedTrUtf8(const char *context, const char *sourceText, const char *comment, int n)
{
    return kCachedTr(context, sourceText, comment, n);
}

const char16_t *kCachedTrId(const char *id)
{
    static auto &cache = *new TextCache;
    return cache.get({.source = id}, [id] { return i18n::trId(id); });
}

} // namespace zrt
