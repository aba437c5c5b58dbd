#pragma once

#include <tavorin/Export.h>

#include <QByteArray>

#include <cstdint>

/// The "kipc" frame in which every IPC message travels: a header of five unsigned 32-bit little-endian words (magic
/// "kipc", total length with the header, flags, request id, sequence), then one serialized Thrift message.
namespace tavorin::ipc {

/// The bytes of a header.
inline constexpr std::uint32_t kHeaderSize = 20;
/// The first word of every header.
inline constexpr char kMagic[] = "kipc";
/// The frame belongs to a call that the server started: the server's request, or the client's reply to it.
inline constexpr std::uint32_t kServerCallFlags = 0xF0000000;
/// Writers hand frames to a socket in pieces of at most this size.
inline constexpr std::uint32_t kPieceSize = 0x40000;
/// A server refuses more unread data than this from one client.
inline constexpr qsizetype kServerReadLimit = 32 * 1024 * 1024;
/// The most unread data that any reader holds. With the consumed part before it, it stays well within the 2 GiB that
/// a byte array holds.
inline constexpr qsizetype kReaderCapacity = 512 * 1024 * 1024;
/// The payload of the frame with request id 0 by which a client says goodbye. The spelling is the wire format's.
inline constexpr char kGoodbye[] = "DISCONNET_REQUEST110";

/// The header's words after the magic and the length.
struct KIpcFrameHeader
{
    std::uint32_t flags = 0; ///< kServerCallFlags, or 0.
    std::uint32_t requestId = 0; ///< The call that the frame belongs to; 0 for a one-way message.
    std::uint32_t sequence = 0; ///< The sender's count of its frames.
};

/// The header of a frame with `payloadSize` bytes of payload.
[[nodiscard]] TAVORIN_EXPORT QByteArray frameHeader(const KIpcFrameHeader &header, std::uint32_t payloadSize);

/// The request id of the next call after `current`. Id 0 is never a call's, so the count goes from the largest id
/// back to 1.
[[nodiscard]] constexpr std::uint32_t nextRequestId(std::uint32_t current)
{
    return current == UINT32_MAX ? 1 : current + 1;
}

/// Whether a payload is the goodbye, which counts only with request id 0.
[[nodiscard]] TAVORIN_EXPORT bool isGoodbye(const KIpcFrameHeader &header, const char *payload, std::uint32_t size);

/// Reassembles frames from a stream, whatever its read boundaries. Reading many small frames costs time linear in
/// their bytes.
class TAVORIN_EXPORT KIpcFrameReader
{
public:
    /// What next() found.
    enum class Status {
        NeedMore, ///< No whole frame is buffered.
        Frame, ///< next() filled its frame.
        BadMagic, ///< The stream is broken; badMagic() has the four bytes that were found.
        BadLength, ///< A length below the header's size.
        TooLarge, ///< More unread bytes are buffered than the limit allows.
    };

    /// A frame that next() has found.
    struct Frame
    {
        KIpcFrameHeader header; ///< Its header.
        /// Valid until the next append() or clear().
        const char *payload = nullptr;
        std::uint32_t payloadSize = 0; ///< The payload's bytes.
    };

    /// A reader that fails with TooLarge above `limit` unread bytes.
    explicit KIpcFrameReader(qsizetype limit = kReaderCapacity);

    /// Adds what the stream has delivered.
    void append(const char *data, qsizetype size);
    /// The next whole frame, which is then consumed. After an error the reader stays broken until clear().
    [[nodiscard]] Status next(Frame &frame);
    /// Drops everything, and a failure too.
    void clear();

    /// The bytes buffered that no frame has consumed.
    [[nodiscard]] qsizetype unread() const { return m_buffer.size() - m_position; }
    /// The four bytes found in place of the magic.
    [[nodiscard]] QByteArray badMagic() const { return m_buffer.mid(m_position, sizeof(kMagic) - 1); }

private:
    QByteArray m_buffer;
    qsizetype m_position = 0;
    qsizetype m_limit;
};

} // namespace tavorin::ipc
