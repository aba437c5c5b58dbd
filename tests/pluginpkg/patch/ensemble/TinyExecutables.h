#pragma once

#include <support/patch/EnsemblePatchWriter.h>

#include <elf.h>

#include <string>

// Executables of a few bytes, for the cases that no linker writes on demand. In both, the code lies at address 0x1000.
namespace tavorin::test {

/// `file` with the bytes at `offset` replaced.
[[nodiscard]] ByteVector overwritten(ByteVector file, std::size_t offset, const std::string &hex);

namespace tinyPe {
constexpr std::size_t kHeader = 0x80;
constexpr std::size_t kOptionalHeader = kHeader + 24;
constexpr std::size_t kRelocationDirectory = kOptionalHeader + 96 + 5 * 8;
constexpr std::size_t kSections = kOptionalHeader + 224;

/// A PE32 image with the base 0x400000: 512 bytes of headers, ".text" of 256 bytes in memory, and ".reloc" at 0x2000.
[[nodiscard]] ByteVector make(const std::string &hexCode, const std::string &hexRelocations = {});
} // namespace tinyPe

namespace tinyElf {
constexpr std::size_t kSections = sizeof(Elf32_Ehdr) + sizeof(Elf32_Phdr);
constexpr std::size_t kCodeSection = kSections + sizeof(Elf32_Shdr);

/// 164 bytes of headers, a REL section, and a PROGBITS section that is the start of a segment of 256 bytes.
[[nodiscard]] ByteVector make(Elf32_Half machine, const std::string &hexCode,
                              const std::vector<Elf32_Rel> &relocations = {});
} // namespace tinyElf

/// One of each format, with branches of every encoding and a relocation table.
[[nodiscard]] std::vector<ByteVector> tinySamples();

} // namespace tavorin::test
