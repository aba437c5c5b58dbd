/*
 * Opens a 7z archive and hands out the bytes of its entries. Opening checks the fixed 32-byte
 * start, loads the header it points to, unpacks that header if it is itself packed, and parses it
 * into folders and entries. Extraction works from those lists: it decodes the entry's whole block
 * into the cache, then cuts the entry's share out of it. A failed allocation while opening or
 * decoding becomes a K7zResult like other failures.
 */
#include "K7zArchive_p.h"

#include <tavorin/pluginpkg/7z/HeaderParser_p.h>
#include <tavorin/runtime/crypto/KCrc32_p.h>

#include <QtEndian>

#include <algorithm>
#include <array>
#include <limits>
#include <new>

using namespace tavorin;
using namespace tavorin::sevenz;

namespace {

// The signature header, which opens an archive and points at the header proper.
constexpr std::array<std::uint8_t, 6> kSignature = {'7', 'z', 0xBC, 0xAF, 0x27, 0x1C};
constexpr std::size_t kMajorVersionAt = 6;
constexpr std::size_t kPointerCrcAt = 8;
constexpr std::size_t kHeaderOffsetAt = 12;
constexpr std::size_t kHeaderSizeAt = 20;
constexpr std::size_t kHeaderCrcAt = 28;
constexpr std::size_t kSignatureHeaderSize = 32;

/// A tiny archive can hold a huge packed header. This much has room for the names of several hundred thousand files.
constexpr std::uint64_t kMaxUnpackedHeaderSize = 64 << 20;

template<typename Step>
K7zResult withinMemory(Step step)
{
    try {
        return step();
    } catch (const std::bad_alloc &) {
        return K7zResult::OutOfMemory;
    }
}

/// Leaves `header` empty for an archive that has none.
K7zResult loadHeader(K7zInStream &stream, Buffer &header)
{
    std::array<std::uint8_t, kSignatureHeaderSize> start;
    if (const K7zResult result = stream.read(0, start); result != K7zResult::Ok)
        return result == K7zResult::InputEnd ? K7zResult::NotArchive : result;
    if (!std::equal(kSignature.begin(), kSignature.end(), start.begin()))
        return K7zResult::NotArchive;
    if (start[kMajorVersionAt] != 0)
        return K7zResult::Unsupported;
    // The checksum spans bytes 12 to 31, so it covers the offset, size and CRC that are used
    // below.
    if (KCrc32::calc(std::span(start).subspan(kHeaderOffsetAt)) != qFromLittleEndian<quint32>(&start[kPointerCrcAt]))
        return K7zResult::CrcError;

    const auto offset = qFromLittleEndian<quint64>(&start[kHeaderOffsetAt]);
    const auto size = qFromLittleEndian<quint64>(&start[kHeaderSizeAt]);
    if (size == 0)
        return K7zResult::Ok;
    if (size > Buffer::kMaxSize)
        return K7zResult::OutOfMemory;
    // Keeps the sum in the next check from wrapping round to a small number that would pass.
    if (offset > std::numeric_limits<std::uint64_t>::max() - kSignatureHeaderSize - size)
        return K7zResult::NotArchive;
    // Tested before allocating, so that a cut-off archive costs no memory for a header it lacks.
    // Offset 100 and size 50 need a stream of 182 bytes.
    if (kSignatureHeaderSize + offset + size > stream.size())
        return K7zResult::InputEnd;

    K7zResult result = header.allocate(size);
    if (result == K7zResult::Ok)
        result = stream.read(kSignatureHeaderSize + offset, header.bytes());
    if (result == K7zResult::Ok && KCrc32::calc(header.bytes()) != qFromLittleEndian<quint32>(&start[kHeaderCrcAt]))
        return K7zResult::ArchiveError;
    return result;
}

/// If `header` only says where the real one is packed, replaces it with that.
K7zResult unpackHeader(K7zInStream &stream, Buffer &header)
{
    HeaderReader reader(header.bytes());
    if (reader.record() != Record::EncodedHeader)
        return reader.result();
    const std::vector<K7zFolder> folders = readStreamsInfo(reader, kSignatureHeaderSize);
    if (!reader.require(folders.size() == 1, K7zResult::ArchiveError))
        return reader.result();
    if (folders.front().unpackSize > kMaxUnpackedHeaderSize)
        return K7zResult::OutOfMemory;
    // One layer of packing is undone. If the result is an encoded header again, readHeaders()
    // refuses it as Unsupported.
    return decodeFolder(folders.front(), stream, header);
}

} // namespace

K7zResult K7zArchive::open()
{
    return withinMemory([this] { return readHeaders(); });
}

K7zResult K7zArchive::readHeaders()
{
    Buffer header;
    // An archive without a header ends here with Ok and no entries.
    if (const K7zResult result = loadHeader(m_stream, header); result != K7zResult::Ok || header.bytes().empty())
        return result;
    if (const K7zResult result = unpackHeader(m_stream, header); result != K7zResult::Ok)
        return result;

    HeaderReader reader(header.bytes());
    reader.require(reader.record() == Record::Header, K7zResult::Unsupported);
    Record record = reader.record();
    if (record == Record::ArchiveProperties) {
        while (reader.record() != Record::End)
            reader.skipRecord();
        record = reader.record();
    }
    if (record == Record::MainStreamsInfo) {
        m_folders = readStreamsInfo(reader, kSignatureHeaderSize);
        record = reader.record();
    }
    // readFilesInfo() works with the folders, so they have to be read before the entries.
    if (record != Record::End && reader.require(record == Record::FilesInfo, K7zResult::ArchiveError))
        m_entries = readFilesInfo(reader, m_folders);
    return reader.result();
}

// After CrcError `data` still points at the bytes that failed the check; after the other failures
// it is empty.
K7zResult K7zArchive::extract(const K7zEntry &entry, Bytes &data)
{
    data = {};
    if (!entry.block)
        return K7zResult::Ok;

    if (m_cache.block != entry.block) {
        // Decoding overwrites the buffer. Forgetting the old block first means that a failure
        // cannot leave half-decoded bytes filed under a valid index.
        m_cache.block.reset();
        const K7zResult result =
            withinMemory([&] { return decodeFolder(m_folders[*entry.block], m_stream, m_cache.buffer); });
        if (result != K7zResult::Ok)
            return result;
        m_cache.block = entry.block;
    }

    const auto block = m_cache.buffer.bytes();
    const auto &[offset, size, crc] = entry.data;
    // Subtracting instead of adding avoids an overflow. In a block of 100 bytes, offset 90 with
    // size 20 fails, because 20 is more than the 10 that remain.
    if (offset > block.size() || size > block.size() - offset)
        return K7zResult::Failed;
    data = block.subspan(offset, size);
    // An entry without a CRC passes unchecked.
    return !crc || *crc == KCrc32::calc(data) ? K7zResult::Ok : K7zResult::CrcError;
}
