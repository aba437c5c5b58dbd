#include "LogBuffer_p.h"

#include <QtEndian>

#include <algorithm>
#include <utility>

namespace tavorin {
namespace {

constexpr std::string_view kMagic = "KL13";
constexpr std::string_view kSeparator = "\r\n";
constexpr std::string_view kEndMark = "golk";

constexpr std::size_t kHeaderSize = 56;
constexpr std::size_t kKeySize = 200 * 1024;
constexpr std::size_t kOrdinarySize = 1800 * 1024;

constexpr std::size_t kKeyStart = kHeaderSize;
constexpr std::size_t kKeyEnd = kKeyStart + kKeySize;
constexpr std::size_t kOrdinaryStart = kKeyEnd + kSeparator.size();
constexpr std::size_t kOrdinaryEnd = kOrdinaryStart + kOrdinarySize;
constexpr std::size_t kBufferSize = kOrdinaryEnd + kSeparator.size() + kEndMark.size();

/// Where the header keeps its 32-bit numbers.
enum HeaderField : std::size_t {
    HeaderSize = 4,
    BufferSize = 8,
    KeySize = 16,
    OrdinarySize = 20,
    KeyStart = 24,
    KeyPosition = 28,
    KeyEnd = 32,
    OrdinaryStart = 36,
    OrdinaryPosition = 40,
    OrdinaryEnd = 44,
};

} // namespace

std::optional<LogBuffer> LogBuffer::create()
{
    // With calloc() the pages cost nothing until they are written, and most processes log very little.
    Memory memory(static_cast<char *>(std::calloc(kBufferSize, 1)), &std::free);
    if (!memory)
        return std::nullopt;
    return LogBuffer(std::move(memory));
}

LogBuffer::LogBuffer(Memory memory)
    : m_memory(std::move(memory))
    , m_keyPosition(kKeyStart)
    , m_ordinaryPosition(kOrdinaryStart)
{
    put(0, kMagic);
    putNumber(HeaderSize, kHeaderSize);
    putNumber(BufferSize, kBufferSize);
    putNumber(KeySize, kKeySize);
    putNumber(OrdinarySize, kOrdinarySize);
    putNumber(KeyStart, kKeyStart);
    putNumber(KeyPosition, m_keyPosition);
    putNumber(KeyEnd, kKeyEnd);
    putNumber(OrdinaryStart, kOrdinaryStart);
    putNumber(OrdinaryPosition, m_ordinaryPosition);
    putNumber(OrdinaryEnd, kOrdinaryEnd);
    put(kHeaderSize - kSeparator.size(), kSeparator);
    put(kKeyEnd, kSeparator);
    put(kOrdinaryEnd, kSeparator);
    put(kBufferSize - kEndMark.size(), kEndMark);
}

void LogBuffer::appendKey(std::string_view line)
{
    line = line.substr(0, kKeyEnd - m_keyPosition);
    put(m_keyPosition, line);
    m_keyPosition += line.size();
    putNumber(KeyPosition, m_keyPosition);
}

bool LogBuffer::wouldRestart(std::string_view line) const
{
    return line.size() > kOrdinaryEnd - m_ordinaryPosition;
}

void LogBuffer::appendOrdinary(std::string_view line)
{
    if (wouldRestart(line)) {
        // Rounds end at different places, and what an older one left behind this one would read as part of it.
        std::fill(m_memory.get() + m_ordinaryPosition, m_memory.get() + kOrdinaryEnd, '\0');
        m_ordinaryPosition = kOrdinaryStart;
    }

    const std::string_view stored = line.substr(0, kOrdinarySize);
    put(m_ordinaryPosition, stored);
    if (stored.size() < line.size())
        put(kOrdinaryEnd - 1, "\n");
    m_ordinaryPosition += stored.size();
    putNumber(OrdinaryPosition, m_ordinaryPosition);
}

std::string_view LogBuffer::ordinaryLines() const
{
    return bytes().substr(kOrdinaryStart, m_ordinaryPosition - kOrdinaryStart);
}

std::string_view LogBuffer::bytes() const
{
    return {m_memory.get(), kBufferSize};
}

void LogBuffer::put(std::size_t offset, std::string_view bytes)
{
    bytes.copy(m_memory.get() + offset, bytes.size());
}

void LogBuffer::putNumber(std::size_t offset, std::size_t number)
{
    qToLittleEndian(static_cast<quint32>(number), m_memory.get() + offset);
}

} // namespace tavorin
