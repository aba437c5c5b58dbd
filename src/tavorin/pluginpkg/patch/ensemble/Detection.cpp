#include "Detection_p.h"

#include <tavorin/pluginpkg/patch/ensemble/DisassemblerElf32ARM_p.h>
#include <tavorin/pluginpkg/patch/ensemble/DisassemblerElf32X86_p.h>
#include <tavorin/pluginpkg/patch/ensemble/DisassemblerWin32_p.h>

#include <new>

namespace ensemble {

namespace {

template<typename Format>
std::unique_ptr<Disassembler> make(Bytes element)
{
    return std::make_unique<Format>(element);
}

} // namespace

std::unique_ptr<Disassembler> DetectDisassembler(Bytes element)
{
    for (const auto makeCandidate : {make<DisassemblerWin32X86>, make<DisassemblerWin32X64>, make<DisassemblerElf32X86>,
                                     make<DisassemblerElf32ARM>}) {
        if (auto candidate = makeCandidate(element); candidate->ParseHeader())
            return candidate;
    }
    return nullptr;
}

PatchStatus DisassembleElement(Bytes element, std::unique_ptr<ImageProgram> &program)
try {
    const auto disassembler = DetectDisassembler(element);
    if (!disassembler)
        return StatusNotRecognized;
    auto result = std::make_unique<ImageProgram>(disassembler->Kind());
    if (!disassembler->Disassemble(*result))
        return StatusDisassemblyFailed;
    program = std::move(result);
    return StatusOk;
} catch (const std::bad_alloc &) {
    return StatusDisassemblyFailed;
}

} // namespace ensemble
