#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the headers of an archive say.

struct K7zCoderInfo
{
    std::uint64_t method = 0;
    std::uint32_t inStreamCount = 1;
    std::uint32_t outStreamCount = 1;
    std::vector<std::uint8_t> properties;
};

/// Connects one coder's output to another's input. Streams are counted over all coders of the folder.
struct K7zBindPair
{
    std::uint32_t inStream = 0;
    std::uint32_t outStream = 0;

    bool operator==(const K7zBindPair &) const = default;
};

namespace tavorin::sevenz {

/// Packed bytes in the archive, which need not be that long.
struct PackStream
{
    std::uint64_t position = 0;
    std::uint64_t size = 0;
};

/// The share of one entry in a block.
struct SubStream
{
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
    std::optional<std::uint32_t> crc;
};

} // namespace tavorin::sevenz

/// The format's word for a solid block: a graph of coders that turns packed streams into the bytes of its entries.
struct K7zFolder
{
    std::vector<K7zCoderInfo> coders;
    std::vector<K7zBindPair> bindPairs;
    std::vector<std::uint32_t> packedInStreams; ///< The in-stream that each of packStreams feeds.
    std::vector<tavorin::sevenz::PackStream> packStreams;
    std::vector<std::uint64_t> outStreamSizes;
    std::uint64_t unpackSize = 0; ///< The size of the one out-stream that no bind pair consumes.
    std::optional<std::uint32_t> crc;
    std::vector<tavorin::sevenz::SubStream> subStreams; ///< They tile the block.
};

struct K7zEntry
{
    std::u16string name;
    bool isFolder = false; ///< In the sense of a directory.
    std::optional<std::uint32_t> attributes;
    std::optional<std::uint32_t> block; ///< The index of its K7zFolder. Empty for an entry without data.
    tavorin::sevenz::SubStream data;
};
