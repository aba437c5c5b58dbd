#include "HeaderParser_p.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace tavorin::sevenz {

namespace {

constexpr std::uint32_t kMaxCoders = 32;
constexpr std::uint32_t kMaxStreamsPerCoder = 32;

// The flag byte of a coder.
constexpr std::uint8_t kMethodSizeMask = 0x0F;
constexpr std::uint8_t kHasStreamCounts = 0x10;
constexpr std::uint8_t kHasProperties = 0x20;
constexpr std::uint8_t kHasAlternative = 0x80;

std::vector<PackStream> readPackInfo(HeaderReader &reader, std::uint64_t packBase)
{
    std::uint64_t position = packBase;
    const auto advance = [&](std::uint64_t size) {
        reader.require(size <= std::numeric_limits<std::uint64_t>::max() - position, K7zResult::ArchiveError);
        position += size;
    };

    advance(reader.number());
    std::vector<PackStream> streams(reader.itemCount());
    reader.skipToRecord(Record::Size);
    for (PackStream &stream : streams) {
        stream = {position, reader.number()};
        advance(stream.size);
    }
    for (Record record = reader.record(); record != Record::End; record = reader.record()) {
        if (record == Record::Crc)
            reader.definedWords(streams.size()); // The CRCs of what is unpacked cover these.
        else
            reader.skipRecord();
    }
    return streams;
}

K7zCoderInfo readMethod(HeaderReader &reader, std::uint8_t flags)
{
    K7zCoderInfo coder;
    const std::size_t methodSize = flags & kMethodSizeMask;
    reader.require(methodSize <= sizeof coder.method, K7zResult::Unsupported);
    for (const std::uint8_t byte : reader.bytes(methodSize))
        coder.method = coder.method << 8 | byte;

    if (flags & kHasStreamCounts) {
        coder.inStreamCount = reader.count(kMaxStreamsPerCoder);
        coder.outStreamCount = reader.count(kMaxStreamsPerCoder);
    }
    if (flags & kHasProperties) {
        const auto properties = reader.bytes(reader.number());
        coder.properties.assign(properties.begin(), properties.end());
    }
    return coder;
}

K7zCoderInfo readCoder(HeaderReader &reader)
{
    std::uint8_t flags = reader.byte();
    K7zCoderInfo coder = readMethod(reader, flags);
    while (flags & kHasAlternative) {
        flags = reader.byte();
        readMethod(reader, flags);
    }
    return coder;
}

std::uint32_t firstUnbound(const K7zFolder &folder, std::uint32_t K7zBindPair::*end)
{
    std::uint32_t stream = 0;
    while (std::ranges::find(folder.bindPairs, stream, end) != folder.bindPairs.end())
        ++stream;
    return stream;
}

std::uint32_t streamCount(const K7zFolder &folder, std::uint32_t K7zCoderInfo::*count)
{
    std::uint32_t total = 0;
    for (const K7zCoderInfo &coder : folder.coders)
        total += coder.*count;
    return total;
}

K7zFolder readFolder(HeaderReader &reader)
{
    K7zFolder folder;
    folder.coders.resize(reader.claimRows(reader.count(kMaxCoders)));
    for (K7zCoderInfo &coder : folder.coders)
        coder = readCoder(reader);

    // Every out-stream but one is bound to an in-stream; the in-streams that remain are fed from the archive.
    const std::uint32_t inStreams = streamCount(folder, &K7zCoderInfo::inStreamCount);
    const std::uint32_t outStreams = streamCount(folder, &K7zCoderInfo::outStreamCount);
    if (!reader.require(outStreams > 0 && inStreams >= outStreams - 1, K7zResult::Unsupported))
        return folder;
    reader.claimRows(inStreams);
    folder.bindPairs.resize(outStreams - 1);
    for (K7zBindPair &pair : folder.bindPairs)
        pair = {reader.count(), reader.count()};

    folder.packedInStreams.resize(inStreams - folder.bindPairs.size());
    const bool implied = folder.packedInStreams.size() == 1;
    for (std::uint32_t &stream : folder.packedInStreams)
        stream = implied ? firstUnbound(folder, &K7zBindPair::inStream) : reader.count();
    return folder;
}

std::vector<K7zFolder> readUnpackInfo(HeaderReader &reader)
{
    reader.skipToRecord(Record::Folder);
    const std::size_t count = reader.itemCount();
    reader.requireInline();
    std::vector<K7zFolder> folders;
    while (folders.size() < count && reader.ok())
        folders.push_back(readFolder(reader));

    reader.skipToRecord(Record::CoderUnpackSizes);
    for (K7zFolder &folder : folders) {
        if (!reader.ok())
            return {};
        folder.outStreamSizes.resize(folder.bindPairs.size() + 1);
        for (std::uint64_t &size : folder.outStreamSizes)
            size = reader.number();
        folder.unpackSize = folder.outStreamSizes[firstUnbound(folder, &K7zBindPair::outStream)];
        folder.subStreams = {{0, folder.unpackSize, std::nullopt}};
    }

    for (Record record = reader.record(); record != Record::End; record = reader.record()) {
        if (record != Record::Crc) {
            reader.skipRecord();
            continue;
        }
        const auto crcs = reader.definedWords(folders.size());
        for (std::size_t i = 0; i < folders.size(); ++i)
            folders[i].crc = folders[i].subStreams.front().crc = crcs[i];
    }
    return folders;
}

/// The last sub-stream has no size of its own: it takes the rest.
void readSubStreamSizes(HeaderReader &reader, K7zFolder &folder, std::size_t count)
{
    if (count == 1)
        return;
    folder.subStreams.clear();
    for (std::uint64_t offset = 0; folder.subStreams.size() < count && reader.ok();) {
        const std::uint64_t rest = folder.unpackSize - offset;
        const std::uint64_t size = folder.subStreams.size() + 1 < count ? reader.number() : rest;
        reader.require(size <= rest, K7zResult::ArchiveError);
        folder.subStreams.push_back({offset, size, std::nullopt});
        offset += size;
    }
}

void readSubStreamCrcs(HeaderReader &reader, std::vector<K7zFolder> &folders)
{
    std::vector<SubStream *> lacking;
    for (K7zFolder &folder : folders) {
        if (folder.crc && folder.subStreams.size() == 1)
            continue;
        for (SubStream &stream : folder.subStreams)
            lacking.push_back(&stream);
    }
    const auto crcs = reader.definedWords(lacking.size());
    for (std::size_t i = 0; i < lacking.size(); ++i)
        lacking[i]->crc = crcs[i];
}

/// This record, and the CRC record in it, may come only once: two bytes of either cost a walk over all folders.
void readSubStreamsInfo(HeaderReader &reader, std::vector<K7zFolder> &folders)
{
    std::vector<std::uint32_t> counts(folders.size(), 1);
    Record record = reader.record();
    for (; record != Record::Size && record != Record::Crc && record != Record::End; record = reader.record()) {
        if (record == Record::SubStreamCounts)
            std::ranges::generate(counts, [&] { return reader.count(); });
        else
            reader.skipRecord();
    }

    for (std::size_t i = 0; i < folders.size(); ++i) {
        reader.require(record == Record::Size || counts[i] <= 1, K7zResult::ArchiveError);
        readSubStreamSizes(reader, folders[i], reader.claimRows(counts[i]));
    }
    if (record == Record::Size)
        record = reader.record();

    for (bool hasCrcs = false; record != Record::End; record = reader.record()) {
        if (record == Record::Crc && reader.require(!std::exchange(hasCrcs, true), K7zResult::ArchiveError))
            readSubStreamCrcs(reader, folders);
        else
            reader.skipRecord();
    }
}

void dealOutPackStreams(HeaderReader &reader, std::span<const PackStream> streams, std::vector<K7zFolder> &folders)
{
    for (K7zFolder &folder : folders) {
        const std::size_t count = folder.packedInStreams.size();
        if (!reader.require(count <= streams.size(), K7zResult::ArchiveError))
            return;
        folder.packStreams.assign(streams.begin(), streams.begin() + count);
        streams = streams.subspan(count);
    }
}

} // namespace

std::vector<K7zFolder> readStreamsInfo(HeaderReader &reader, std::uint64_t packBase)
{
    std::vector<PackStream> packStreams;
    std::vector<K7zFolder> folders;
    bool hasSubStreams = false;
    for (Record record = reader.record(); record != Record::End; record = reader.record()) {
        if (record == Record::PackInfo)
            packStreams = readPackInfo(reader, packBase);
        else if (record == Record::UnpackInfo)
            folders = readUnpackInfo(reader);
        else if (record != Record::SubStreamsInfo)
            reader.fail(K7zResult::Unsupported);
        else if (reader.require(!std::exchange(hasSubStreams, true), K7zResult::ArchiveError))
            readSubStreamsInfo(reader, folders);
    }
    dealOutPackStreams(reader, packStreams, folders);
    return folders;
}

} // namespace tavorin::sevenz
