/*
 * Rebuilds a target from a source and an inner patch. ApplyInnerPatch checks the header against
 * the source, then StepRunner performs steps until the copy counts are used up or a step fails.
 * The numbers of a step come from separate streams that advance side by side, while the runs of
 * unchanged bytes are counted across step boundaries. RunInnerPatch translates the outcome into
 * the status of an ensemble patch.
 */
#include "InnerPatch_p.h"

#include <tavorin/pluginpkg/patch/ensemble/StreamSets_p.h>
#include <tavorin/runtime/crypto/KCrc32_p.h>

#include <algorithm>

namespace ensemble {

namespace {

class StepRunner
{
public:
    StepRunner(Bytes source, const ReadStreamSet &streams, WriteStream &target)
        : m_source(source)
        , m_streams(streams)
        , m_target(target)
    {
    }

    void run()
    {
        // The first run length precedes all steps and is read even if there are none. If it is
        // missing, no step is tried.
        bool proceed = startZeroRun();
        while (proceed && !m_streams.Stream(CopyCountStream).IsConsumed())
            proceed = runStep();
    }

private:
    bool runStep()
    {
        const auto copyCount = m_streams.Stream(CopyCountStream).ReadVarint32();
        const auto extraCount = m_streams.Stream(ExtraCountStream).ReadVarint32();
        const auto seek = m_streams.Stream(SeekStream).ReadVarint32Signed();
        // The copy has to lie within the source, which also keeps the subspan below in range.
        if (!copyCount || !extraCount || !seek || !holds(m_source, m_position, *copyCount))
            return false;
        if (!copyWithDifferences(m_source.subspan(m_position, *copyCount)))
            return false;
        const auto extra = m_streams.Stream(ExtraStream).Read(*extraCount);
        if (!extra || !m_target.Write(*extra))
            return false;

        // The seek counts from the end of the copied bytes and may be negative, hence the signed
        // 64-bit sum. From position 10, a copy of 20 bytes and a seek of -5 lead to 25. The end of
        // the source itself is allowed, as a position from which nothing more can be copied.
        const std::int64_t position = std::int64_t(m_position + *copyCount) + *seek;
        if (position < 0 || position > std::ssize(m_source))
            return false;
        m_position = std::size_t(position);
        return true;
    }

    // Copies `bytes`, changing the one after each run of unchanged bytes. Take 5 bytes and a
    // current run of 3: three are copied, the next run is read, say 4, and the fourth byte gets a
    // difference. The fifth is covered by the new run, which carries its remaining 3 into the next
    // step.
    bool copyWithDifferences(Bytes bytes)
    {
        while (m_zeroRun < bytes.size()) {
            // Kept aside because startZeroRun() overwrites m_zeroRun before the changed byte is
            // written.
            const std::size_t changed = m_zeroRun;
            if (!m_target.Write(bytes.first(changed)) || !startZeroRun())
                return false;
            const auto difference = m_streams.Stream(DifferenceStream).Read(1);
            // The sum wraps at 256, so a difference can also lower a byte: 250 and 10 give 4.
            if (!difference || !m_target.WriteLittleEndian(std::uint8_t(bytes[changed] + difference->front())))
                return false;
            bytes = bytes.subspan(changed + 1);
        }
        // If the run ends exactly with these bytes, 0 remains, and the first byte copied next
        // takes a difference.
        m_zeroRun -= bytes.size();
        return m_target.Write(bytes);
    }

    bool startZeroRun()
    {
        const auto length = m_streams.Stream(ZeroRunStream).ReadVarint32();
        m_zeroRun = length.value_or(0);
        return length.has_value();
    }

    const Bytes m_source;
    // A copy of the caller's set, whose streams keep the read positions from one step to the next.
    ReadStreamSet m_streams;
    WriteStream &m_target;
    std::size_t m_position = 0;
    std::size_t m_zeroRun = 0;
};

} // namespace

std::uint32_t checksumOf(Bytes bytes)
{
    return KCrc32::calcComplemented(bytes);
}

InnerPatchStatus ApplyInnerPatch(ReadStream source, ReadStream patch, WriteStream &target)
{
    const auto tag = patch.Read(kInnerPatchTag.size());
    const auto sourceLength = patch.ReadVarint32();
    const auto sourceChecksum = patch.ReadVarint32();
    const auto targetLengthHint = patch.ReadVarint32();
    if (!tag || !sourceLength || !sourceChecksum || !targetLengthHint)
        return InnerReadError;

    const Bytes sourceBytes = source.remaining();
    // The tag and the length are compared before the checksum, which has to go through the whole
    // source.
    if (!std::ranges::equal(*tag, kInnerPatchTag) || sourceBytes.size() != *sourceLength)
        return InnerUnexpectedError;
    if (checksumOf(sourceBytes) != *sourceChecksum)
        return InnerCrcError;

    // Nothing vouches for the hint. A target that is really larger than source and patch together grows as it goes.
    const std::size_t room = std::min<std::size_t>(*targetLengthHint, sourceBytes.size() + patch.remaining().size());
    // If the set does not parse, has too few streams or finds no room, no step runs and the
    // outcome is still InnerOk.
    const auto streams = ReadStreamSet::Parse(patch.remaining());
    if (streams && streams->count() >= InnerPatchStreamCount && target.Reserve(room))
        StepRunner(sourceBytes, *streams, target).run();
    return InnerOk;
}

PatchStatus RunInnerPatch(ReadStream source, ReadStream patch, WriteStream &target)
{
    switch (ApplyInnerPatch(source, patch, target)) {
    case InnerOk:
        return StatusOk;
    case InnerCrcError:
        return StatusInnerCrcError;
    // A header that cannot be read and one that does not fit the source both end up here; a wrong
    // checksum alone keeps a status of its own.
    default:
        return StatusGeneralError;
    }
}

} // namespace ensemble
