#include "TestData.h"

#include <tavorin/platform/KnownFolders.h>

#include <csignal>
#include <filesystem>

#include <sys/resource.h>

using namespace ensemble;
using namespace tavorin::test;

namespace {

int scratchMappingCount()
{
    return readFile("/proc/self/maps").count("/scratch-");
}

} // namespace

TEST(Streams, ReadsNumbersOfAtMostFiveBytes)
{
    const std::pair<std::string, std::optional<std::uint32_t>> cases[] = {
        {"AC 02", 300},
        {"80 00", 0},
        {"FF FF FF FF 0F", 0xFFFFFFFF},
        {"FF FF FF FF 7F", 0xFFFFFFFF},
        {"FF FF FF FF FF 00", {}},
        {"AC", {}},
        {"", {}},
    };
    for (const auto &[hex, expected] : cases) {
        const ByteVector bytes = fromHex(hex);
        ReadStream stream(bytes);
        EXPECT_EQ(stream.ReadVarint32(), expected) << hex;
        EXPECT_EQ(stream.remaining().size(), expected ? 0 : bytes.size()) << hex;
    }

    const ByteVector zigZag = fromHex("00 01 02 03 FF FF FF FF 0F");
    ReadStream stream(zigZag);
    for (const std::int32_t expected : {0, -1, 1, -2, INT32_MIN})
        EXPECT_EQ(stream.ReadVarint32Signed(), expected);
}

TEST(Streams, WritesNumbersInTheirShortestForm)
{
    WriteStream stream;
    for (const std::uint32_t number : {0U, 127U, 128U, 300U, 0xFFFFFFFFU})
        ASSERT_TRUE(stream.WriteVarint32(number));
    EXPECT_EQ(toHex(stream.bytes()), "00 7F 80 01 AC 02 FF FF FF FF 0F");
}

TEST(Streams, LargeStreamMovesIntoANamelessFile)
{
    const QByteArray megabyte = randomBytes(1 << 20);
    {
        WriteStream stream;
        for (int count = 1; count <= 9; ++count) {
            ASSERT_TRUE(stream.Write(tavorin::asBytes(megabyte)));
            EXPECT_EQ(scratchMappingCount(), count > 4 ? 1 : 0);
        }
        EXPECT_TRUE(std::ranges::equal(stream.bytes(), tavorin::asBytes(megabyte.repeated(9))));
        EXPECT_TRUE(std::filesystem::is_empty(tavorin::platform::folders::privateTemp()));
    }
    EXPECT_EQ(scratchMappingCount(), 0);
}

TEST(Streams, StreamThatFoundNoRoomStaysFailed)
{
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit smallFiles{kMappedBlockSize, kMappedBlockSize};
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &smallFiles), 0);

    WriteStream stream;
    EXPECT_FALSE(stream.Reserve(0x100000000));
    EXPECT_TRUE(stream.WriteVarint32(1)) << "asking for too much is no failure to grow";
    EXPECT_FALSE(stream.Reserve(2 * kMappedBlockSize));
    EXPECT_FALSE(stream.WriteVarint32(1));
    EXPECT_FALSE(stream.Write({}));
}

TEST(StreamSets, NestedSetsSurviveSerialising)
{
    WriteStreamSet empty;
    WriteStreamSet inner;
    WriteStreamSet outer;
    ASSERT_TRUE(inner.Stream(2).Write(fromHex("AA BB")));
    ASSERT_TRUE(outer.WriteNestedSet(empty) && outer.WriteNestedSet(inner));

    WriteStream serialized;
    ASSERT_TRUE(outer.Serialize(serialized));
    EXPECT_EQ(toHex(serialized.bytes()), "EA 9A CA 09 0A 05 00 02 00 00 00 00 00 00 00 00 03 00 00 02 AA BB");
    WriteStream nothing;
    ASSERT_TRUE(empty.Serialize(nothing));
    EXPECT_EQ(toHex(nothing.bytes()), "EA 9A CA 09 0A 00 00 00 00 00 00 00 00 00 00");

    auto parsed = ReadStreamSet::Parse(serialized.bytes()).value();
    EXPECT_TRUE(parsed.ReadNestedSet().value().IsConsumed());
    EXPECT_FALSE(parsed.IsConsumed());
    EXPECT_EQ(toHex(parsed.ReadNestedSet().value().Stream(2).remaining()), "AA BB");
    EXPECT_TRUE(parsed.IsConsumed());
}

TEST(StreamSets, RefusesMalformedSets)
{
    for (const char *hex : {"EA 9A CA 08 00", "EA 9A CA 09 01 02 AA", "EA 9A CA 09 01 01 AA BB", "EA 9A CA 09 02 00",
                            "EA 9A CA 09 0B 00 00 00 00 00 00 00 00 00 00 00", "EA 9A CA 09 02 FF FF FF FF 0F 02 AA"})
        EXPECT_FALSE(ReadStreamSet::Parse(fromHex(hex))) << hex;

    for (const ByteVector &outer : {streamSetOf({}), streamSetOf({"02 00 00"}), streamSetOf({"02 00 02", "AA"})})
        EXPECT_FALSE(ReadStreamSet::Parse(outer).value().ReadNestedSet()) << toHex(outer);
}
