/*
 * Fuzzes the 7z reader with archives packed by bsdtar and by the test builder, in varied methods
 * and filters. Each input gets its CRCs repaired, is opened from memory and, if accepted, has its
 * entries extracted in turn.
 */
#include <fuzz/FuzzTarget.h>
#include <pluginpkg/7z/ArchiveBuilder.h>
#include <support/Test.h>

#include <tavorin/pluginpkg/7z/K7zArchive_p.h>

namespace tavorin::fuzz {

QList<QByteArray> seeds()
{
    using namespace test;

    const QByteArray text = QByteArray("one two three two one ").repeated(30);
    const QList<ArchivedFile> files = {{"a", denseBranches(150)}, {"b/c", text}};
    const QString tree = scratchPath("tree");
    writeTree(tree, {{"a", text}, {"b/empty", ""}, {"b/c", randomBytes(50)}});
    return {
        packWithBsdtar(tree, {"a", "b"}, "store"),
        packWithBsdtar(tree, {"a", "b"}, "lzma1"),
        packWithBsdtar(tree, {"a", "b"}, "lzma2"),
        buildArchive({makeBlock(files, Packing::LzmaWithoutMarker), makeBlock({{"d", "stored"}}, Packing::Lzma2)}),
        buildArchive({makeBlock(files, Packing::Lzma, {.filter = LZMA_FILTER_X86})}),
        buildArchive({makeBlock(files, Packing::Lzma2, {.lc = 0, .lp = 2, .filter = LZMA_FILTER_ARM})}),
        buildArchive({makeBcj2Block(files.first())}),
    };
}

void consume(Bytes input)
{
    // Damage would otherwise never get past the CRCs in front of the header.
    const QByteArray repaired = test::withRepairedCrcs(QByteArray(asChars(input).data(), int(input.size())));
    K7zMemInStream stream(asBytes(repaired));
    K7zArchive archive(stream);
    if (archive.open() != K7zResult::Ok) {
        // An archive that was refused must not leave behind entries parsed before the failure.
        EXPECT_TRUE(archive.entries().empty());
        return;
    }
    for (const K7zEntry &entry : archive.entries()) {
        Bytes data;
        const K7zResult result = archive.extract(entry, data);
        if (result == K7zResult::Ok) {
            // Success must deliver exactly as many bytes as the entry declares.
            EXPECT_EQ(data.size(), entry.data.size);
        } else if (result != K7zResult::CrcError) {
            // A CrcError moves on to the next entry, so one damaged file does not hide the others;
            // any other failure ends the run.
            return;
        }
    }
}

} // namespace tavorin::fuzz
