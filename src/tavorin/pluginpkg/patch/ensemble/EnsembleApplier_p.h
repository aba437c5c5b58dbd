#pragma once

#include <tavorin/pluginpkg/patch/ensemble/Blocks_p.h>
#include <tavorin/pluginpkg/patch/ensemble/PatchStatus_p.h>
#include <tavorin/pluginpkg/patch/ensemble/PatcherX86_32_p.h>
#include <tavorin/pluginpkg/patch/ensemble/StreamSets_p.h>

namespace ensemble {

/// One application of one ensemble patch.
class EnsembleApplier
{
public:
    /// The bytes of `patch` must stay valid until Apply() has returned.
    [[nodiscard]] PatchStatus ReadHeader(ReadStream patch);
    [[nodiscard]] PatchStatus Apply(Bytes old, WriteStream &result);

private:
    PatchStatus readDescriptions(ReadStream descriptions);
    PatchStatus transformElements(ReadStream parameterCorrection, WriteStreamSet &elements) const;
    PatchStatus rebuildEnsemble(WriteStreamSet &elements, ReadStream elementCorrection, WriteStream &rebuilt) const;

    Bytes m_old;
    Bytes m_patchBody;
    std::uint32_t m_sourceChecksum = 0;
    std::uint32_t m_targetChecksum = 0;
    std::uint32_t m_sizePrediction = 0;
    List<PatcherX86_32> m_patchers;
};

} // namespace ensemble
