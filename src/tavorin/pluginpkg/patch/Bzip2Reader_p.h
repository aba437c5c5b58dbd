#pragma once

#include <tavorin/Export.h>
#include <tavorin/platform/Bytes.h>

#include <QString>
#include <QtGlobal>

#include <bzlib.h>

#include <optional>

namespace tavorin {

/// The functions of the bzip2 library that a reader calls.
struct Bzip2Library
{
    decltype(&BZ2_bzDecompressInit) decompressInit = nullptr;
    decltype(&BZ2_bzDecompress) decompress = nullptr;
    decltype(&BZ2_bzDecompressEnd) decompressEnd = nullptr;
};

/// Loads the bzip2 library of this name (as QLibrary names it) and takes its functions; nothing when it cannot be
/// loaded or lacks one. Without the library every binary patch fails as damaged, so the first failure of the process
/// logs a warning that names the library and gives the loader's reason; later failures log nothing.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT std::optional<Bzip2Library> loadBzip2(const QString &name);

/// Decompresses one bzip2 stream that lies in memory, piece by piece.
class Bzip2Reader
{
public:
    explicit Bzip2Reader(Bytes compressed);
    ~Bzip2Reader();
    Q_DISABLE_COPY_MOVE(Bzip2Reader)

    /// Fills `buffer`, which is smaller than 4 GiB. False when the stream is damaged or ends before that, or when the
    /// bzip2 library cannot be loaded.
    [[nodiscard]] bool read(MutableBytes buffer);

private:
    const Bzip2Library *m_library;
    bz_stream m_stream = {};
    int m_status;
};

} // namespace tavorin
