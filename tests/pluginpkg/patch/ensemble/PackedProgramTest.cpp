#include "TestData.h"

#include <tavorin/pluginpkg/patch/ensemble/Assembler_p.h>

using namespace ensemble;
using namespace tavorin::test;
using testing::ElementsAre;

namespace {

// Worked out by hand for the program that packSample() packs.
const std::vector<std::string> kSampleStreams = {
    "80 80 80 02  01 80 20", // Image base, origins.
    "08 01 00 02 03 04 04 05 02", // Operations.
    "04 4D 5A E8 CC", // Copy bytes.
    "02 01 00", // Absolute indexes.
    "01 00", // Relative indexes.
    "02 80 40 10", // Absolute addresses.
    "01 80 20", // Relative addresses.
    "01 02", // Copy counts.
};
const std::string kSampleImage = "4D 5A E8 FB FF FF FF 10 20 40 00 00 20 40 00 00 10 00 00 0C 00 00 00 05 30 09 30 CC";

PackedProgram packSample()
{
    const ByteVector bytes = fromHex("5A 4D E8 CC");
    const auto byte = [&bytes](std::size_t index) { return Bytes(bytes).subspan(index, 1); };
    ImageProgram program(ExecutableKind::Win32X86);
    program.setImageBase(0x400000);
    program.EmitBytes(byte(1));
    program.EmitBytes(byte(0));
    program.EmitOrigin(0x1000);
    program.EmitBytes(byte(2));
    program.EmitRel32(0x1000);
    program.EmitBytes({});
    program.EmitAbs32(0x2010);
    program.EmitAbs32(0x2000);
    program.EmitPeRelocTable();
    program.EmitBytes(byte(3));
    program.AssignLabelIndexes();
    return PackProgram(program).value();
}

std::optional<PackedProgram> read(const std::vector<std::string> &streams)
{
    const ByteVector serialized = streamSetOf(streams);
    ReadStreamSet set = ReadStreamSet::Parse(serialized).value();
    return ReadPackedProgram(set);
}

std::string assembled(const PackedProgram &program)
{
    WriteStream target;
    return Assemble(program, target) ? toHex(target.bytes()) : "failed";
}

} // namespace

TEST(PackedProgram, SerialisesAndAssemblesAsWorkedOutByHand)
{
    WriteStreamSet streams;
    ASSERT_TRUE(packSample().Serialize(streams));
    for (std::size_t i = 0; i < kSampleStreams.size(); ++i)
        EXPECT_EQ(toHex(streams.Stream(i).bytes()), toHex(fromHex(kSampleStreams[i]))) << "stream " << i;
    EXPECT_EQ(assembled(read(kSampleStreams).value()), kSampleImage);
}

TEST(PackedProgram, EnvironmentSelectsTheSerialisedFields)
{
    const std::pair<const char *, const char *> cases[] = {
        {"", "01234567"}, {"0", ""},         {"none", ""},      {" 0x1001", "05"},
        {"0420", "13"},   {"1570x", "2467"}, {"-2", "0123467"}, {"4294967296", "01234567"},
    };
    for (const auto &[value, expected] : cases) {
        qputenv("A_FIELDS", value);
        WriteStreamSet streams;
        ASSERT_TRUE(packSample().Serialize(streams));
        std::string written;
        for (std::size_t i = 0; i < kMaxStreams; ++i)
            written += streams.Stream(i).size() ? std::to_string(i) : "";
        EXPECT_EQ(written, expected) << value;
    }
}

TEST(PackedProgram, ReadingRefusesShortAndOverlongStreams)
{
    const std::pair<std::size_t, const char *> cases[] = {
        {1, "FF FF FF FF 0F 00"}, {2, "05 4D 5A E8 CC"}, {3, "02 01 80"}, {7, "01 02 00"}, {8, "00"},
    };
    for (const auto &[index, hex] : cases) {
        auto streams = kSampleStreams;
        streams.emplace_back();
        streams[index] = hex;
        EXPECT_FALSE(read(streams)) << hex;
    }
}

TEST(PackedProgram, TrimmingKeepsOnlyArmLabelsWithSixReferences)
{
    const ByteVector instruction = fromHex("FE D0");
    ImageProgram program(ExecutableKind::Elf32Arm);
    for (const auto &[target, references] : {std::pair{0x10, 1}, {0x20, 6}, {0x30, 5}, {0x40, 6}, {0x50, 1}}) {
        for (int i = 0; i < references; ++i)
            program.EmitRel32Arm(0x10D0, Rva(target), instruction);
    }
    program.AssignLabelIndexes();
    ASSERT_TRUE(program.TrimArmLabels());

    const PackedProgram packed = PackProgram(program).value();
    EXPECT_THAT(packed.relativeRvas, ElementsAre(0, 0x20, 0x20, 0x40));
    EXPECT_THAT(packed.relativeIndexes, ElementsAre(1, 1, 1, 1, 1, 1, 3, 3, 3, 3, 3, 3));
    EXPECT_THAT(packed.copyCounts, ElementsAre(2, 10, 2));

    for (const ExecutableKind kind : {ExecutableKind::Win32X86, ExecutableKind::Elf32X86, ExecutableKind::Win32X64}) {
        ImageProgram notArm(kind);
        notArm.EmitRel32(0x10);
        notArm.AssignLabelIndexes();
        ASSERT_TRUE(notArm.TrimArmLabels());
        EXPECT_THAT(PackProgram(notArm).value().relativeRvas, ElementsAre(0x10));
    }
}

TEST(Assembler, SortsAndPadsRelocationTables)
{
    const auto tableOf = [](PackedOp table) {
        return assembled({.absoluteRvas = {0},
                          .operations = {table, OpOrigin, OpAbs32, OpOrigin, OpAbs32, OpOrigin, OpAbs32},
                          .origins = {0x1004, 0x2000, 0x1000},
                          .absoluteIndexes = {0, 0, 0}});
    };
    const std::string addresses = " 00 00 00 00 00 00 00 00 00 00 00 00";
    EXPECT_EQ(tableOf(OpPe32PlusRelocTable),
              "00 10 00 00 0C 00 00 00 00 A0 04 A0 00 20 00 00 0C 00 00 00 00 A0 00 00" + addresses);
    EXPECT_EQ(tableOf(OpElfArmRelocTable),
              "00 10 00 00 17 00 00 00 04 10 00 00 17 00 00 00 00 20 00 00 17 00 00 00" + addresses);
}

TEST(Assembler, RefusesInconsistentPrograms)
{
    const PackedProgram programs[] = {
        {.operations = {OpOrigin}},
        {.operations = {OpCopyOne}},
        {.operations = {OpCopy}, .copyCounts = {2}, .copyBytes = {0x90}},
        {.operations = {OpRel32}, .relativeIndexes = {0}},
        {.absoluteRvas = {0}, .operations = {OpAbs32}, .absoluteIndexes = {1}},
        {.relativeRvas = {0}, .operations = {0x6000}, .relativeIndexes = {0}},
        {.operations = {OpPe32RelocTable, OpPe32PlusRelocTable}},
        {.operations = {OpElfRelocTable, OpElfArmRelocTable}},
        {.copyCounts = {0}},
        {.copyBytes = {0x90}},
        {.relativeIndexes = {0}},
        {.absoluteIndexes = {0}},
    };
    for (const PackedProgram &program : programs)
        EXPECT_EQ(assembled(program), "failed") << "program " << &program - programs;
    EXPECT_EQ(assembled({.origins = {0}}), "");
}
