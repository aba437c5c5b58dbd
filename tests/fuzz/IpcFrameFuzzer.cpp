#include <fuzz/FuzzTarget.h>
#include <support/Test.h>

#include <tavorin/comm/ipc/KIpcFrame.h>

namespace tavorin::fuzz {

using ipc::KIpcFrameReader;

QList<QByteArray> seeds()
{
    const auto frame = [](const QByteArray &payload, ipc::KIpcFrameHeader header) {
        return ipc::frameHeader(header, quint32(payload.size())) + payload;
    };
    // Each begins with the byte that sets the size of the reads.
    return {
        '\xff' + frame("a call", {0, 1, 0}),
        '\x00' + frame("", {0, 2, 0}) + frame(ipc::kGoodbye, {}),
        '\x14' + frame("a server call", {ipc::kServerCallFlags, 2, 0}) + frame("x", {0, 3, 7}).left(23),
    };
}

/// The first byte of the input sets the size of the reads; the reader must account for every byte it consumes.
void consume(Bytes input)
{
    if (input.empty())
        return;
    const std::size_t step = std::size_t(input[0]) + 1;
    const Bytes stream = input.subspan(1);

    constexpr qsizetype kLimit = 4096;
    KIpcFrameReader reader(kLimit);
    qsizetype consumed = 0;
    for (std::size_t offset = 0; offset < stream.size(); offset += step) {
        const Bytes piece = stream.subspan(offset, std::min(step, stream.size() - offset));
        reader.append(reinterpret_cast<const char *>(piece.data()), qsizetype(piece.size()));
        KIpcFrameReader::Frame frame;
        KIpcFrameReader::Status status;
        while ((status = reader.next(frame)) == KIpcFrameReader::Status::Frame) {
            consumed += qsizetype(frame.payloadSize) + ipc::kHeaderSize;
            ASSERT_LE(consumed, qsizetype(offset + piece.size()));
            static_cast<void>(ipc::isGoodbye(frame.header, frame.payload, frame.payloadSize));
        }
        if (status != KIpcFrameReader::Status::NeedMore)
            return;
        ASSERT_EQ(consumed + reader.unread(), qsizetype(offset + piece.size()));
        ASSERT_LE(reader.unread(), kLimit);
    }
}

} // namespace tavorin::fuzz
