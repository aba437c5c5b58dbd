/*
 * Parses each input as a merged cache file and checksums the data of its entries.
 */
#include <fuzz/FuzzTarget.h>
#include <support/Test.h>

#include <tavorin/runtime/cache/KCacheFile_p.h>

namespace tavorin::fuzz {

QList<QByteArray> seeds()
{
    const QByteArray content = "The content of a file";
    const QString path = test::scratchPath("seed.merge");
    EXPECT_TRUE(mergedformat::write(path, {{"/a.qm", asBytes(content)}, {"/b.rcc", asBytes(content).first(3)}}));
    return {test::readFile(path)};
}

void consume(Bytes input)
{
    // Summing the data reads it, so a range outside the input would show; unparsable input gives
    // an empty list.
    for (const mergedformat::Entry &entry : mergedformat::parse(input).value_or(std::vector<mergedformat::Entry>()))
        static_cast<void>(KCacheFile::checksum(entry.data));
}

} // namespace tavorin::fuzz
