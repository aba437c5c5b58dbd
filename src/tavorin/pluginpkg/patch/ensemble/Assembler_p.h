#pragma once

#include <tavorin/pluginpkg/patch/ensemble/PackedProgram_p.h>

namespace ensemble {

/// Appends the executable that `program` describes to `target`. After a failure, what was appended means nothing.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT bool Assemble(const PackedProgram &program, WriteStream &target);

} // namespace ensemble
