/*
 * Checks the byte reader and the conversions between UTF-8, UTF-16 and wide strings at their
 * edges. Qt's conversions are the reference for valid text at the borders between sequence
 * lengths. Faulty text is compared with results written out by hand.
 */
#include <support/Test.h>

#include <tavorin/platform/ByteReader.h>
#include <tavorin/platform/Unicode.h>

using namespace tavorin;
using namespace tavorin::platform;

TEST(ByteReader, ReadsLittleEndianAndStaysFailedPastTheEnd)
{
    const std::uint8_t data[] = {0x34, 0x12, 0xFE, 0xFF, 0xFF, 0xFF, 0x01};
    ByteReader reader(data);
    // 34 12 gives 0x1234 and FE FF FF FF gives -2, which leaves one byte.
    EXPECT_EQ(reader.read<std::uint16_t>(), 0x1234);
    EXPECT_EQ(reader.read<std::int32_t>(), -2);
    EXPECT_TRUE(reader.ok());

    EXPECT_TRUE(reader.readBytes(UINT64_MAX).empty());
    // A failure outlasts the seek: the read gives 0 and not the 0x34 that stands there.
    reader.seek(0);
    EXPECT_EQ(reader.read<std::uint8_t>(), 0);
    EXPECT_FALSE(reader.ok());
}

TEST(Unicode, AgreesWithQtOnEveryLengthOfSequence)
{
    const QString text = QStringLiteral("a\u007f\u0080\u07ff\u0800\u4e2d\U00010000\U0001F600\U0010FFFD");
    EXPECT_EQ(toUtf8(text.toStdWString()), text.toStdString());
    EXPECT_EQ(toUtf8(text.toStdU16String()), text.toStdString());
    EXPECT_EQ(toWide(text.toStdString()), text.toStdWString());
    EXPECT_EQ(fromUtf16Le(toUtf16Le(toUtf16(text.toStdString()))), text.toStdU16String());
}

TEST(Unicode, ReplacesWhatIsNotValid)
{
    // A stray continuation, an overlong "/", a surrogate, a cut sequence.
    for (const char *text : {"\x80", "\xC0\xAF", "\xED\xA0\x80", "\xE4\xB8"})
        EXPECT_EQ(toWide(text), L"\uFFFD");
    // Only the lone high surrogate is replaced; the x after it is kept.
    EXPECT_EQ(toWide(std::u16string{0xD83D, u'x'}), L"\uFFFDx");
}

TEST(Unicode, TakesOneCodePointOrNoneAndTheBytesBeforeTheFault)
{
    const struct
    {
        std::string_view text;
        std::optional<char32_t> code;
        std::string_view rest;
    } cases[] = {
        {"\xE4\xB8\xAD!", U'\u4E2D', "!"}, {"\xF0\x9F\x98\x80", U'\U0001F600', ""},
        {"\xE4\xB8x", std::nullopt, "x"},  {"\x80x", std::nullopt, "x"},
        {"\xC0\xAF", std::nullopt, ""},    {"\xF4\x90\x80\x80", std::nullopt, ""},
    };
    for (const auto &[text, code, rest] : cases) {
        std::string_view left = text;
        // The call shortens left even when it fails: E4 B8 x loses the two bytes of the cut
        // sequence and keeps x.
        EXPECT_EQ(takeUtf8CodePoint(left), code) << text;
        EXPECT_EQ(left, rest) << text;
    }
}
