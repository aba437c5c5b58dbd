#pragma once

#include <tavorin/pluginpkg/patch/ensemble/PatchStatus_p.h>
#include <tavorin/pluginpkg/patch/ensemble/StreamSets_p.h>

namespace ensemble {

/// Takes one element of the old file to its packed form, and a corrected packed form back to bytes. Despite its name
/// it serves every kind of executable.
class TAVORIN_AUTOTEST_EXPORT PatcherX86_32
{
public:
    /// The element is the whole of `oldFile` until ReadParameters() narrows it.
    explicit PatcherX86_32(Bytes oldFile)
        : m_element(oldFile)
    {
    }

    /// Reads the element's offset and length.
    [[nodiscard]] PatchStatus ReadParameters(ReadStream &descriptions);

    [[nodiscard]] PatchStatus Transform(const ReadStreamSet &parameters, WriteStreamSet &transformed) const;

    /// Appends the new element to `target`.
    [[nodiscard]] static PatchStatus Reassemble(ReadStreamSet &corrected, WriteStream &target);

private:
    Bytes m_element;
};

} // namespace ensemble
