#include <fuzz/FuzzApplication.h>
#include <fuzz/FuzzTarget.h>
#include <support/HostileCacheValues.h>
#include <support/Test.h>

#include <tavorin/runtime/cache/CacheValue_p.h>
#include <tavorin/runtime/cache/KCacheEngineStorage_p.h>
#include <tavorin/runtime/cache/KCacheFile_p.h>

#include <QDateTime>
#include <QStringList>

namespace tavorin::fuzz {
namespace {

QString keysPath()
{
    return test::scratchPath("cache.keys");
}

QString valuesPath()
{
    return test::scratchPath("cache.values");
}

/// Both files in one: an index whose records point past its end, where the values follow.
QByteArray bothInOne(KCacheIndex index, const QByteArray &values)
{
    // Moving the records keeps the index's size, since its numbers have fixed widths.
    EXPECT_TRUE(KCacheEngineKeysStorage(keysPath()).write(index));
    const qint64 keysSize = test::readFile(keysPath()).size();
    for (KCacheRecord &record : index)
        record.offset += keysSize;
    EXPECT_TRUE(KCacheEngineKeysStorage(keysPath()).write(index));
    return test::readFile(keysPath()) + values;
}

} // namespace

QList<QByteArray> seeds()
{
    makeApplication();
    const QVariantHash values{
        {"number", 7},
        {"text", "\u4e2d"},
        {"list", QStringList{"a", ""}},
        {"map", QVariantMap{{"k", QByteArray("\0\1", 2)}, {"n", QVariant()}}},
        {"time", QDateTime::fromSecsSinceEpoch(1, Qt::UTC)},
    };
    const std::optional<KCacheIndex> index = KCacheEngineValuesStorage(valuesPath()).replace(values);
    if (!index || !KCacheEngineKeysStorage(keysPath()).write(*index))
        return {};
    const QByteArray keysFile = test::readFile(keysPath());
    const QByteArray valuesFile = test::readFile(valuesPath());
    QList<QByteArray> seeds{keysFile, valuesFile, bothInOne(*index, valuesFile)};

    for (const QVariant &value : values) {
        static_cast<void>(KCacheEngineValuesStorage(valuesPath()).replace({{"one", value}}));
        seeds.append(test::readFile(valuesPath()));
    }

    // Values that would have Qt's own reader crash, or load or call what they name, and an icon, which is read as
    // a PNG file: each behind a true checksum.
    QList<QByteArray> crafted = test::hostileCacheValues().values();
    crafted.append(test::iconValue(test::pngFile(1, 1), 0));
    for (const QByteArray &value : crafted)
        seeds.append(bothInOne({{"one", {0, value.size(), KCacheFile::checksum(asBytes(value))}}}, value));
    return seeds;
}

/// The input is both the index and the values, so that some records point at what they describe.
void consume(Bytes input)
{
    makeApplication(); // Values may be images or fonts, which the library reads only in an application.
    const QByteArray content(asChars(input).data(), int(input.size()));
    static_cast<void>(test::writeFile(keysPath(), content));
    static_cast<void>(test::writeFile(valuesPath(), content));

    KCacheEngineValuesStorage values(valuesPath());
    values.snapshot();
    for (const KCacheRecord &record : KCacheEngineKeysStorage(keysPath()).read().value_or(KCacheIndex())) {
        static_cast<void>(values.read(record));
        // What the writer asks of the bytes of each value that it lays out.
        const qint64 size = content.size();
        if (record.offset >= 0 && record.offset <= size && record.length >= 0 && record.length <= size - record.offset)
            static_cast<void>(cachevalue::isReadable(content.mid(int(record.offset), int(record.length))));
    }
}

} // namespace tavorin::fuzz
