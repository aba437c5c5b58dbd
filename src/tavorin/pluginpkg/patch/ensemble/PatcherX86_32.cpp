/*
 * Carries one element between its bytes and the packed form that a patch corrects. ReadParameters
 * narrows the view to the element, Transform disassembles, trims, packs and serialises it, and
 * Reassemble goes the other way from the corrected streams. Reassemble is static because it needs
 * nothing of the old element.
 */
#include "PatcherX86_32_p.h"

#include <tavorin/pluginpkg/patch/ensemble/Assembler_p.h>
#include <tavorin/pluginpkg/patch/ensemble/Detection_p.h>
#include <tavorin/pluginpkg/patch/ensemble/PackedProgram_p.h>

namespace ensemble {

PatchStatus PatcherX86_32::ReadParameters(ReadStream &descriptions)
{
    const auto offset = descriptions.ReadVarint32();
    const auto length = descriptions.ReadVarint32();
    if (!offset || !length || !holds(m_element, *offset, *length))
        return StatusBadTransform;
    // The offset counts from the start of the current view, so this may run only once per object;
    // a second call would measure from within the element.
    m_element = m_element.subspan(*offset, *length);
    return StatusOk;
}

PatchStatus PatcherX86_32::Transform(const ReadStreamSet &parameters, WriteStreamSet &transformed) const
{
    // No parameters are defined for this step, so any that are present make it fail.
    if (!parameters.IsConsumed())
        return StatusGeneralError;
    std::unique_ptr<ImageProgram> program;
    if (const PatchStatus status = DisassembleElement(m_element, program); status != StatusOk)
        return status;
    if (!program->TrimArmLabels())
        return StatusTrimFailed;
    const auto packed = PackProgram(*program);
    if (!packed)
        return StatusGeneralError;
    // The packed form holds its own copies of bytes and addresses, so the program's memory can be
    // given back before the streams grow.
    program.reset();
    return packed->Serialize(transformed) ? StatusOk : StatusStreamError;
}

PatchStatus PatcherX86_32::Reassemble(ReadStreamSet &corrected, WriteStream &target)
{
    const auto packed = ReadPackedProgram(corrected);
    // This also covers streams with something left over, which ReadPackedProgram rejects before
    // anything is written to `target`.
    if (!packed)
        return StatusDecodeFailed;
    return Assemble(*packed, target) ? StatusOk : StatusAssemblyFailed;
}

} // namespace ensemble
