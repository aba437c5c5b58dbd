/*
 * Unpacks one folder of an archive into a single block of memory. decodeFolder() has the
 * arrangement of coders matched against the few supported layouts, runs the main coder or coders
 * through Source, undoes a branch filter in place or merges the BCJ2 streams, and compares the CRC
 * last. Sizes come from the header, so they are checked against the packed bytes present before
 * memory is allocated for them.
 */
#include "FolderDecoder_p.h"

#include <tavorin/platform/LargePages.h>
#include <tavorin/pluginpkg/7z/BranchFilters_p.h>
#include <tavorin/pluginpkg/7z/KLzma2Decoder_p.h>
#include <tavorin/pluginpkg/7z/KLzmaDecoder_p.h>
#include <tavorin/runtime/crypto/KCrc32_p.h>

#include <algorithm>
#include <array>
#include <new>

namespace tavorin::sevenz {

namespace {

enum Method : std::uint64_t {
    Copy = 0x00,
    Lzma2 = 0x21,
    Lzma = 0x030101,
    X86Filter = 0x03030103,
    ArmFilter = 0x03030501,
    Bcj2 = 0x0303011B,
};

// Filtered is a main coder whose output goes through the x86 or ARM filter.
enum class Layout { Single, Filtered, Bcj2, Unsupported };

constexpr std::size_t kInputPieceSize = 16384;
/// The longest match, 273 bytes, costs 0.3 bits at the very least, so no packed byte stands for this many.
constexpr std::uint64_t kMaxExpansion = 8192;

// The only arrangement of the four BCJ2 coders that packers write.
constexpr std::array<std::uint32_t, 4> kBcj2PackedInStreams = {2, 6, 1, 0};
// In-streams are numbered across all coders: 0 to 2 belong to the three main coders, 3 to 6 to
// BCJ2. So {5, 0} feeds the output of coder 0, the jumps, to BCJ2's third input.
constexpr std::array<K7zBindPair, 3> kBcj2BindPairs = {{{5, 0}, {4, 1}, {3, 2}}};
// Indexes into the folder's coders and outStreamSizes. BCJ2 itself is the fourth coder, at index
// 3.
enum Bcj2Coder { JumpCoder, CallCoder, MainCoder, Bcj2CoderCount = 4 };
// Indexes into packStreams, in the order of kBcj2PackedInStreams.
enum Bcj2PackStream { MainStream, DecisionStream, CallStream, JumpStream };

// Checks the stream counts too, because the decoding code indexes streams on the strength of the
// layout alone.
bool isOneOf(const K7zCoderInfo &coder, std::initializer_list<Method> methods, std::size_t inStreamCount = 1)
{
    return coder.inStreamCount == inStreamCount && coder.outStreamCount == 1
        && std::ranges::find(methods, coder.method) != methods.end();
}

bool isMainCoder(const K7zCoderInfo &coder)
{
    return isOneOf(coder, {Copy, Lzma, Lzma2});
}

// The order of the coders matters: a filter listed before its main coder is Unsupported, even if
// the bind pairs would connect them properly.
Layout layoutOf(const K7zFolder &folder)
{
    const auto &coders = folder.coders;
    if (coders.size() == 1 && isMainCoder(coders[0]))
        return Layout::Single;
    if (coders.size() == 2 && isMainCoder(coders[0]) && isOneOf(coders[1], {X86Filter, ArmFilter})
        && folder.bindPairs.front() == K7zBindPair{1, 0})
        return Layout::Filtered;
    if (coders.size() == Bcj2CoderCount && std::all_of(coders.begin(), coders.end() - 1, isMainCoder)
        && isOneOf(coders.back(), {Bcj2}, kBcj2PackedInStreams.size())
        && std::ranges::equal(folder.packedInStreams, kBcj2PackedInStreams)
        && std::ranges::equal(folder.bindPairs, kBcj2BindPairs))
        return Layout::Bcj2;
    return Layout::Unsupported;
}

/// One main coder with its packed stream.
class Source
{
public:
    // Keeps references to the coder and the archive, so both must outlive the Source.
    Source(const K7zCoderInfo &coder, PackStream packed, K7zInStream &archive)
        : m_coder(coder)
        , m_packed(packed)
        , m_archive(archive)
    {
    }

    /// Refuses, before any memory is taken for it, a size that the bytes really present cannot give.
    K7zResult checkYields(std::uint64_t size) const
    {
        if (size > Buffer::kMaxSize)
            return K7zResult::OutOfMemory;
        // Dividing the size, not multiplying the packed size, rules out overflow. An output of 1
        // MiB needs at least 1048576 / 8192 = 128 packed bytes. The quotient is rounded down, so
        // very small sizes pass and are left to the decoder.
        if (m_coder.method != Copy)
            return size / kMaxExpansion <= presentSize() ? K7zResult::Ok : K7zResult::DataError;
        if (size != m_packed.size)
            return K7zResult::DataError;
        // The sizes agree but the archive ends too early, hence InputEnd and not DataError.
        return size == presentSize() ? K7zResult::Ok : K7zResult::InputEnd;
    }

    // For Copy the target's size alone decides how much is read, so checkYields() must have passed
    // before.
    K7zResult decodeInto(MutableBytes target) const
    {
        if (m_coder.method == Copy)
            return m_archive.read(m_packed.position, target);
        return m_coder.method == Lzma ? feed<KLzmaDecoder>(target) : feed<KLzma2Decoder>(target);
    }

    K7zResult decodeInto(Buffer &buffer, std::uint64_t size) const
    {
        K7zResult result = checkYields(size);
        if (result == K7zResult::Ok)
            result = buffer.allocate(size);
        return result == K7zResult::Ok ? decodeInto(buffer.bytes()) : result;
    }

private:
    // The inner min keeps the subtraction from wrapping when the stream starts past the end. In an
    // archive of 1000 bytes, a stream of 300 at 900 has 100 present, and one at 1200 has none.
    [[nodiscard]] std::uint64_t presentSize() const
    {
        return std::min(m_packed.size, m_archive.size() - std::min(m_packed.position, m_archive.size()));
    }

    // The target serves as both output and dictionary, so nothing is copied out afterwards.
    template<typename Decoder>
    K7zResult feed(MutableBytes target) const
    {
        Decoder decoder(target);
        if (const K7zResult result = decoder.allocateProbs(m_coder.properties); result != K7zResult::Ok)
            return result;

        // A full target is not the end: the stream's own end may lie in the next piece.
        std::array<std::uint8_t, kInputPieceSize> buffer;
        // A stream of 40000 bytes comes in pieces of 16384, 16384 and 7232.
        for (std::uint64_t done = 0, size = presentSize(); done < size; done += buffer.size()) {
            const auto piece = std::span(buffer).first(std::min<std::uint64_t>(buffer.size(), size - done));
            if (const K7zResult result = m_archive.read(m_packed.position + done, piece); result != K7zResult::Ok)
                return result;

            Bytes input = piece;
            const KLzmaOutcome outcome = decoder.decodeToDic(target.size(), input, KLzmaFinishMode::FinishEnd);
            if (outcome.result != K7zResult::Ok)
                return outcome.result;
            // The decoder has stopped asking for input, so this piece must be used up and the
            // target exactly full.
            if (outcome.status != KLzmaStatus::NeedsMoreInput)
                return input.empty() && decoder.position() == target.size() ? K7zResult::Ok : K7zResult::DataError;
        }
        // The input ran out before the decoder reported an end. A stream with no bytes present
        // gets here too, even for an empty target.
        return K7zResult::DataError;
    }

    const K7zCoderInfo &m_coder;
    PackStream m_packed;
    K7zInStream &m_archive;
};

K7zResult decodeBcj2Folder(const K7zFolder &folder, K7zInStream &archive, Buffer &block)
{
    const auto source = [&](Bcj2Coder coder, Bcj2PackStream stream) {
        return Source(folder.coders[coder], folder.packStreams[stream], archive);
    };
    const auto &sizes = folder.outStreamSizes;
    // Comes first, so that the sum of three sizes below cannot wrap.
    if (std::ranges::max(sizes) > Buffer::kMaxSize)
        return K7zResult::OutOfMemory;
    // The main stream is decoded into the tail of the block, so it has to fit in there.
    if (sizes[MainCoder] > folder.unpackSize)
        return K7zResult::BadParameter;
    // Each output byte comes from one of these three streams. For 1000 bytes, 900 of main code
    // with 60 of calls and 40 of jumps just suffice.
    if (sizes[MainCoder] + sizes[CallCoder] + sizes[JumpCoder] < folder.unpackSize)
        return K7zResult::DataError;

    // The decisions go into BCJ2 without a coder of their own, so a made-up Copy coder reads them.
    // It is a named local because Source refers to it.
    const K7zCoderInfo copy{.method = Copy, .properties = {}};
    const PackStream packedDecisions = folder.packStreams[DecisionStream];
    const Source main = source(MainCoder, MainStream);
    Buffer jumps;
    Buffer calls;
    Buffer decisions;
    K7zResult result = source(JumpCoder, JumpStream).decodeInto(jumps, sizes[JumpCoder]);
    if (result == K7zResult::Ok)
        result = source(CallCoder, CallStream).decodeInto(calls, sizes[CallCoder]);
    if (result == K7zResult::Ok)
        result = Source(copy, packedDecisions, archive).decodeInto(decisions, packedDecisions.size);
    // Done by hand, since main decodes straight into part of the block and so bypasses the
    // overload that checks and allocates.
    if (result == K7zResult::Ok)
        result = main.checkYields(sizes[MainCoder]);
    if (result == K7zResult::Ok)
        result = block.allocate(folder.unpackSize);
    if (result != K7zResult::Ok)
        return result;

    // The main stream needs no buffer of its own: the output, written from the front, never overtakes it.
    const auto tail = block.bytes().last(sizes[MainCoder]);
    // With a block of 1000 bytes and 900 of main code, the code starts at offset 100.
    result = main.decodeInto(tail);
    return result == K7zResult::Ok ? decodeBcj2({tail, calls.bytes(), jumps.bytes(), decisions.bytes()}, block.bytes())
                                   : result;
}

K7zResult runCoders(const K7zFolder &folder, K7zInStream &archive, Buffer &block)
{
    const Layout layout = layoutOf(folder);
    if (layout == Layout::Unsupported)
        return K7zResult::Unsupported;
    if (layout == Layout::Bcj2)
        return decodeBcj2Folder(folder, archive, block);

    // The filter works in place and keeps the length, so the folder's final size is the main
    // coder's too.
    const K7zResult result =
        Source(folder.coders[0], folder.packStreams[0], archive).decodeInto(block, folder.unpackSize);
    if (result == K7zResult::Ok && layout == Layout::Filtered) {
        const auto convert = folder.coders[1].method == X86Filter ? convertX86Branches : convertArmBranches;
        convert(block.bytes());
    }
    return result;
}

} // namespace

// The old memory is released before the new is requested, so the two never add up, and a failure
// leaves the buffer empty. Size 0 succeeds, as new[] gives a non-null pointer for it.
K7zResult Buffer::allocate(std::uint64_t size)
{
    *this = {};
    if (size <= kMaxSize)
        m_data.reset(new (std::nothrow) std::uint8_t[size]);
    if (!m_data)
        return K7zResult::OutOfMemory;
    // Must be set before bytes() is used below, which takes its length from it.
    m_size = size;
    platform::preferLargePages(bytes());
    return K7zResult::Ok;
}

// After a failure the block may be empty, partly filled or, with CrcError, complete but wrong, so
// only the result says whether to use it.
K7zResult decodeFolder(const K7zFolder &folder, K7zInStream &archive, Buffer &block)
{
    block = {};
    const K7zResult result = runCoders(folder, archive, block);
    if (result == K7zResult::Ok && folder.crc && *folder.crc != KCrc32::calc(block.bytes()))
        return K7zResult::CrcError;
    return result;
}

} // namespace tavorin::sevenz
