#include "TestData.h"
#include "TinyExecutables.h"

#include <tavorin/pluginpkg/patch/ensemble/Assembler_p.h>
#include <tavorin/pluginpkg/patch/ensemble/Detection_p.h>
#include <tavorin/pluginpkg/patch/ensemble/DisassemblerElf32X86_p.h>
#include <tavorin/pluginpkg/patch/ensemble/DisassemblerWin32_p.h>
#include <tavorin/pluginpkg/patch/ensemble/PatcherX86_32_p.h>

#include <sstream>

using namespace ensemble;
using namespace tavorin::test;

namespace {

struct Case
{
    const char *name;
    ByteVector file;
    const char *expected;
};

/// Plain bytes appear as their number, an origin as "@" and its address.
std::string listingOf(Bytes file)
{
    std::unique_ptr<ImageProgram> program;
    if (const PatchStatus status = DisassembleElement(file, program); status != StatusOk)
        return status == StatusNotRecognized ? "not recognized" : "failed";

    const PackedProgram packed = PackProgram(*program).value();
    auto origin = packed.origins.begin();
    auto count = packed.copyCounts.begin();
    auto relative = packed.relativeIndexes.begin();
    auto absolute = packed.absoluteIndexes.begin();
    std::ostringstream text;
    for (const std::uint32_t operation : packed.operations) {
        text << std::hex << ' ';
        if (operation == OpOrigin)
            text << '@' << *origin++;
        else if (operation == OpCopy || operation == OpCopyOne)
            text << std::dec << (operation == OpCopy ? *count++ : 1);
        else if (operation == OpAbs32)
            text << "abs:" << packed.absoluteRvas[*absolute++];
        else if (operation == OpRel32 || operation > OpPe32PlusRelocTable)
            text << "rel:" << packed.relativeRvas[*relative++];
        else
            text << "table";
    }
    return text.str().substr(1);
}

void expectListings(std::initializer_list<Case> cases)
{
    for (const auto &[name, file, expected] : cases)
        EXPECT_EQ(listingOf(file), expected) << name;
}

template<typename Format>
std::string refusalOf(Bytes file)
{
    Format disassembler(file);
    ImageProgram program(disassembler.Kind());
    static_cast<void>(disassembler.ParseHeader());
    return disassembler.Disassemble(program) ? "accepted" : std::string(disassembler.failureReason());
}

const std::string kThreeAddresses = "20 10 00 00  24 10 00 00  28 10 00 00";

/// The element through every step that a patch takes it, without a correction.
PackedProgram expectRebuilt(Bytes element, Bytes executable)
{
    WriteStreamSet transformed;
    WriteStream serialized;
    EXPECT_EQ(PatcherX86_32(element).Transform({}, transformed), StatusOk);
    EXPECT_TRUE(transformed.Serialize(serialized));

    ReadStreamSet streams = ReadStreamSet::Parse(serialized.bytes()).value();
    const PackedProgram packed = ReadPackedProgram(streams).value();
    WriteStream rebuilt;
    EXPECT_TRUE(Assemble(packed, rebuilt));
    EXPECT_TRUE(std::ranges::equal(rebuilt.bytes(), executable));
    return packed;
}

} // namespace

TEST(Disassembler, LinkedExecutablesAreRebuiltByteForByte)
{
    for (const Fixture &fixture : fixtures()) {
        SCOPED_TRACE(fixture.name);
        const ByteVector executable = fixture.load(1);
        const PackedProgram packed = expectRebuilt(executable + fromHex("51 67 4E"), executable);
        EXPECT_EQ(std::ssize(packed.absoluteIndexes), fixture.relocationCount(1));
        EXPECT_GE(packed.relativeIndexes.size(), 256U)
            << "128 functions have four calls each; the ARM scan misses some";
    }
}

TEST(Disassembler, BranchesOfEveryEncodingAreRebuilt)
{
    // x86: a call and a conditional jump. ARM: six branches to one target, in every encoding. PE32+ has one address
    // of eight bytes.
    const std::pair<std::size_t, std::size_t> addressAndBranchCounts[] = {{2, 2}, {1, 2}, {2, 2}, {2, 6}};
    const std::vector<ByteVector> samples = tinySamples();
    for (std::size_t i = 0; i < samples.size(); ++i) {
        SCOPED_TRACE(i);
        const PackedProgram packed = expectRebuilt(samples[i], samples[i]);
        EXPECT_EQ(packed.absoluteIndexes.size(), addressAndBranchCounts[i].first);
        EXPECT_EQ(packed.relativeIndexes.size(), addressAndBranchCounts[i].second);
    }
}

TEST(Disassembler, PeRefusals)
{
    using namespace tinyPe;
    const ByteVector pe = make("90 90 90 90", "00 10 00 00 0C 00 00 00 00 30 00 00");
    const std::size_t table = pe.size() - 12;
    const std::pair<ByteVector, const char *> cases[] = {
        {pe, "accepted"},
        {ByteVector(63), "Too small"},
        {overwritten(pe, 1, "00"), "Not MZ"},
        {overwritten(pe, 60, "F8 FF FF FF"), "Bad offset to PE header"},
        {overwritten(pe, 60, "84"), "Misaligned PE header"},
        {overwritten(pe, kHeader + 3, "01"), "no PE signature"},
        {overwritten(pe, kHeader + 20, "00 10"), "optional header past end of file"},
        {overwritten(pe, kHeader + 20, "01"), "optional header no magic"},
        {overwritten(pe, kOptionalHeader, "0B 03"), "unrecognized magic"},
        {overwritten(pe, kHeader + 20, "5F"), "optional header too short"},
        {overwritten(pe, kHeader + 20, "D0"), "malformed data directory"},
        {overwritten(pe, kRelocationDirectory + 4, "01 30"), "malformed data directory"},
        {overwritten(pe, kHeader + 6, "04"), "section table past end of file"},
        {overwritten(pe, kSections + 20, "FE FF FF FF"), "section past end of file"},
        {overwritten(pe, kSections + 5, "32"), "Resource-only executables are not yet supported"},
        {overwritten(pe, kRelocationDirectory + 4, "0D"), ".relocs outside image"},
        {overwritten(pe, table + 4, "0A"), "unreasonable relocs block"},
        {overwritten(pe, table + 4, "FC FF FF FF"), ".relocs block outside image"},
        {overwritten(pe, table + 9, "A0"), "unknown type of reloc"},
        {fixtures()[1].load(1), "64 bit executables are not supported by this disassembler"},
    };
    for (const auto &[file, expected] : cases)
        EXPECT_EQ(refusalOf<DisassemblerWin32X86>(file), expected);
    EXPECT_EQ(refusalOf<DisassemblerWin32X64>(pe), "32 bit executables are not supported by this disassembler");
}

TEST(Disassembler, PeAddresses)
{
    using namespace tinyPe;
    const std::string atFirstByte = "00 10 00 00 0C 00 00 00 00 30 00 00";
    const ByteVector relocated = make("10 20 40 00", atFirstByte);
    expectListings({
        {"branches", make("E8 00 00 00 00  E9 F6 FF FF FF  0F 84 EF 00 00 00"),
         "512 @1000 1 rel:1005 1 rel:1000 2 rel:10ff"},
        {"targets outside the section", make("E8 FA FF FF FF  E8 F6 00 00 00"), "512 @1000 10"},
        {"parity jumps, cut operand", make("0F 8A 00 00 00 00  0F 8B 00 00 00 00  E8 00 00 00"), "512 @1000 16"},
        {"relocation", relocated, "512 @1000 abs:2010 @2000 table"},
        {"no directories", overwritten(relocated, kOptionalHeader + 92, "00"), "512 @1000 4 @2000 12"},
        {"scan goes on behind an address", make("E8 00 40 0F  84 00 00 00 E8 00 00 00 00", atFirstByte),
         "512 @1000 abs:f0000e8 5 rel:100d @2000 table"},
        {"operand that overlaps an address", make("E8 00 00 00 00 20 40 00", "00 10 00 00 0C 00 00 00 04 30 00 00"),
         "512 @1000 4 abs:2000 @2000 table"},
        // Below address 3 the start of the overlap wraps around, and the cursor runs past every absolute address.
        {"operand at address 1",
         overwritten(make("E8 00 00 00 00  E8 00 00 00 00 40 00", "00 00 00 00 0C 00 00 00 08 30 00 00"),
                     kSections + 12, "00 00 00 00"),
         "512 @0 1 rel:5 1 rel:a 2 @2000 table"},
        {"address in the last three bytes",
         overwritten(make("90", "00 20 00 00 0C 00 00 00 0C 30 00 00  00 00 00"), kRelocationDirectory + 4, "0C"),
         "failed"},
    });
}

TEST(Disassembler, ElfRefusals)
{
    using namespace tinyElf;
    const ByteVector elf = make(EM_386, "");
    const std::pair<ByteVector, const char *> cases[] = {
        {elf, "accepted"},
        {ByteVector(51), "Too small"},
        {ByteVector(63), "No Magic Number"},
        {overwritten(elf, 3, "00"), "No Magic Number"},
        {overwritten(elf, offsetof(Elf32_Ehdr, e_type), "01"), "Not an executable file or shared library"},
        {make(EM_ARM, ""), "Not a supported architecture"},
        {overwritten(elf, offsetof(Elf32_Ehdr, e_version), "02"), "Unknown file version"},
        {overwritten(elf, offsetof(Elf32_Ehdr, e_shentsize), "40"), "Unexpected section header size"},
        {overwritten(elf, offsetof(Elf32_Ehdr, e_shoff), "A4"), "Out of bounds section header table offset"},
        {ByteVector(elf.begin(), elf.end() - 1), "Out of bounds section header table"},
        {overwritten(elf, offsetof(Elf32_Ehdr, e_phoff), "A4"), "Out of bounds program header table offset"},
        {overwritten(elf, offsetof(Elf32_Ehdr, e_phnum), "04"), "Out of bounds program header table"},
        {overwritten(elf, kCodeSection + offsetof(Elf32_Shdr, sh_size), "FF FF FF FF"), "Out of bounds section"},
        {overwritten(elf, kSections + offsetof(Elf32_Shdr, sh_entsize), "07"), "Unexpected relocation size"},
    };
    for (const auto &[file, expected] : cases)
        EXPECT_EQ(refusalOf<DisassemblerElf32X86>(file), expected);
}

TEST(Disassembler, ElfSectionsCannotRepeatTheFileOverAndOver)
{
    using namespace tinyElf;
    const ByteVector elf = make(EM_386, std::string(2000, '0'));
    const auto withCodeSections = [&elf](int count) {
        // A new section table behind the 1164 bytes of the file.
        ByteVector file = overwritten(elf, offsetof(Elf32_Ehdr, e_shoff), "8C 04");
        file[offsetof(Elf32_Ehdr, e_shnum)] = std::uint8_t(count);
        for (int i = 0; i < count; ++i)
            file = file + toVector(Bytes(elf).subspan(kCodeSection, sizeof(Elf32_Shdr)));
        return file;
    };
    EXPECT_EQ(refusalOf<DisassemblerElf32X86>(withCodeSections(3)), "accepted");
    EXPECT_EQ(refusalOf<DisassemblerElf32X86>(withCodeSections(30)), "Overlapping sections");
}

TEST(Disassembler, ElfX86Addresses)
{
    using namespace tinyElf;
    constexpr Elf32_Word kRelative = R_386_RELATIVE;
    expectListings({
        {"only loaded targets", make(EM_386, "E8 FB FF FF FF  E9 F6 00 00 00  0F 85 00 00 00 00"),
         "164 table @1000 1 rel:1000 7 rel:1010"},
        {"table, then a relocation with a symbol",
         make(EM_386, kThreeAddresses, {{0x1000, kRelative}, {0x1004, kRelative}, {0x1008, 0x100 | kRelative}}),
         "164 table 8 @1000 abs:1020 abs:1024 4"},
        {"table not in front", make(EM_386, kThreeAddresses, {{0x1008, R_386_32}, {0x1000, kRelative}}),
         "180 @1000 abs:1020 8"},
        {"operand that overlaps an address", make(EM_386, "E8 00 00 00 00 10 00 00", {{0x1004, kRelative}}),
         "164 table @1000 4 abs:1000"},
        {"overlapping addresses", make(EM_386, kThreeAddresses, {{0x1000, kRelative}, {0x1003, kRelative}}), "failed"},
        {"address in the last three bytes", make(EM_386, kThreeAddresses, {{0x1009, kRelative}}), "failed"},
    });
}

TEST(Disassembler, ElfArmAddresses)
{
    using namespace tinyElf;
    constexpr Elf32_Word kRelative = R_ARM_RELATIVE;
    const Elf32_Rel other{0x1008, R_ARM_ABS32};
    expectListings({
        {"ARM branch on a word", make(EM_ARM, "00 00 00 00  01 00 00 EA  00 00"), "164 @1000 4 rel:1010 2"},
        {"ARM branch between words", make(EM_ARM, "00 00  01 00 00 EA  00 00"), "164 @1000 8"},
        {"ARM branch after a Thumb one", make(EM_ARM, "FE D0  01 00 00 EA  00 00"), "164 @1000 rel:1000 rel:100e 2"},
        {"Thumb branch in the last three bytes", make(EM_ARM, "00 00  FE D0  00"), "164 @1000 5"},
        {"table among other entries",
         make(EM_ARM, kThreeAddresses, {other, {0x1000, kRelative}, {0x1004, kRelative}, other}),
         "172 table 8 @1000 abs:1020 abs:1024 4"},
        {"interrupted table loses two entries",
         make(EM_ARM, kThreeAddresses, {{0x1000, kRelative}, other, {0x1004, kRelative}}),
         "172 @1000 abs:1020 abs:1024 4"},
        {"unsorted table loses its last entry",
         make(EM_ARM, kThreeAddresses, {{0x1004, kRelative}, {0x1000, kRelative}}), "172 @1000 abs:1020 abs:1024 4"},
    });
}
