#pragma once

#include <tavorin/platform/Bytes.h>

#include <QtGlobal>

#include <bzlib.h>

namespace tavorin {

struct Bzip2Library;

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
