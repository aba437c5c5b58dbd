#pragma once

#include <tavorin/pluginpkg/patch/ensemble/Streams_p.h>

#include <array>
#include <optional>

// A stream set keeps data of different kinds apart, which makes both differences and compression smaller.
//
// Serialised: a magic number, the number of streams, their lengths, then their bytes back to back.
// Nested in another set: the number of streams up to the last that is not empty, and their lengths, go to the outer
// stream 0; the bytes of stream i go to the outer stream i.
namespace ensemble {

inline constexpr std::size_t kMaxStreams = 10;

class TAVORIN_AUTOTEST_EXPORT ReadStreamSet
{
public:
    /// The streams refer into `serialized`, which must hold one set and nothing more.
    [[nodiscard]] static std::optional<ReadStreamSet> Parse(Bytes serialized);

    [[nodiscard]] std::optional<ReadStreamSet> ReadNestedSet();
    [[nodiscard]] bool IsConsumed() const;

    /// A stream whose index is not below count() is empty.
    [[nodiscard]] ReadStream &Stream(std::size_t index) { return m_streams[index]; }
    [[nodiscard]] std::size_t count() const { return m_count; }

private:
    std::array<ReadStream, kMaxStreams> m_streams;
    std::size_t m_count = kMaxStreams;
};

class TAVORIN_AUTOTEST_EXPORT WriteStreamSet
{
public:
    /// Leaves `nested` empty.
    [[nodiscard]] bool WriteNestedSet(WriteStreamSet &nested);
    /// Appends to `target` and leaves this set empty.
    [[nodiscard]] bool Serialize(WriteStream &target);

    [[nodiscard]] WriteStream &Stream(std::size_t index) { return m_streams[index]; }

private:
    bool writeLengths(std::size_t count, WriteStream &target) const;

    std::array<WriteStream, kMaxStreams> m_streams;
};

} // namespace ensemble
