#pragma once

#include <tavorin/platform/Bytes.h>
#include <tavorin/pluginpkg/7z/K7zResult_p.h>

#include <cstdint>

// Packers make the targets of calls absolute, so that calls of one function look alike. These make them relative again.
namespace tavorin::sevenz {

/// In place, over a whole block.
void convertX86Branches(MutableBytes block);
void convertArmBranches(MutableBytes block);

struct Bcj2Streams
{
    Bytes main; ///< The code without the converted operands. It may be the output's own tail.
    Bytes calls;
    Bytes jumps;
    Bytes decisions; ///< A range-coded bit for each branch: whether it was converted.
};

/// DataError unless the streams suffice to fill `output`.
K7zResult decodeBcj2(Bcj2Streams streams, MutableBytes output);

} // namespace tavorin::sevenz
