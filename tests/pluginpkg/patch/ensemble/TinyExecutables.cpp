#include "TinyExecutables.h"

#include "TestData.h"

#include <tavorin/platform/ByteWriter.h>

namespace tavorin::test {

namespace {

constexpr std::uint32_t kCodeAddress = 0x1000;
constexpr std::uint32_t kCodeSizeInMemory = 0x100;

std::string words(std::initializer_list<std::size_t> values)
{
    ByteWriter writer;
    for (const std::size_t value : values)
        writer.write<std::uint32_t>(std::uint32_t(value));
    return toHex(writer.bytes());
}

/// The directories of PE32+ lie 16 bytes further on, so the header has room for fewer.
ByteVector asPe32Plus(ByteVector file)
{
    using namespace tinyPe;
    const std::string relocationDirectory = toHex(Bytes(file).subspan(kRelocationDirectory, 8));
    file = overwritten(file, kOptionalHeader, "0B 02");
    file = overwritten(file, kOptionalHeader + 108, words({6}));
    return overwritten(file, kRelocationDirectory + 16, relocationDirectory);
}

} // namespace

ByteVector overwritten(ByteVector file, std::size_t offset, const std::string &hex)
{
    for (const std::uint8_t byte : fromHex(hex))
        file.at(offset++) = byte;
    return file;
}

ByteVector tinyPe::make(const std::string &hexCode, const std::string &hexRelocations)
{
    constexpr std::size_t kHeadersSize = 0x200;
    constexpr std::size_t kTableAddress = 0x2000;
    const std::size_t codeSize = fromHex(hexCode).size();
    const std::size_t tableSize = fromHex(hexRelocations).size();
    const std::pair<std::size_t, std::string> fields[] = {
        {0, "4D 5A"},
        {60, words({kHeader})},
        {kHeader, "50 45 00 00  4C 01  02 00"}, // Signature, machine, number of sections.
        {kHeader + 20, words({kSections - kOptionalHeader})},
        {kOptionalHeader, "0B 01"},
        {kOptionalHeader + 28, words({0x400000})}, // Image base.
        {kOptionalHeader + 56, words({0x3000})}, // Image size.
        {kOptionalHeader + 92, words({16})}, // Number of directories.
        {kRelocationDirectory, words({kTableAddress, tableSize})},
        {kSections, "2E 74 65 78 74 00 00 00" + words({kCodeSizeInMemory, kCodeAddress, codeSize, kHeadersSize})},
        {kSections + 40,
         "2E 72 65 6C 6F 63 00 00" + words({tableSize, kTableAddress, tableSize, kHeadersSize + codeSize})},
    };
    ByteVector headers(kHeadersSize);
    for (const auto &[offset, hex] : fields)
        headers = overwritten(headers, offset, hex);
    return headers + fromHex(hexCode + hexRelocations);
}

ByteVector tinyElf::make(Elf32_Half machine, const std::string &hexCode, const std::vector<Elf32_Rel> &relocations)
{
    const std::size_t tableOffset = kCodeSection + sizeof(Elf32_Shdr);
    const std::size_t tableSize = relocations.size() * sizeof(Elf32_Rel);
    const std::size_t codeOffset = tableOffset + tableSize;
    const std::size_t codeSize = fromHex(hexCode).size();
    const auto halves = [](std::size_t first, std::size_t second) { return first | second << 16; };

    std::string file = "7F 45 4C 46 01 01 01 00 00 00 00 00 00 00 00 00"
        + words({halves(ET_DYN, machine), EV_CURRENT, 0, sizeof(Elf32_Ehdr), kSections, 0,
                 halves(sizeof(Elf32_Ehdr), sizeof(Elf32_Phdr)), halves(1, sizeof(Elf32_Shdr)), halves(2, 0)})
        + words({PT_LOAD, codeOffset, kCodeAddress, 0, codeSize, kCodeSizeInMemory, 0, 0})
        + words({0, SHT_REL, 0, 0, tableOffset, tableSize, 0, 0, 0, sizeof(Elf32_Rel)})
        + words({0, SHT_PROGBITS, 0, kCodeAddress, codeOffset, codeSize, 0, 0, 0, 0});
    for (const Elf32_Rel &relocation : relocations)
        file += words({relocation.r_offset, relocation.r_info});
    return fromHex(file + hexCode);
}

std::vector<ByteVector> tinySamples()
{
    const std::string addresses = "20 10 00 00  24 10 00 00";
    const std::string x86 = addresses + "E8 00 00 00 00  0F 84 F0 FF FF FF  C3";
    // Six branches to the start of the code, because a label with fewer references is trimmed.
    const std::string arm = addresses + "FA D0  F9 E7  FB FF FF EA  FF F7 F6 FF  FF F7 F4 EF  7F F4 F2 AF  00 00";
    return {
        tinyPe::make(x86, "00 10 00 00 0C 00 00 00 00 30 04 30"),
        asPe32Plus(tinyPe::make(x86, "00 10 00 00 0C 00 00 00 00 A0 00 00")),
        tinyElf::make(EM_386, x86, {{kCodeAddress, R_386_RELATIVE}, {kCodeAddress + 4, R_386_RELATIVE}}),
        tinyElf::make(EM_ARM, arm, {{kCodeAddress, R_ARM_RELATIVE}, {kCodeAddress + 4, R_ARM_RELATIVE}}),
    };
}

} // namespace tavorin::test
