#pragma once

#include <tavorin/platform/ByteReader.h>
#include <tavorin/pluginpkg/7z/K7zResult_p.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace tavorin::sevenz {

/// What a record of a header holds.
enum class Record : std::uint64_t {
    End = 0x00,
    Header = 0x01,
    ArchiveProperties = 0x02,
    MainStreamsInfo = 0x04,
    FilesInfo = 0x05,
    PackInfo = 0x06,
    UnpackInfo = 0x07,
    SubStreamsInfo = 0x08,
    Size = 0x09,
    Crc = 0x0A,
    Folder = 0x0B,
    CoderUnpackSizes = 0x0C,
    SubStreamCounts = 0x0D,
    EmptyStream = 0x0E,
    EmptyFile = 0x0F,
    Name = 0x11,
    ModificationTime = 0x14,
    Attributes = 0x15,
    EncodedHeader = 0x17,
};

/// Reads the values that headers are made of. The first failure sticks, and from then on everything reads as zero,
/// which is Record::End too, so loops end by themselves. Running out of bytes is an ArchiveError.
class HeaderReader
{
public:
    static constexpr std::uint32_t kMaxCount = 0x3FFFFFF;
    /// One byte of a header can stand for a table row of a hundred, and a tiny archive can hold a huge packed header.
    /// This many rows, in all tables together, describe several hundred thousand files.
    static constexpr std::uint32_t kMaxRows = 1 << 20;

    explicit HeaderReader(Bytes header)
        : m_reader(header)
    {
    }

    [[nodiscard]] bool ok() const { return m_reader.ok(); }
    [[nodiscard]] bool atEnd() const { return m_reader.atEnd(); }
    K7zResult result() const { return ok() ? K7zResult::Ok : m_failure; }

    void fail(K7zResult failure);
    /// Fails unless `condition` holds, and answers ok().
    bool require(bool condition, K7zResult failure);
    /// Reads the byte that says whether a table follows or lies elsewhere in the archive, which is Unsupported.
    void requireInline() { require(byte() == 0, K7zResult::Unsupported); }

    std::uint8_t byte() { return m_reader.read<std::uint8_t>(); }
    char16_t codeUnit() { return m_reader.read<std::uint16_t>(); }
    Bytes bytes(std::uint64_t size) { return m_reader.readBytes(size); }

    /// A number of one to nine bytes.
    std::uint64_t number();
    /// A number that is Unsupported above `most`.
    std::uint32_t count(std::uint32_t most = kMaxCount);
    /// A count of things that each take at least a byte of what follows. Their rows are claimed.
    std::uint32_t itemCount();
    /// Answers `count` if that many more rows may be made. Beyond kMaxRows it fails with OutOfMemory.
    std::uint32_t claimRows(std::uint32_t count);

    Record record() { return Record(number()); }
    /// Skips the record whose identifier was just read.
    void skipRecord() { m_reader.skip(number()); }
    /// Skips other records until the identifier `wanted` has been read.
    void skipToRecord(Record wanted);

    // These answer as many items as they were asked for, also after a failure.
    std::vector<bool> bits(std::size_t size);
    /// Like bits(), after a byte that can say "all are set" in their place.
    std::vector<bool> definedBits(std::size_t size);
    /// A 32-bit word for each set bit.
    std::vector<std::optional<std::uint32_t>> words(const std::vector<bool> &defined);
    std::vector<std::optional<std::uint32_t>> definedWords(std::size_t size) { return words(definedBits(size)); }

private:
    ByteReader m_reader;
    K7zResult m_failure = K7zResult::ArchiveError;
    std::uint32_t m_rowsLeft = kMaxRows;
};

} // namespace tavorin::sevenz
