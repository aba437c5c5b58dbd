/*
 * Checks the 7z reader at three depths: opening archives, extracting entries and unpacking whole
 * archives. Most inputs come from ArchiveBuilder and are damaged in a single place, with the exact
 * result code expected; others are written or read back by bsdtar, as a second opinion on the
 * format. openResult() and extractResults() reduce an archive to its codes, which lets most tests
 * be tables of a name, an input and a result.
 */
#include <pluginpkg/7z/ArchiveBuilder.h>
#include <support/Test.h>

#include <tavorin/pluginpkg/7z/K7z.h>
#include <tavorin/pluginpkg/7z/K7zArchive_p.h>

#include <QtEndian>

#include <functional>

namespace tavorin::test {
namespace {

using enum K7zResult;

/// The offset of the header, which bsdtar writes plain behind the pack stream of a single entry.
constexpr int kPackSizeOfOneEntryAt = 12;

K7zResult openResult(const QByteArray &bytes)
{
    K7zMemInStream stream(asBytes(bytes));
    return K7zArchive(stream).open();
}

// Opens an archive and gives one result per entry, in archive order. An archive that fails to open
// is a test failure here, so damage meant for opening belongs in openResult().
std::vector<K7zResult> extractResults(const QByteArray &bytes)
{
    // The archive reads through this stream, so the stream is declared first and outlives it.
    K7zMemInStream stream(asBytes(bytes));
    K7zArchive archive(stream);
    EXPECT_EQ(archive.open(), Ok);
    std::vector<K7zResult> results;
    Bytes data;
    for (const K7zEntry &entry : archive.entries())
        results.push_back(archive.extract(entry, data));
    return results;
}

// Overwrites as many bytes as the hex text holds, so the length and all later offsets stay as they
// were.
QByteArray withHex(QByteArray bytes, int at, const char *hex)
{
    const QByteArray replacement = QByteArray::fromHex(hex);
    return bytes.replace(at, replacement.size(), replacement);
}

TEST(Archive, FiltersGiveWhatBsdtarGives)
{
    // The 30,001 bytes leave one over after the 4-byte steps of the ARM filter. The two-byte
    // content is a call opcode whose operand is cut off.
    for (const QByteArray &content : {machineCode(30000), denseBranches(30001), QByteArray("\xE8\x01")}) {
        const ArchivedFile file{"code", content};
        const Block blocks[] = {
            makeBlock({file}, Packing::Lzma, {.filter = LZMA_FILTER_X86}),
            makeBlock({file}, Packing::Lzma2, {.filter = LZMA_FILTER_X86}),
            makeBlock({file}, Packing::Lzma, {.filter = LZMA_FILTER_ARM}),
            makeBlock({file}, Packing::Lzma2, {.filter = LZMA_FILTER_ARM}),
            makeBcj2Block(file),
        };
        for (const Block &block : blocks) {
            SCOPED_TRACE(testing::Message() << "block " << &block - blocks << " of size " << content.size());
            const QByteArray archive = buildArchive({block});
            FileTree files;
            EXPECT_TRUE(K7z::extractSync(archive, &files));
            EXPECT_TRUE(files.value("code") == content);
            // bsdtar has to read the same archive, so a mistake shared by the test encoder and the
            // reader would not pass unnoticed.
            EXPECT_TRUE(run("bsdtar", {"-xOf", writeFile(scratchPath("a.7z"), archive)}).output == content);
        }
    }
}

TEST(Archive, AStreamMayEndInTheNextPieceOfInput)
{
    // Among these are streams that fill the block with their first 16,384 bytes and end in the few after them.
    for (const auto &[packing, sizeNearPiece] : {std::pair(Packing::Lzma, 16160), std::pair(Packing::Lzma2, 16381)}) {
        int straddling = 0;
        // The packed size of noise depends on the bytes, so 81 sizes around the expected one are
        // tried.
        for (int size = sizeNearPiece - 40; size <= sizeNearPiece + 40; ++size) {
            const Block block = makeBlock({{"noise", randomBytes(size)}}, packing);
            // 16,385 is one byte more than a piece of 16,384, so the last byte of such a stream
            // arrives alone.
            straddling += block.packStreams[0].size() == 16385;
            EXPECT_EQ(extractResults(buildArchive({block})), std::vector{Ok}) << size;
        }
        // Without this, the loop could pass without having met the case it is there for.
        EXPECT_GT(straddling, 0);
    }

    // bsdtar stores noise in one chunk, whose header and end byte push the pack stream 1 byte past the first piece.
    const QByteArray noise = randomBytes(16381);
    writeFile(scratchPath("tree/noise"), noise);
    const QByteArray archive = packWithBsdtar(scratchPath("tree"), {"noise"}, "lzma2");
    // Confirms that bsdtar produced the layout wanted: 16,381 bytes, 3 of chunk header and 1 end
    // byte.
    ASSERT_EQ(qFromLittleEndian<quint64>(archive.data() + kPackSizeOfOneEntryAt), 16385U);
    FileTree files;
    EXPECT_TRUE(K7z::extractSync(archive, &files));
    EXPECT_TRUE(files.value("noise") == noise);
}

TEST(Archive, ChecksTheSignatureHeader)
{
    const QByteArray good = buildArchive({makeBlock({{"a", "text"}}, Packing::Copy)});
    // Offsets 5, 6 and 7 are the last signature byte and the two version bytes. Byte 13 lies in
    // the header's offset, which the first CRC covers. Byte 24 is the fifth of the size field, so
    // a 1 there adds 4 GiB, and the offset of -16 would wrap to a place inside the signature
    // header. Those last two get true CRCs again, or the CRC check would answer first. A header
    // that fails its own CRC gives ArchiveError, not CrcError.
    const std::tuple<const char *, QByteArray, K7zResult> cases[] = {
        {"another minor version", withHex(good, 7, "63"), Ok},
        {"no header", wrapHeader({}), Ok},
        {"31 bytes", good.left(31), NotArchive},
        {"another signature", withHex(good, 5, "1D"), NotArchive},
        {"major version 1", withHex(good, 6, "01"), Unsupported},
        {"damaged pointer", withHex(good, 13, "01"), CrcError},
        {"header of 4 GiB", withRepairedCrcs(withHex(good, 24, "01")), OutOfMemory},
        {"offset that wraps", withRepairedCrcs(withHex(good, 12, "F0FFFFFFFFFFFFFF")), NotArchive},
        {"cut short", good.chopped(1), InputEnd},
        {"damaged header", withHex(good, good.size() - 3, "55"), ArchiveError},
    };
    for (const auto &[name, archive, expected] : cases)
        EXPECT_EQ(openResult(archive), expected) << name;
}

TEST(Archive, JudgesHeaders)
{
    // One pack stream of 2 bytes at position 0. The fragments below build on it: a folder list
    // opened for one folder, that folder with a single copy coder, and one file named "a".
    const QByteArray pack = "06 00 01 09 02 00";
    const QByteArray folder = pack + "07 0B 01 00";
    const QByteArray stored = folder + "01 01 00 0C 02 00";
    const QByteArray oneFile = "05 01 11 05 00 6100 0000 00";
    // The leading one bits of a 7z number tell how many bytes follow, and the bits left over are
    // its top. E4 000000 is therefore 0x4000000, refused as a count, while E3 FFFFFF is one less
    // and fails only because the input cannot hold that many. F0 00000040 is 1 GiB. In
    // "sub-streams beyond the folder", the first of two parts claims 3 of the folder's 2 bytes.
    const std::tuple<const char *, QByteArray, K7zResult> cases[] = {
        {"no sub-streams info", "01 04" + stored + "00" + oneFile, Ok},
        {"archive properties", "01 02 19 01 FF 00 00", Ok},
        {"pack CRCs, unknown records", "01 04 06 00 01 33 01 FF 09 02 0A 01 11223344 34 00 00 00 00", Ok},
        {"an alternative method", "01 04" + folder + "01 81 00 21 21 01 10 0C 02 00 00" + oneFile, Ok},
        {"a packed header", "17" + stored + "00", Ok},
        {"no header record", "05 00", Unsupported},
        {"additional streams", "01 03 00 00", ArchiveError},
        {"unknown in streams info", "01 04 33 00 00 00", Unsupported},
        {"no pack sizes", "01 04 06 00 01 00 00 00", ArchiveError},
        {"pack positions that wrap", "01 04 06 00 01 09 FF FFFFFFFFFFFFFFFF 00 00 00", ArchiveError},
        {"a count at the limit", "01 04 06 00 E4 000000 09 00 00", Unsupported},
        {"a count beyond the input", "01 05 E3 FFFFFF 00", ArchiveError},
        {"external folders", "01 04 07 0B 01 01 00", Unsupported},
        {"no coders", "01 04" + folder + "00 0C 00", Unsupported},
        {"33 coders", "01 04" + folder + "21 00", Unsupported},
        {"a method of 9 bytes", "01 04" + folder + "01 09 000000000000000000", Unsupported},
        {"a folder without pack stream", "01 04 07 0B 01 00 01 01 00 0C 02 00 00 00", ArchiveError},
        {"sub-streams beyond the folder", "01 04" + stored + "08 0D 02 09 03 00 00 00", ArchiveError},
        {"sub-streams without sizes", "01 04" + stored + "08 0D 02 00 00 00", ArchiveError},
        {"sub-streams twice", "01 04" + stored + "08 00 08 00 00 00", ArchiveError},
        {"sub-stream CRCs twice", "01 04 08 0A 01 0A 01 00 00 00", ArchiveError},
        {"data without a folder", "01" + oneFile, ArchiveError},
        {"no names", "01 05 01 0E 01 80 00", ArchiveError},
        {"external names", "01 05 01 0E 01 80 11 05 01 6100 0000 00", Unsupported},
        {"bytes after the names", "01 05 01 0E 01 80 11 06 00 6100 0000 00 00", ArchiveError},
        {"a name without end", "01 05 01 0E 01 80 11 03 00 6100 00", ArchiveError},
        {"a record beyond the header", "01 05 00 19 7F 00", ArchiveError},
        {"a packed header without folder", "17 00", ArchiveError},
        {"an encrypted header", "17" + folder + "01 04 06F10701 0C 02 00 00", Unsupported},
        {"a packed header's CRC", "17" + folder + "01 01 00 0C 02 0A 01 11223344 00 00", CrcError},
        {"a packed header of 1 GiB", "17" + folder + "01 01 00 0C F0 00000040 00 00", OutOfMemory},
    };
    // The 2 bytes of pack stream are themselves a header without content, so "a packed header"
    // unpacks to something that opens.
    for (const auto &[name, header, expected] : cases)
        EXPECT_EQ(openResult(wrapHeader(QByteArray::fromHex(header), QByteArray::fromHex("01 00"))), expected) << name;
}

TEST(Archive, RefusesAHeaderWhoseTablesWouldDwarfIt)
{
    // Each item is a zero byte or a few, and millions of those pack into next to nothing.
    const auto header = [](const char *before, int zeros, const char *after) {
        return QByteArray::fromHex(before) + QByteArray(zeros, 0) + QByteArray::fromHex(after);
    };
    // E0 000020 is a count of 0x200000, with as many zero bytes behind it. Sub-streams need one
    // size fewer, as the last is derived. The names take 0x400001 bytes: the inline mark and a
    // two-byte terminator per entry. CF F0FF stands for 0xFFFF0 folders, the first with 32 coders.
    // The counts stay below the one refused in JudgesHeaders, so the cost of the tables has to be
    // what stops them.
    const std::pair<const char *, QByteArray> cases[] = {
        {"pack streams", header("01 04 06 00 E0 000020 09", 0x200000, "00 00 00")},
        {"sub-streams",
         header("01 04 06 00 01 09 00 00 07 0B 01 00 01 00 0C 00 00 08 0D E0 000020 09", 0x1FFFFF, "00 00 00")},
        {"entries", header("01 05 E0 000020 11 E0 010040 00", 0x400000, "00")},
        {"coders of folders", header("01 04 07 0B CF F0FF 00 20", 0x100000, "")},
    };
    for (const auto &[name, bytes] : cases)
        EXPECT_EQ(openResult(wrapHeader(bytes)), OutOfMemory) << name;
}

TEST(Archive, RefusesDamagedAndUnknownBlocks)
{
    const ArchivedFile file{"code", denseBranches(500)};
    const Block copy = makeBlock({file}, Packing::Copy);
    const Block lzma = makeBlock({file}, Packing::Lzma);
    const Block lzma2 = makeBlock({file}, Packing::Lzma2);
    const Block filtered = makeBlock({file}, Packing::Lzma, {.filter = LZMA_FILTER_X86});
    const Block bcj2 = makeBcj2Block(file);
    // Each function damages one field after packing. Unpack sizes follow the coders, so index 2 of
    // the BCJ2 block is the main stream, set to 501 for a file of 500 bytes. Elements 6 and 7 of
    // the wiring are the targets of the first two pack streams. 0xFFFFFFFF is still tried and
    // fails on the data, while one more byte is refused for its size.
    const std::tuple<const char *, Block, std::function<void(Block &)>, K7zResult> cases[] = {
        {"AES", copy, [](Block &b) { b.coders[0].method = "06F10701"; }, Unsupported},
        {"a method beyond 32 bits", lzma2, [](Block &b) { b.coders[0].method = "0100000021"; }, Unsupported},
        {"BCJ2 as a plain filter", filtered, [](Block &b) { b.coders[1].method = "0303011B"; }, Unsupported},
        {"a filter wired backwards", filtered,
         [](Block &b) {
             b.wiring = {0, 1};
         },
         Unsupported},
        {"BCJ2 streams in another order", bcj2, [](Block &b) { b.wiring.swapItemsAt(6, 7); }, Unsupported},
        {"a copy of another size", copy, [](Block &b) { b.unpackSizes[0] -= 1; }, DataError},
        {"bytes after the stream", lzma, [](Block &b) { b.packStreams[0] += '\0'; }, DataError},
        {"a stream cut short", lzma, [](Block &b) { b.packStreams[0].chop(1); }, DataError},
        {"LZMA that ends early", lzma, [](Block &b) { b.unpackSizes[0] += 1; }, DataError},
        {"LZMA2 that ends early", lzma2, [](Block &b) { b.unpackSizes[0] += 1; }, DataError},
        {"a size that no stream can give", lzma, [](Block &b) { b.unpackSizes[0] = 0xFFFFFFFF; }, DataError},
        {"a block of 4 GiB", lzma, [](Block &b) { b.unpackSizes[0] = 0x100000000; }, OutOfMemory},
        {"a main stream beyond the block", bcj2, [](Block &b) { b.unpackSizes[2] = 501; }, BadParameter},
        {"too few decisions", bcj2, [](Block &b) { b.packStreams[1].chop(2); }, DataError},
    };
    // Taken by value because the table is const and the damage needs a block it may change.
    for (auto [name, block, damage, expected] : cases) {
        damage(block);
        EXPECT_EQ(extractResults(buildArchive({block})), std::vector{expected}) << name;
    }

    writeFile(scratchPath("tree/code"), file.content);
    // Such archives open normally; only the extraction reports the unknown method.
    for (const QString &method : QStringList{"bzip2", "deflate", "ppmd"})
        EXPECT_EQ(extractResults(packWithBsdtar(scratchPath("tree"), {"code"}, method)), std::vector{Unsupported});
}

TEST(Archive, AWrongCrcCostsOnlyItsOwnEntry)
{
    Block block = makeBlock({{"a", "one"}, {"b", "two"}, {"c", "three"}}, Packing::Lzma2);
    // The new content has the same length, so the sizes still fit and only the stored CRC
    // disagrees with the packed "two".
    block.files[1].content = "TWO";
    // A block without files between two others: entry "d" must be matched to the third block, not
    // to this one.
    const Block unused = makeBlock({}, Packing::Lzma);
    EXPECT_EQ(extractResults(buildArchive({block, unused, makeBlock({{"d", "four"}}, Packing::Lzma)})),
              (std::vector{Ok, CrcError, Ok, Ok}));
}

TEST(Archive, DecodesABlockOnceForAllItsEntries)
{
    // Counts the reads that reach the input, which shows whether a block is decoded again.
    struct CountingStream : K7zMemInStream
    {
        using K7zMemInStream::K7zMemInStream;
        K7zResult read(std::uint64_t position, MutableBytes buffer) override
        {
            ++reads;
            return K7zMemInStream::read(position, buffer);
        }
        int reads = 0;
    };
    const QByteArray bytes = buildArchive({makeBlock({{"a", "one"}, {"b", "two"}}, Packing::Lzma)});
    CountingStream stream(asBytes(bytes));
    K7zArchive archive(stream);
    Bytes data;
    ASSERT_EQ(archive.open(), Ok);
    ASSERT_EQ(archive.extract(archive.entries()[0], data), Ok);

    // The first extraction has decoded the block that both entries share. Counting restarts here,
    // so a single further read would show that its result was not reused.
    stream.reads = 0;
    ASSERT_EQ(archive.extract(archive.entries()[1], data), Ok);
    EXPECT_EQ(asChars(data), "two");
    EXPECT_EQ(stream.reads, 0);
}

} // namespace
} // namespace tavorin::test
