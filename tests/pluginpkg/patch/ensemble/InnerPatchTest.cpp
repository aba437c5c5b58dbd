#include "TestData.h"

#include <tavorin/pluginpkg/patch/ensemble/InnerPatch_p.h>

using namespace ensemble;
using namespace tavorin::test;
using tavorin::asBytes;

namespace {

const std::string kTag = "47 42 53 44 49 46 34 32";
const ByteVector kSource = fromHex("41 42 43 44");
// The CRC-32 of "ABCD" is 0xDB1720A5. The target's length is claimed to be 4 GiB.
const ByteVector kHeader = fromHex(kTag + "04  DA BE A3 A7 02  FF FF FF FF 0F");

} // namespace

TEST(InnerPatch, JudgesItsHeader)
{
    const struct
    {
        ByteVector source, patch;
        InnerPatchStatus inner;
        PatchStatus outer;
    } cases[] = {
        {kSource, kHeader, InnerOk, StatusOk},
        {kSource, fromHex("00 00 00 00 00 00 00 00 04 00"), InnerReadError, StatusGeneralError},
        {kSource, fromHex("00 00 00 00 00 00 00 00 04 00 00"), InnerUnexpectedError, StatusGeneralError},
        {fromHex("41 42 43 44 45"), kHeader, InnerUnexpectedError, StatusGeneralError},
        {fromHex("41 42 43 45"), kHeader, InnerCrcError, StatusInnerCrcError},
    };
    for (const auto &[source, patch, inner, outer] : cases) {
        WriteStream target;
        EXPECT_EQ(ApplyInnerPatch(ReadStream(source), ReadStream(patch), target), inner) << toHex(patch);
        EXPECT_EQ(RunInnerPatch(ReadStream(source), ReadStream(patch), target), outer) << toHex(patch);
    }
}

TEST(InnerPatch, RunsStepsUntilOneCannotBeDone)
{
    const struct
    {
        const char *name;
        std::vector<std::string> streams; // Copy counts, extra counts, seeks, zero runs, differences, extra bytes.
        const char *target;
    } cases[] = {
        {"one step", {"04", "02", "07", "01 02", "01", "78 79"}, "41 43 43 44 78 79"},
        {"zero run across steps", {"02 03", "00 00", "01 00", "03 01", "FF", ""}, "41 42 42 42 44"},
        {"no steps", {"", "", "", "00", "", ""}, ""},
        {"five streams", {"04", "00", "00", "04", ""}, ""},
        {"seek to the end", {"01 00", "00 01", "06 00", "09", "", "78"}, "41 78"},
        {"seek past the end", {"01 00", "00 01", "08 00", "09", "", "78"}, "41"},
        {"seek before the start", {"01 00", "00 01", "03 00", "09", "", "78"}, "41"},
        {"copy past the end", {"01 04", "00 00", "00 00", "09", "", ""}, "41"},
        {"too few extra bytes", {"01", "02", "00", "09", "", "78"}, "41"},
        {"no difference byte", {"04", "00", "00", "02 01", "", ""}, "41 42"},
    };
    for (const auto &[name, streams, expected] : cases) {
        const ByteVector patch = kHeader + streamSetOf(streams);
        WriteStream target;
        EXPECT_EQ(ApplyInnerPatch(ReadStream(kSource), ReadStream(patch), target), InnerOk) << name;
        EXPECT_EQ(toHex(target.bytes()), expected) << name;
    }
}

TEST(InnerPatch, ProducedPatchIsSmallAndApplies)
{
    const QByteArray source = randomBytes(6'000'000);
    QByteArray target = "new start" + source.mid(4'000'001) + source.left(3'000'000) + "new end";
    for (int i = 0; i < target.size(); i += 5000)
        target[i] = char(~target[i]);

    const ByteVector patch = makeInnerPatch(asBytes(source), asBytes(target));
    EXPECT_LT(patch.size(), 5000U);
    WriteStream result;
    EXPECT_EQ(ApplyInnerPatch(ReadStream(asBytes(source)), ReadStream(patch), result), InnerOk);
    EXPECT_TRUE(std::ranges::equal(result.bytes(), asBytes(target)));
}
