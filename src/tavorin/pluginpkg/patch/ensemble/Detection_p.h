#pragma once

#include <tavorin/pluginpkg/patch/ensemble/Disassembler_p.h>
#include <tavorin/pluginpkg/patch/ensemble/PatchStatus_p.h>

#include <memory>

namespace ensemble {

/// The disassembler that accepts the header of `element`, or null.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT std::unique_ptr<Disassembler> DetectDisassembler(Bytes element);

/// Sets `program` only with StatusOk.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT PatchStatus DisassembleElement(Bytes element,
                                                                     std::unique_ptr<ImageProgram> &program);

} // namespace ensemble
