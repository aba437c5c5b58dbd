#pragma once

#include <QByteArray>

#include <lzma.h>

namespace tavorin::test {

enum class Packing { Copy, Lzma, LzmaWithoutMarker, Lzma2 };

struct PackOptions
{
    quint32 lc = 3;
    quint32 lp = 0;
    quint32 pb = 2;
    quint32 dictionarySize = 1 << 16;
    lzma_vli filter = LZMA_VLI_UNKNOWN; ///< A branch filter to run first.
};

struct Packed
{
    QByteArray properties;
    QByteArray stream;
};

/// Packs with liblzma.
[[nodiscard]] Packed pack(const QByteArray &data, Packing packing, const PackOptions &options = {});

struct Bcj2Split
{
    QByteArray main;
    QByteArray calls;
    QByteArray jumps;
    QByteArray decisions;
};

/// Converts about two of three branches, so that both decisions occur.
[[nodiscard]] Bcj2Split splitBcj2(const QByteArray &code);

/// Real machine code: a stretch of the running program.
[[nodiscard]] QByteArray machineCode(int size);

/// Bytes in which the opcodes and sign bytes that the branch filters look for overlap in every way.
[[nodiscard]] QByteArray denseBranches(int size);

} // namespace tavorin::test
