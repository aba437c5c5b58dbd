#include "EnsembleApplier_p.h"

#include <tavorin/pluginpkg/patch/ensemble/EnsemblePatch_p.h>
#include <tavorin/pluginpkg/patch/ensemble/ImageProgram_p.h>
#include <tavorin/pluginpkg/patch/ensemble/InnerPatch_p.h>

#include <algorithm>
#include <new>

namespace ensemble {

namespace {

/// A stream set as an inner patch has corrected it, with the bytes that its streams read.
struct CorrectedSet
{
    WriteStream storage;
    ReadStreamSet streams;
};

PatchStatus correct(WriteStreamSet &predicted, ReadStream correction, CorrectedSet &corrected)
{
    WriteStream source;
    if (!predicted.Serialize(source))
        return StatusStreamError;
    const PatchStatus status = RunInnerPatch(ReadStream(source.bytes()), correction, corrected.storage);
    if (status != StatusOk)
        return status;
    const auto streams = ReadStreamSet::Parse(corrected.storage.bytes());
    if (!streams)
        return StatusStreamError;
    corrected.streams = *streams;
    return StatusOk;
}

/// Hands each patcher its nested set of `outer`. No byte may be left over, in a nested set or in `outer`.
template<typename Step>
PatchStatus forEachNestedSet(const List<PatcherX86_32> &patchers, ReadStreamSet &outer, Step step)
{
    for (const PatcherX86_32 &patcher : patchers) {
        auto nested = outer.ReadNestedSet();
        if (!nested)
            return StatusStreamError;
        if (const PatchStatus status = step(patcher, *nested); status != StatusOk)
            return status;
        if (!nested->IsConsumed())
            return StatusStreamNotConsumed;
    }
    return outer.IsConsumed() ? StatusOk : StatusStreamNotConsumed;
}

bool isExecutableKind(std::uint32_t number)
{
    return number >= std::uint32_t(ExecutableKind::Win32X86) && number <= std::uint32_t(ExecutableKind::Win32X64);
}

} // namespace

PatchStatus EnsembleApplier::ReadHeader(ReadStream patch)
{
    if (patch.ReadVarint32() != kPatchMagic)
        return StatusBadMagic;
    if (patch.ReadVarint32() != kPatchVersion)
        return StatusBadVersion;
    for (std::uint32_t *field : {&m_sourceChecksum, &m_targetChecksum, &m_sizePrediction}) {
        const auto value = patch.ReadVarint32();
        if (!value)
            return StatusBadHeader;
        *field = *value;
    }
    m_patchBody = patch.remaining();
    return StatusOk;
}

PatchStatus EnsembleApplier::Apply(Bytes old, WriteStream &result)
try {
    if (checksumOf(old) != m_sourceChecksum)
        return StatusBadCrc;
    m_old = old;

    auto patch = ReadStreamSet::Parse(m_patchBody);
    if (!patch || patch->count() < PatchStreamCount)
        return StatusBadHeader;

    WriteStreamSet elements;
    WriteStream rebuilt;
    PatchStatus status = readDescriptions(patch->Stream(DescriptionStream));
    if (status == StatusOk)
        status = transformElements(patch->Stream(ParameterCorrectionStream), elements);
    if (status == StatusOk)
        status = rebuildEnsemble(elements, patch->Stream(ElementCorrectionStream), rebuilt);
    if (status == StatusOk)
        status = RunInnerPatch(ReadStream(rebuilt.bytes()), patch->Stream(EnsembleCorrectionStream), result);
    if (status == StatusOk && checksumOf(result.bytes()) != m_targetChecksum)
        return StatusBadCrc;
    return status;
} catch (const std::bad_alloc &) {
    return StatusGeneralError;
}

PatchStatus EnsembleApplier::readDescriptions(ReadStream descriptions)
{
    const auto count = descriptions.ReadVarint32();
    if (!count)
        return StatusBadHeader;
    // The content of an element decides its format, so the kinds are only checked.
    for (std::uint32_t i = 0; i < *count; ++i) {
        const auto kind = descriptions.ReadVarint32();
        if (!kind || !isExecutableKind(*kind))
            return StatusBadHeader;
    }
    for (std::uint32_t i = 0; i < *count; ++i) {
        if (const PatchStatus status = m_patchers.emplace_back(m_old).ReadParameters(descriptions); status != StatusOk)
            return status;
    }
    return descriptions.IsConsumed() ? StatusOk : StatusBadHeader;
}

PatchStatus EnsembleApplier::transformElements(ReadStream parameterCorrection, WriteStreamSet &elements) const
{
    // No kind of element has parameters, so an empty set is predicted for each.
    WriteStreamSet predicted;
    for (std::size_t i = 0; i < m_patchers.size(); ++i) {
        WriteStreamSet none;
        if (!predicted.WriteNestedSet(none))
            return StatusStreamError;
    }
    CorrectedSet corrected;
    if (const PatchStatus status = correct(predicted, parameterCorrection, corrected); status != StatusOk)
        return status;

    const auto transform = [&elements](const PatcherX86_32 &patcher, const ReadStreamSet &parameters) {
        WriteStreamSet element;
        if (const PatchStatus status = patcher.Transform(parameters, element); status != StatusOk)
            return status;
        return elements.WriteNestedSet(element) ? StatusOk : StatusStreamError;
    };
    return forEachNestedSet(m_patchers, corrected.streams, transform);
}

PatchStatus EnsembleApplier::rebuildEnsemble(WriteStreamSet &elements, ReadStream elementCorrection,
                                             WriteStream &rebuilt) const
{
    CorrectedSet corrected;
    if (const PatchStatus status = correct(elements, elementCorrection, corrected); status != StatusOk)
        return status;

    // Nothing vouches for the prediction, so it cannot claim much more room than the data at hand could fill.
    const std::size_t plausibleSize = m_old.size() + 2 * corrected.storage.bytes().size();
    if (!rebuilt.Reserve(std::min<std::size_t>(m_sizePrediction, plausibleSize)) || !rebuilt.Write(m_old))
        return StatusStreamError;

    const auto reassemble = [&rebuilt](const PatcherX86_32 &, ReadStreamSet &element) {
        return PatcherX86_32::Reassemble(element, rebuilt);
    };
    return forEachNestedSet(m_patchers, corrected.streams, reassemble);
}

} // namespace ensemble
