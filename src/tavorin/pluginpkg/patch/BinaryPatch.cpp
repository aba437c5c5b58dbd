#include "BinaryPatch_p.h"

#include <tavorin/platform/AtomicFile.h>
#include <tavorin/platform/ByteReader.h>
#include <tavorin/platform/MappedFile.h>
#include <tavorin/pluginpkg/patch/Bzip2Reader_p.h>

#include <algorithm>
#include <array>
#include <vector>

using namespace tavorin;

namespace {

constexpr std::string_view kMagic = "BSDIFF40";
constexpr std::size_t kNumberSize = 8;
constexpr std::size_t kNumbersInAStep = 3;
constexpr std::size_t kBufferSize = 256 << 10;
/// Steps in a row that produce no byte. A writer makes one when the files begin alike, and a move reaches less than
/// 2 GiB, so a few such steps cross any distance that an old file which can be patched has use for. Without the
/// limit, the millions of empty steps that a small patch can hold would each cost a step's work.
constexpr int kMostIdleSteps = 4;

/// Sign and magnitude in eight bytes. Only the low 32 bits of the magnitude count, and the result has 32 bits.
std::int32_t readNumber(ByteReader &reader)
{
    const auto number = reader.read<std::int64_t>();
    const auto magnitude = static_cast<std::uint32_t>(number);
    return static_cast<std::int32_t>(number < 0 ? -magnitude : magnitude);
}

struct Patch
{
    Bytes control;
    Bytes difference;
    Bytes extra;
    std::int64_t newSize = 0;
};

std::optional<Patch> parsePatch(Bytes bytes)
{
    ByteReader reader(bytes);
    const std::string_view magic = asChars(reader.readBytes(kMagic.size()));
    const std::int32_t controlSize = readNumber(reader);
    const std::int32_t differenceSize = readNumber(reader);
    const std::int32_t newSize = readNumber(reader);
    if (magic != kMagic || controlSize < 0 || differenceSize < 0 || newSize < 0)
        return std::nullopt;

    const Patch patch = {reader.readBytes(controlSize), reader.readBytes(differenceSize), reader.rest(), newSize};
    return reader.ok() ? std::optional(patch) : std::nullopt;
}

/// Carries out the steps of a patch, and writes the new file through a buffer.
class Rebuilder
{
public:
    Rebuilder(const Patch &patch, Bytes oldFile, platform::File &output)
        : m_control(patch.control)
        , m_difference(patch.difference)
        , m_extra(patch.extra)
        , m_newSize(patch.newSize)
        , m_old(oldFile)
        , m_output(output)
    {
    }

    [[nodiscard]] bool isFinished() const { return m_newPosition == m_newSize; }
    [[nodiscard]] unsigned percent() const { return m_newPosition * kPatchFinished / m_newSize; }
    [[nodiscard]] bool hasWriteError() const { return m_hasWriteError; }

    [[nodiscard]] bool step()
    {
        std::array<std::uint8_t, kNumbersInAStep * kNumberSize> numbers;
        if (!m_control.read(numbers))
            return false;
        ByteReader reader(numbers);
        const std::int32_t addCount = readNumber(reader);
        const std::int32_t extraCount = readNumber(reader);
        const std::int32_t seek = readNumber(reader);
        m_idleSteps = addCount == 0 && extraCount == 0 ? m_idleSteps + 1 : 0;
        if (m_idleSteps > kMostIdleSteps)
            return false;

        return produce(addCount, [this](MutableBytes run) { return readWithOldBytes(run); })
            && produce(extraCount, [this](MutableBytes run) { return m_extra.read(run); }) && moveInOldFile(seek);
    }

private:
    template<typename Fill>
    bool produce(std::int64_t count, Fill fill)
    {
        if (count < 0 || count > m_newSize - m_newPosition)
            return false;
        while (count > 0) {
            const std::int64_t length = std::min<std::int64_t>(count, kBufferSize - m_buffered);
            if (!fill(MutableBytes(m_buffer).subspan(m_buffered, length)))
                return false;
            count -= length;
            m_buffered += length;
            m_newPosition += length;
            if ((m_buffered == kBufferSize || isFinished()) && !flush())
                return false;
        }
        return true;
    }

    bool readWithOldBytes(MutableBytes run)
    {
        if (!m_difference.read(run))
            return false;
        // What lies before or behind the old file counts as zero.
        const std::int64_t first = std::max<std::int64_t>(m_oldPosition, 0);
        const std::int64_t last = std::min(m_oldPosition + std::ssize(run), std::ssize(m_old));
        if (first < last) {
            const Bytes old = m_old.subspan(first, last - first);
            const auto target = run.begin() + (first - m_oldPosition);
            std::transform(old.begin(), old.end(), target, target, std::plus<std::uint8_t>());
        }
        m_oldPosition += std::ssize(run);
        return true;
    }

    bool moveInOldFile(std::int32_t distance)
    {
        // Billions of empty steps compress to very little, and would overflow the position in the end.
        constexpr std::int64_t kFarthest = INT64_MAX / 2;
        m_oldPosition += distance;
        return std::abs(m_oldPosition) < kFarthest;
    }

    bool flush()
    {
        m_hasWriteError = !m_output.write(Bytes(m_buffer).first(std::exchange(m_buffered, 0)));
        return !m_hasWriteError;
    }

    Bzip2Reader m_control;
    Bzip2Reader m_difference;
    Bzip2Reader m_extra;
    const std::int64_t m_newSize;
    const Bytes m_old;
    platform::File &m_output;

    std::int64_t m_oldPosition = 0;
    std::int64_t m_newPosition = 0;
    std::vector<std::uint8_t> m_buffer = std::vector<std::uint8_t>(kBufferSize);
    std::size_t m_buffered = 0;
    int m_idleSteps = 0;
    bool m_hasWriteError = false;
};

/// `createOutput` makes the new file's AtomicFile, once the patch and the old file have been read.
template<typename CreateOutput>
BinaryPatchResult rebuild(const std::filesystem::path &patchFile, const std::filesystem::path &oldFile,
                          const std::filesystem::path &newFile, const PatchProgress &progress,
                          const CreateOutput &createOutput)
{
    progress(newFile, 0);

    const auto patchBytes = platform::MappedFile::open(patchFile);
    if (!patchBytes)
        return BinaryPatchResult::PatchNotOpened;
    const std::optional<Patch> patch = parsePatch(patchBytes->bytes());
    if (!patch)
        return BinaryPatchResult::PatchCorrupt;
    const auto oldBytes = platform::MappedFile::open(oldFile);
    if (!oldBytes)
        return BinaryPatchResult::OldFileNotRead;
    std::optional<platform::AtomicFile> output = createOutput();
    if (!output)
        return BinaryPatchResult::NewFileNotWritten;

    for (Rebuilder rebuilder(*patch, oldBytes->bytes(), output->file()); !rebuilder.isFinished();) {
        progress(newFile, rebuilder.percent());
        if (!rebuilder.step())
            return rebuilder.hasWriteError() ? BinaryPatchResult::NewFileNotWritten : BinaryPatchResult::PatchCorrupt;
    }
    if (!output->commitWithoutSync())
        return BinaryPatchResult::NewFileNotWritten;

    progress(newFile, kPatchFinished);
    return BinaryPatchResult::Applied;
}

} // namespace

BinaryPatchResult applyBinaryPatch(const std::filesystem::path &patchFile, const std::filesystem::path &oldFile,
                                   const std::filesystem::path &newFile, const PatchProgress &progress)
{
    return rebuild(patchFile, oldFile, newFile, progress, [&] { return platform::AtomicFile::create(newFile); });
}

BinaryPatchResult applyBinaryPatch(const std::filesystem::path &patchFile, const std::filesystem::path &oldFile,
                                   const platform::Folder &newFolder, const std::filesystem::path &newName,
                                   const PatchProgress &progress)
{
    return rebuild(patchFile, oldFile, newName, progress,
                   [&] { return platform::AtomicFile::create(newFolder, newName); });
}
