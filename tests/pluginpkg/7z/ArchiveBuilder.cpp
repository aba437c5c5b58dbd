/*
 * Writes 7z archives in memory, field by field, so that tests can produce valid as well as damaged
 * ones. makeBlock() and makeBcj2Block() pack the contents and fill a Block; buildArchive() turns
 * blocks into a header, and wrapHeader() puts the signature header in front. Sizes and CRCs are
 * computed from the Block only when the archive is built, so whatever a test changes in between
 * ends up in the output.
 */
#include "ArchiveBuilder.h"

#include <support/Test.h>

#include <tavorin/platform/ByteReader.h>
#include <tavorin/pluginpkg/7z/HeaderReader_p.h>

#include <QFile>
#include <QProcess>
#include <QtEndian>

namespace tavorin::test {
namespace {

using sevenz::Record;

// 6 bytes of signature, 2 of version, a 4-byte CRC, then 8 for the header's offset, 8 for its size
// and 4 for its CRC.
constexpr int kSignatureHeaderSize = 32;

quint32 crcOf(Bytes bytes)
{
    return lzma_crc32(bytes.data(), bytes.size(), 0);
}

template<typename Number>
QByteArray littleEndian(quint64 value)
{
    QByteArray bytes(sizeof(Number), 0);
    qToLittleEndian(Number(value), bytes.data());
    return bytes;
}

// Uses just two forms of the 7z number: one byte below 0x80, otherwise 0xFF and eight
// little-endian bytes. 0x80 thus takes 9 bytes, which is longer than needed but valid.
QByteArray number(quint64 value)
{
    return value < 0x80 ? QByteArray(1, char(value)) : '\xFF' + littleEndian<quint64>(value);
}

QByteArray id(Record record)
{
    return number(quint64(record));
}

QByteArray sized(const QByteArray &bytes)
{
    return number(bytes.size()) + bytes;
}

QByteArray joinedContent(const QList<ArchivedFile> &files)
{
    QByteArray content;
    for (const ArchivedFile &file : files)
        content += file.content;
    return content;
}

/// Adds a main coder, and answers its pack stream.
QByteArray addCoder(Block &block, const QByteArray &data, Packing packing, const PackOptions &options = {})
{
    // The coder and its unpack size are appended together, as both lists must keep the same order.
    // Where the stream goes is left to the caller.
    const Packed packed = pack(data, packing, options);
    block.coders +=
        {packing == Packing::Copy ? "00" : (packing == Packing::Lzma2 ? "21" : "030101"), packed.properties};
    block.unpackSizes += data.size();
    return packed.stream;
}

QByteArray folderRecord(const Block &block)
{
    QByteArray record = number(block.coders.size());
    for (const Coder &coder : block.coders) {
        const QByteArray method = QByteArray::fromHex(coder.method);
        // The low bits hold the length of the method ID, 0x10 announces stream counts and 0x20
        // properties. LZMA with its 3-byte ID and 5 property bytes gives 0x23; BCJ2 with 4 bytes
        // and four in-streams gives 0x14.
        record += char(method.size() | (coder.inStreams != 1 ? 0x10 : 0) | (coder.properties.isEmpty() ? 0 : 0x20));
        record += method;
        if (coder.inStreams != 1)
            record += number(coder.inStreams) + number(1);
        if (!coder.properties.isEmpty())
            record += sized(coder.properties);
    }
    for (const quint64 stream : block.wiring)
        record += number(stream);
    return record;
}

QByteArray streamsInfo(const QList<Block> &blocks)
{
    QByteArrayList packSizes;
    QByteArray folders, unpackSizes, counts, sizes, crcs;
    for (const Block &block : blocks) {
        // The sizes must follow the order in which buildArchive() joins the streams, since a
        // reader finds a stream by adding up the sizes before it.
        for (const QByteArray &stream : block.packStreams)
            packSizes += number(stream.size());
        folders += folderRecord(block);
        for (const quint64 size : block.unpackSizes)
            unpackSizes += number(size);
        counts += number(block.files.size());
        for (const ArchivedFile &file : block.files) {
            // The size of a block's last file is left out, because a reader derives it from the
            // block's size. If no block has more than one file, the whole size record is dropped
            // below.
            sizes += &file != &block.files.last() ? number(file.content.size()) : QByteArray();
            // Taken from the file's content, not from the packed data, so content changed after
            // packing yields a CRC that does not match.
            crcs += littleEndian<quint32>(crcOf(asBytes(file.content)));
        }
    }
    const QByteArray end = id(Record::End);
    // The 0 after PackInfo places the first stream right behind the signature header. The zero
    // byte before the folders says that they follow inline, and the 1 after Crc says that all CRCs
    // are present.
    return id(Record::PackInfo) + number(0) + number(packSizes.size()) + id(Record::Size) + packSizes.join() + end
        + id(Record::UnpackInfo) + id(Record::Folder) + number(blocks.size()) + '\0' + folders
        + id(Record::CoderUnpackSizes) + unpackSizes + end + id(Record::SubStreamsInfo) + id(Record::SubStreamCounts)
        + counts + (sizes.isEmpty() ? sizes : id(Record::Size) + sizes) + id(Record::Crc) + '\1' + crcs + end + end;
}

QByteArray filesInfo(const QList<ArchivedFile> &files, const QByteArray &furtherRecords = {})
{
    // The zero byte says that the names follow inline. For the attributes, 01 says that all
    // entries have them and 00 again means inline.
    QByteArray names = QByteArray::fromHex("00");
    QByteArray attributes = QByteArray::fromHex("01 00");
    for (const ArchivedFile &file : files) {
        // Names are stored in UTF-16 with a terminating null, which is the only thing that
        // separates them.
        for (const QChar unit : file.name + QChar::Null)
            names += littleEndian<quint16>(unit.unicode());
        attributes += littleEndian<quint32>(file.attributes);
    }
    return number(files.size()) + id(Record::Name) + sized(names) + id(Record::Attributes) + sized(attributes)
        + furtherRecords + id(Record::End);
}

} // namespace

Block makeBlock(const QList<ArchivedFile> &files, Packing packing, const PackOptions &options)
{
    Block block{files};
    block.packStreams += addCoder(block, joinedContent(files), packing, options);
    if (options.filter != LZMA_VLI_UNKNOWN) {
        block.coders += {options.filter == LZMA_FILTER_X86 ? "03030103" : "03030501"};
        // In-stream 1, the filter's, reads out-stream 0, the main coder's. In-stream 0 stays free
        // and takes the only pack stream. The filter keeps the size, hence the same unpack size
        // once more.
        block.wiring = {1, 0};
        block.unpackSizes += joinedContent(files).size();
    }
    return block;
}

Block makeBcj2Block(const ArchivedFile &file)
{
    const Bcj2Split split = splitBcj2(file.content);
    Block block{{file}};
    // The order of these calls numbers the coders: jumps 0, calls 1, main 2, and BCJ2 3 with
    // in-streams 3 to 6.
    const QByteArray jumps = addCoder(block, split.jumps, Packing::Copy);
    const QByteArray calls = addCoder(block, split.calls, Packing::Lzma);
    const QByteArray main = addCoder(block, split.main, Packing::Lzma2);
    block.coders += {"0303011B", {}, 4};
    // The pairs bind in-stream 5 to the jumps, 4 to the calls and 3 to the main data. The last
    // four numbers send the pack streams to in-streams 2, 6, 1 and 0, in the order of packStreams
    // below. The decisions go straight into BCJ2 at 6.
    block.wiring = {5, 0, 4, 1, 3, 2, 2, 6, 1, 0};
    block.packStreams = QByteArrayList{main, split.decisions, calls, jumps};
    block.unpackSizes += file.content.size();
    return block;
}

QByteArray buildArchive(const QList<Block> &blocks)
{
    QList<ArchivedFile> files;
    QByteArray packStreams;
    for (const Block &block : blocks) {
        files += block.files;
        packStreams += block.packStreams.join();
    }
    return wrapHeader(id(Record::Header) + id(Record::MainStreamsInfo) + streamsInfo(blocks) + id(Record::FilesInfo)
                          + filesInfo(files) + id(Record::End),
                      packStreams);
}

QByteArray archiveOfFolder(const QString &name)
{
    // There are no streams at all. The bits of EmptyStream start at the top of the byte, so 0x80
    // marks entry 0 as having no data.
    return wrapHeader(id(Record::Header) + id(Record::FilesInfo)
                      + filesInfo({{name}}, id(Record::EmptyStream) + sized("\x80")) + id(Record::End));
}

QByteArray wrapHeader(const QByteArray &header, const QByteArray &packStreams)
{
    // Both CRCs start as zeros and are filled in once the bytes they cover are in place. The
    // header's offset equals the size of the pack streams, as it counts from the end of the
    // signature header.
    const QByteArray crc(4, 0);
    return withRepairedCrcs(QByteArray::fromHex("377ABCAF271C 0004") + crc + littleEndian<quint64>(packStreams.size())
                            + littleEndian<quint64>(header.size()) + crc + packStreams + header);
}

QByteArray withRepairedCrcs(QByteArray archive)
{
    if (archive.size() < kSignatureHeaderSize)
        return archive;
    const MutableBytes bytes = asMutableBytes(archive);
    ByteReader body(bytes.subspan(kSignatureHeaderSize), qFromLittleEndian<quint64>(&bytes[12]));
    // The header's CRC at 28 has to be written first, since the CRC at 8 covers bytes 12 to 31 and
    // so includes it.
    qToLittleEndian(crcOf(body.readBytes(qFromLittleEndian<quint64>(&bytes[20]))), &bytes[28]);
    qToLittleEndian(crcOf(bytes.subspan(12, 20)), &bytes[8]);
    return archive;
}

QByteArray packWithBsdtar(const QString &folder, const QStringList &names, const QString &method)
{
    const QString path = scratchPath("bsdtar.7z");
    // The benchmark's files take long: hence the low level, and a wait without a time limit.
    const QString options = "--options=7zip:compression-level=3,7zip:compression=" + method;
    EXPECT_EQ(QProcess::execute("bsdtar", QStringList{"-cf", path, "--format=7zip", options, "-C", folder} + names), 0);
    const QByteArray archive = readFile(path);
    QFile::remove(path);
    return archive;
}

} // namespace tavorin::test
