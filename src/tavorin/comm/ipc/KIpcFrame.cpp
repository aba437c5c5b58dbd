#include "KIpcFrame.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace tavorin::ipc {
namespace {

constexpr qsizetype kMagicSize = sizeof(kMagic) - 1;
constexpr qsizetype kWordSize = 4;
enum Word { kMagicWord, kLengthWord, kFlagsWord, kRequestIdWord, kSequenceWord, kWordCount };
static_assert(kWordCount * kWordSize == kHeaderSize);

std::uint32_t word(const char *header, Word index)
{
    return qFromLittleEndian<std::uint32_t>(header + index * kWordSize);
}

} // namespace

QByteArray frameHeader(const KIpcFrameHeader &header, std::uint32_t payloadSize)
{
    QByteArray bytes(kHeaderSize, Qt::Uninitialized);
    char *data = bytes.data();
    std::memcpy(data, kMagic, kMagicSize);
    qToLittleEndian<std::uint32_t>(payloadSize + kHeaderSize, data + kLengthWord * kWordSize);
    qToLittleEndian<std::uint32_t>(header.flags, data + kFlagsWord * kWordSize);
    qToLittleEndian<std::uint32_t>(header.requestId, data + kRequestIdWord * kWordSize);
    qToLittleEndian<std::uint32_t>(header.sequence, data + kSequenceWord * kWordSize);
    return bytes;
}

bool isGoodbye(const KIpcFrameHeader &header, const char *payload, std::uint32_t size)
{
    constexpr std::uint32_t kGoodbyeSize = sizeof(kGoodbye) - 1;
    return header.requestId == 0 && size == kGoodbyeSize && std::memcmp(payload, kGoodbye, kGoodbyeSize) == 0;
}

KIpcFrameReader::KIpcFrameReader(qsizetype limit)
    : m_limit(std::min(limit, kReaderCapacity))
{
}

void KIpcFrameReader::append(const char *data, qsizetype size)
{
    // Consumed bytes go only once they are the larger part, so that each byte moves a bounded number of times.
    if (m_position == m_buffer.size()) {
        m_buffer.resize(0);
        m_position = 0;
    } else if (m_position > m_buffer.size() / 2) {
        m_buffer.remove(0, m_position);
        m_position = 0;
    }
    m_buffer.append(data, size);
}

KIpcFrameReader::Status KIpcFrameReader::next(Frame &frame)
{
    const qsizetype available = unread();
    if (available >= kMagicSize && std::memcmp(m_buffer.constData() + m_position, kMagic, kMagicSize) != 0)
        return Status::BadMagic;
    if (available >= qsizetype(kHeaderSize)) {
        const char *header = m_buffer.constData() + m_position;
        const std::uint32_t length = word(header, kLengthWord);
        if (length < kHeaderSize)
            return Status::BadLength;
        if (available >= qsizetype(length)) {
            frame.header = {word(header, kFlagsWord), word(header, kRequestIdWord), word(header, kSequenceWord)};
            frame.payload = header + kHeaderSize;
            frame.payloadSize = length - kHeaderSize;
            m_position += length;
            return Status::Frame;
        }
        // A large frame is read into one allocation, not a growing series of them.
        if (qsizetype(length) <= m_limit)
            m_buffer.reserve(int(m_position + qsizetype(length)));
    }
    return available > m_limit ? Status::TooLarge : Status::NeedMore;
}

void KIpcFrameReader::clear()
{
    m_buffer.clear();
    m_position = 0;
}

} // namespace tavorin::ipc
