/*
 * Pins down the bytes of the log buffer, which viewers depend on: a header of 56 bytes, the key
 * area, the ordinary area and a closing mark. The key area fills once, while the ordinary area
 * starts over when a line does not fit. numberAt() reads the 32-bit header fields for the checks.
 */
#include <support/Test.h>

#include <tavorin/platform/ByteReader.h>
#include <tavorin/runtime/log/LogBuffer_p.h>

using namespace tavorin;

namespace {

constexpr std::size_t kKeySize = 204800;
constexpr std::size_t kOrdinarySize = 1843200;
constexpr std::size_t kKeyPositionField = 28;
constexpr std::size_t kOrdinaryPositionField = 40;

std::uint32_t numberAt(const LogBuffer &buffer, std::size_t offset)
{
    return ByteReader(asBytes(buffer.bytes()), offset).read<std::uint32_t>();
}

} // namespace

TEST(LogBuffer, HasTheLayoutThatViewersExpect)
{
    LogBuffer buffer = LogBuffer::create().value();
    buffer.appendKey("key\n");
    buffer.appendOrdinary("ordinary\n");

    std::vector<std::uint32_t> header;
    for (std::size_t offset = 4; offset < 52; offset += 4)
        header.push_back(numberAt(buffer, offset));
    // The write positions follow from the texts: 60 is 56 plus the 4 bytes of the key line, and
    // 204867 is 204858 plus the 9 of the ordinary one.
    EXPECT_THAT(header,
                testing::ElementsAre(56, 2048064, 0, 204800, 1843200, 56, 60, 204856, 204858, 204867, 2048058, 0));

    using namespace std::string_view_literals;
    EXPECT_EQ(buffer.bytes().substr(0, 4), "KL13");
    EXPECT_EQ(buffer.bytes().substr(52, 9), "\0\0\r\nkey\n\0"sv);
    EXPECT_EQ(buffer.bytes().substr(204855, 13), "\0\r\nordinary\n\0"sv);
    EXPECT_EQ(buffer.bytes().substr(2048057), "\0\r\ngolk"sv);
}

TEST(LogBuffer, KeyAreaCutsAtItsEndAndNeverWraps)
{
    LogBuffer buffer = LogBuffer::create().value();
    // Leaves 3 bytes, so the next text is cut to 123 and the one after it is dropped.
    buffer.appendKey(std::string(kKeySize - 3, 'a'));
    buffer.appendKey("12345\n");
    buffer.appendKey("lost\n");

    EXPECT_EQ(numberAt(buffer, kKeyPositionField), 204856);
    EXPECT_EQ(buffer.bytes().substr(56, 2), "aa");
    EXPECT_EQ(buffer.bytes().substr(204852, 6), "a123\r\n");
}

TEST(LogBuffer, OrdinaryAreaRestartsForALineThatDoesNotFit)
{
    LogBuffer buffer = LogBuffer::create().value();
    // Leaves 4 bytes: a text of 4 still fits exactly, one of 5 does not.
    buffer.appendOrdinary(std::string(kOrdinarySize - 4, 'a'));
    EXPECT_FALSE(buffer.wouldRestart("123\n"));
    EXPECT_TRUE(buffer.wouldRestart("1234\n"));

    buffer.appendOrdinary("1234\n");
    EXPECT_EQ(buffer.ordinaryLines(), "1234\n");
    EXPECT_EQ(numberAt(buffer, kOrdinaryPositionField), 204858 + 5);

    // Longer than the whole area, so it is cut to fill it, with the newline kept as the last byte.
    buffer.appendOrdinary(std::string(kOrdinarySize + 100, 'b') + '\n');
    EXPECT_EQ(buffer.ordinaryLines().size(), kOrdinarySize);
    EXPECT_TRUE(buffer.bytes().ends_with("bb\n\r\ngolk"));
}

TEST(LogBuffer, ARestartClearsWhatOlderRoundsLeftBehind)
{
    constexpr std::size_t kOrdinaryStart = 204858;
    // Two texts of 921601 bytes need 1843202, 2 more than the area has, so the c's restart it too.
    // The a's that outlived the b's have to be gone by then.
    constexpr std::size_t kHalf = kOrdinarySize / 2 + 1;
    LogBuffer buffer = LogBuffer::create().value();
    buffer.appendOrdinary(std::string(kOrdinarySize - 4, 'a'));
    buffer.appendOrdinary(std::string(kHalf, 'b'));
    EXPECT_EQ(buffer.bytes()[kOrdinaryStart + kHalf], 'a');

    buffer.appendOrdinary(std::string(kHalf, 'c'));
    EXPECT_EQ(buffer.bytes().substr(kOrdinaryStart + kHalf - 1, 2), std::string_view("c\0", 2));
    EXPECT_EQ(buffer.bytes().find('a'), std::string_view::npos);
}
