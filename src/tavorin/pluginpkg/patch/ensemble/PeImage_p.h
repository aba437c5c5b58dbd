#pragma once

#include <tavorin/pluginpkg/patch/ensemble/ImageProgram_p.h>

#include <optional>
#include <string_view>
#include <vector>

namespace ensemble {

struct PeSection
{
    bool isText = false;
    std::uint32_t virtualSize = 0;
    Rva address = 0;
    std::uint32_t rawSize = 0;
    std::uint32_t rawOffset = 0;

    [[nodiscard]] std::uint64_t rawEnd() const { return std::uint64_t(rawOffset) + rawSize; }
};

struct PeDirectory
{
    Rva address = 0;
    std::uint32_t size = 0;
};

/// What the headers of a PE32 or PE32+ file say. The raw data of every section lies within the file.
struct PeImage
{
    /// Returns why `file` is refused, or nothing.
    [[nodiscard]] std::string_view parse(Bytes file);

    [[nodiscard]] std::optional<std::uint64_t> fileOffsetOf(Rva rva) const;
    /// 0 for an offset in no section.
    [[nodiscard]] Rva rvaOf(std::uint32_t fileOffset) const;
    /// The sections that have raw data, without those that start within an earlier one.
    [[nodiscard]] std::vector<PeSection> sectionsInFileOrder() const;

    bool isPe32Plus = false;
    std::uint64_t imageBase = 0;
    std::uint32_t imageSize = 0;
    PeDirectory relocations;
    std::vector<PeSection> sections;
};

} // namespace ensemble
