#include "StreamSets_p.h"

#include <algorithm>

namespace ensemble {

namespace {

constexpr std::uint32_t kStreamSetMagic = 20090218;

struct Lengths
{
    std::size_t count = 0;
    std::array<std::uint32_t, kMaxStreams> ofStream{};
};

std::optional<Lengths> readLengths(ReadStream &source, std::size_t maxCount)
{
    const auto count = source.ReadVarint32();
    if (!count || *count > maxCount)
        return std::nullopt;
    Lengths lengths{*count};
    for (std::size_t i = 0; i < lengths.count; ++i) {
        const auto length = source.ReadVarint32();
        if (!length)
            return std::nullopt;
        lengths.ofStream[i] = *length;
    }
    return lengths;
}

} // namespace

std::optional<ReadStreamSet> ReadStreamSet::Parse(Bytes serialized)
{
    ReadStream source(serialized);
    if (source.ReadVarint32() != kStreamSetMagic)
        return std::nullopt;
    const auto lengths = readLengths(source, kMaxStreams);
    if (!lengths)
        return std::nullopt;

    ReadStreamSet set;
    set.m_count = lengths->count;
    for (std::size_t i = 0; i < lengths->count; ++i) {
        const auto stream = source.TakeSubstream(lengths->ofStream[i]);
        if (!stream)
            return std::nullopt;
        set.m_streams[i] = *stream;
    }
    return source.IsConsumed() ? std::optional(set) : std::nullopt;
}

std::optional<ReadStreamSet> ReadStreamSet::ReadNestedSet()
{
    const auto lengths = readLengths(m_streams.front(), m_count);
    if (!lengths)
        return std::nullopt;

    ReadStreamSet nested;
    for (std::size_t i = 0; i < lengths->count; ++i) {
        const auto stream = m_streams[i].TakeSubstream(lengths->ofStream[i]);
        if (!stream)
            return std::nullopt;
        nested.m_streams[i] = *stream;
    }
    return nested;
}

bool ReadStreamSet::IsConsumed() const
{
    return std::ranges::all_of(m_streams, &ReadStream::IsConsumed);
}

bool WriteStreamSet::WriteNestedSet(WriteStreamSet &nested)
{
    std::size_t count = kMaxStreams;
    while (count > 0 && nested.m_streams[count - 1].size() == 0)
        --count;
    if (!nested.writeLengths(count, m_streams.front()))
        return false;
    for (std::size_t i = 0; i < count; ++i) {
        if (!m_streams[i].Append(nested.m_streams[i]))
            return false;
    }
    return true;
}

bool WriteStreamSet::Serialize(WriteStream &target)
{
    WriteStream header;
    if (!header.WriteVarint32(kStreamSetMagic) || !writeLengths(kMaxStreams, header))
        return false;

    std::size_t total = header.size();
    for (const WriteStream &stream : m_streams)
        total += stream.size();
    return target.Reserve(total) && target.Append(header)
        && std::ranges::all_of(m_streams, [&target](WriteStream &stream) { return target.Append(stream); });
}

bool WriteStreamSet::writeLengths(std::size_t count, WriteStream &target) const
{
    return target.WriteVarint32(std::uint32_t(count))
        && std::all_of(m_streams.begin(), m_streams.begin() + count,
                       [&target](const WriteStream &stream) { return target.WriteVarint32(stream.size()); });
}

} // namespace ensemble
