#include <fuzz/FuzzApplication.h>
#include <fuzz/FuzzTarget.h>
#include <support/Test.h>

#include <tavorin/runtime/cache/KCacheEngineStorage_p.h>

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
    QList<QByteArray> seeds{keysFile, valuesFile};

    // Both in one: an index whose records point past its end, where the values follow. Moving them keeps its size.
    KCacheIndex moved = *index;
    for (KCacheRecord &record : moved)
        record.offset += keysFile.size();
    EXPECT_TRUE(KCacheEngineKeysStorage(keysPath()).write(moved));
    seeds.append(test::readFile(keysPath()) + valuesFile);

    for (const QVariant &value : values) {
        static_cast<void>(KCacheEngineValuesStorage(valuesPath()).replace({{"one", value}}));
        seeds.append(test::readFile(valuesPath()));
    }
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
    for (const KCacheRecord &record : KCacheEngineKeysStorage(keysPath()).read().value_or(KCacheIndex()))
        static_cast<void>(values.read(record));
}

} // namespace tavorin::fuzz
