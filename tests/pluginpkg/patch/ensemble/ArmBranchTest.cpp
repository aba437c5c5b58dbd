#include "TestData.h"

#include <tavorin/pluginpkg/patch/ensemble/ArmBranch_p.h>

using namespace ensemble;
using namespace tavorin::test;

TEST(ArmBranch, SplitsAndJoinsEveryEncoding)
{
    const struct
    {
        const char *code;
        Rva rva;
        std::uint16_t operation;
        std::int32_t displacement;
    } cases[] = {
        {"FE D0", 0, 0x10D0, 0}, // beq .
        {"7F D1", 0, 0x10D1, 258}, // bne, furthest forward
        {"00 E4", 0, 0x201C, -2044}, // b, furthest back
        {"FE FF FF EA", 0, 0x30EA, 0}, // ARM b .
        {"00 00 80 1B", 0, 0x301B, -0x2000000 + 8}, // ARM blne, furthest back
        {"FF F7 FE FF", 2, 0x44F7, 0}, // bl .
        {"00 F0 00 D8", 0, 0x44F7, 0x800004}, // bl, with J1 and J2 different
        {"FF F3 FF 97", 0, 0x44F5, 0x1000002}, // b.w, furthest forward
        {"00 F0 02 E8", 4, 0x44F6, 8}, // blx on a word
        {"00 F0 02 E8", 6, 0x42F6, 6}, // blx between words
        {"7F F4 FE AF", 0, 0x5001, 0}, // bne.w .
    };
    for (const auto &[code, rva, operation, displacement] : cases) {
        const ByteVector bytes = fromHex(code);
        const ByteVector padded = bytes + fromHex("00 00");
        const ArmBranch branch{operation, std::uint32_t(displacement)};
        EXPECT_EQ(decodeArmBranch(padded, rva, true), branch) << code;
        EXPECT_EQ(encodeArmBranch(branch), numberAt<std::uint32_t>(padded, 0)) << code;
        EXPECT_FALSE(decodeArmBranch(bytes, rva, true)) << code << " ends with the code";
    }
}

TEST(ArmBranch, WideConditionalBranchComesBackWithItsJBitsSwapped)
{
    const auto branch = decodeArmBranch(fromHex("00 F0 00 A0 00"), 0, true);
    ASSERT_EQ(branch, (ArmBranch{0x5000, 0x40004}));
    EXPECT_EQ(encodeArmBranch(*branch), 0x8800F000);
}
