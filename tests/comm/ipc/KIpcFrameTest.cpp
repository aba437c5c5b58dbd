/*
 * Checks the frame format and KIpcFrameReader on byte streams in memory, without a socket. The
 * helpers build whole frames or bare headers, the latter with a magic or length that frameHeader()
 * would not write. The reader is fed through append() and then drained with next() until it
 * returns something other than Frame, and that last status tells whether it waits for more or has
 * refused the stream.
 */
#include <support/Test.h>

#include <tavorin/comm/ipc/KIpcFrame.h>

using namespace tavorin::ipc;
using Status = KIpcFrameReader::Status;

namespace {

QByteArray frame(const QByteArray &payload, KIpcFrameHeader header = {})
{
    return frameHeader(header, quint32(payload.size())) + payload;
}

// Takes the first four bytes of `magic`, writes `length` unchecked and leaves the other three
// words zero.
QByteArray rawHeader(const char *magic, quint32 length)
{
    QByteArray header(magic, 4);
    header.append(reinterpret_cast<const char *>(&length), 4);
    return header + QByteArray(12, '\0');
}

} // namespace

TEST(KIpcFrame, TheHeaderIsFiveLittleEndianWords)
{
    // The second word counts the header as well: 20 + 3 payload bytes = 23, or 0x17. The flags,
    // the request id 2 and the 5 follow.
    EXPECT_EQ(frameHeader({kServerCallFlags, 2, 5}, 3).toHex(), "6b69706317000000000000f00200000005000000");
    EXPECT_TRUE(isGoodbye({0, 0, 7}, kGoodbye, 20));
    // A goodbye needs request id 0 and all 20 bytes of its payload. The third header field does
    // not matter, as the 7 above shows.
    EXPECT_FALSE(isGoodbye({0, 5, 0}, kGoodbye, 20));
    EXPECT_FALSE(isGoodbye({0, 0, 0}, kGoodbye, 19));
}

TEST(KIpcFrame, RequestIdsSkipZeroWhenTheyWrap)
{
    const std::pair<quint32, quint32> cases[] = {{0, 1}, {1, 2}, {0xFFFFFFFE, 0xFFFFFFFF}, {0xFFFFFFFF, 1}};
    for (const auto &[current, next] : cases)
        EXPECT_EQ(nextRequestId(current), next) << current;
}

TEST(KIpcFrameReader, ReassemblesFramesWhateverTheReadBoundaries)
{
    const QByteArray stream =
        frame("first", {0, 1, 0}) + frame("", {0, 2, 0}) + frame("third", {kServerCallFlags, 3, 9});
    // The frames end at bytes 25, 45 and 70. The steps cut the stream inside headers, just below,
    // at and above the header's 20 bytes, and not at all.
    for (const int step : {1, 3, 19, 20, 21, 1000}) {
        SCOPED_TRACE(step);
        KIpcFrameReader reader;
        QList<QByteArray> payloads;
        QList<quint32> ids;
        for (int offset = 0; offset < stream.size(); offset += step) {
            reader.append(stream.constData() + offset, std::min<qsizetype>(step, stream.size() - offset));
            KIpcFrameReader::Frame next;
            Status status;
            while ((status = reader.next(next)) == Status::Frame) {
                payloads.append(QByteArray(next.payload, int(next.payloadSize)));
                ids.append(next.header.requestId);
            }
            // After each read the reader must have handed out every whole frame and ask for more,
            // even when the stream ended exactly at a frame.
            ASSERT_EQ(status, Status::NeedMore);
            // A frame of the bare header is whole as soon as its twentieth byte is there.
            if (offset + step >= 45) {
                EXPECT_GE(payloads.size(), 2);
            }
        }
        EXPECT_EQ(payloads, (QList<QByteArray>{"first", "", "third"}));
        EXPECT_EQ(ids, (QList<quint32>{1, 2, 3}));
        EXPECT_EQ(reader.unread(), 0);
    }
}

TEST(KIpcFrameReader, RefusesABrokenStream)
{
    struct Case
    {
        QByteArray stream;
        Status status;
    };
    // A wrong magic shows at the fourth byte, before the header is whole, and a good frame ahead
    // of it is still delivered. A length below the header's own 20 is refused. With the limit of
    // 100, an unfinished frame may hold 20 + 80 bytes, but one byte more is too large.
    const Case cases[] = {
        {"kip", Status::NeedMore},
        {"kipX", Status::BadMagic},
        {frame("ok") + "Kipc", Status::BadMagic},
        {rawHeader("kipc", 19), Status::BadLength},
        {rawHeader("kipc", 0), Status::BadLength},
        {rawHeader("kipc", 200) + QByteArray(80, 'x'), Status::NeedMore},
        {rawHeader("kipc", 200) + QByteArray(81, 'x'), Status::TooLarge},
    };
    for (const auto &[stream, status] : cases) {
        SCOPED_TRACE(stream.toHex().toStdString());
        KIpcFrameReader reader(100);
        reader.append(stream.constData(), stream.size());
        KIpcFrameReader::Frame next;
        Status found;
        while ((found = reader.next(next)) == Status::Frame) {
        }
        EXPECT_EQ(found, status);
    }
}

TEST(KIpcFrameReader, ManySmallFramesInOneReadCostLinearTime)
{
    // Moving the rest of the buffer after each frame would move some 10^11 bytes here, for hours.
    constexpr int kFrames = 200'000;
    QByteArray stream;
    for (int id = 1; id <= kFrames; ++id)
        stream += frame("", {0, quint32(id), 0});

    KIpcFrameReader reader;
    reader.append(stream.constData(), stream.size());
    KIpcFrameReader::Frame next;
    // Ids start at 1, so a `last` of 0 would mean that no frame came out at all.
    quint32 last = 0;
    while (reader.next(next) == Status::Frame)
        last = next.header.requestId;
    EXPECT_EQ(last, quint32(kFrames));
}
