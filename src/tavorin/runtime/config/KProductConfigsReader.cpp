#include "KProductConfigsReader.h"

#include <tavorin/i18n/I18n.h>
#include <tavorin/runtime/Identity.h>
#include <tavorin/runtime/KLockedVariantMap_p.h>
#include <tavorin/runtime/config/Configs.h>
#include <tavorin/runtime/config/KConfigsReader.h>

#include <QStringList>

#include <array>
#include <vector>

namespace zrt {
namespace {

constexpr unsigned int kKnownFlags = configs::AllFiles | configs::AppVariant | configs::LanguageVariants;

struct Candidate
{
    QString section;
    QString name;
};

// A mark in the first place is part of the name, not the start of a variant.
constexpr int kFirstVariantMark = 1;

QStringList sectionVariants(const QString &section)
{
    if (const int dot = section.indexOf(u'.', kFirstVariantMark); dot > 0)
        return {section, section.left(dot)};
    return {section + u'.' + appName(), section};
}

QStringList nameVariants(const QString &name)
{
    const int bracket = name.indexOf(u'[', kFirstVariantMark);
    if (bracket > 0 && name.indexOf(u']', kFirstVariantMark) > 0)
        return {name, name.left(bracket)};

    QStringList variants;
    const QStringList languages = i18n::userLanguages();
    for (const QString &language : languages)
        variants.append(name + u'[' + language + u']');
    return variants << name;
}

/// The entries that may hold @p key, the most specific first.
std::vector<Candidate> fallbackKeys(const QString &key, unsigned int flags)
{
    // A key without a slash is both its section and its name.
    const int slash = key.indexOf(u'/');
    const QString section = key.left(slash);
    const QString name = key.mid(slash + 1);
    const QStringList sections = flags & configs::AppVariant ? sectionVariants(section) : QStringList(section);
    const QStringList names = flags & configs::LanguageVariants ? nameVariants(name) : QStringList(name);

    std::vector<Candidate> candidates;
    for (const QString &sectionVariant : sections) {
        for (const QString &nameVariant : names)
            candidates.push_back({sectionVariant, nameVariant});
    }
    return candidates;
}

QVariant readValue(const KConfigsReader &reader, const Candidate &candidate)
{
    return reader.value(candidate.name, candidate.section);
}

QVariant readArray(const KConfigsReader &reader, const Candidate &candidate)
{
    const QList<QVariant> values = reader.array(candidate.name, candidate.section);
    return values.isEmpty() ? QVariant() : values;
}

} // namespace

class KProductConfigsReaderPrivate
{
public:
    /// One map for each combination of flags: keys cannot collide, and a query builds no key of its own.
    using Cache = std::array<KLockedVariantMap, kKnownFlags + 1>;
    using Read = QVariant (*)(const KConfigsReader &, const Candidate &);

    KProductConfigsReaderPrivate(const QString &productPath, const QString &oemPath)
        : encipheredOem(oemPath, {})
        , plainOem(oemPath, {})
        , product(productPath, {})
    {
    }

    QVariant search(const QString &key, unsigned int flags, Read read);

    KCryptConfigsReader encipheredOem;
    KConfigsReader plainOem;
    KCryptConfigsReader product;
    Cache values;
    Cache arrays;
};

QVariant KProductConfigsReaderPrivate::search(const QString &key, unsigned int flags, Read read)
{
    if (key.isEmpty())
        return {};

    const std::vector<Candidate> candidates = fallbackKeys(key, flags);
    const auto ask = [&](const KConfigsReader &reader, configs::Source source, const Candidate &candidate) {
        return flags & source ? read(reader, candidate) : QVariant();
    };
    encipheredOem.refresh();
    plainOem.refresh();
    product.refresh();

    // The least specific entry of the OEM file still beats the most specific one of the product file.
    for (const Candidate &candidate : candidates) {
        if (QVariant found = ask(encipheredOem, configs::EncipheredOem, candidate); found.isValid())
            return found;
        if (QVariant found = ask(plainOem, configs::PlainOem, candidate); found.isValid())
            return found;
    }
    for (const Candidate &candidate : candidates) {
        if (QVariant found = ask(product, configs::ProductFile, candidate); found.isValid())
            return found;
    }
    return {};
}

KProductConfigsReader::KProductConfigsReader(const QString &productConfigFilePath, const QString &oemConfigFilePath)
    : d(std::make_unique<KProductConfigsReaderPrivate>(productConfigFilePath, oemConfigFilePath))
{
}

KProductConfigsReader::~KProductConfigsReader() = default;

QVariant KProductConfigsReader::value(const QString &key, unsigned int flags) const
{
    KLockedVariantMap &cache = d->values[flags & kKnownFlags];
    QVariant value = cache.value(key);
    if (!value.isValid()) {
        value = d->search(key, flags, readValue);
        if (value.isValid())
            cache.setValue(key, value);
    }
    return value;
}

QList<QVariant> KProductConfigsReader::array(const QString &key, unsigned int flags) const
{
    KLockedVariantMap &cache = d->arrays[flags & kKnownFlags];
    QVariant values = cache.value(key);
    if (!values.isValid()) {
        values = d->search(key, flags, readArray).toList();
        cache.setValue(key, values);
    }
    return values.toList();
}

} // namespace zrt
