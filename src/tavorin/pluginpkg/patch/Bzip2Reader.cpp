#include "Bzip2Reader_p.h"

#include <QLibrary>

#include <algorithm>
#include <climits>

namespace tavorin {

/// The bzip2 library. Only a binary patch needs it, so it is loaded by the first reader rather than by every start.
struct Bzip2Library
{
    decltype(&BZ2_bzDecompressInit) decompressInit = nullptr;
    decltype(&BZ2_bzDecompress) decompress = nullptr;
    decltype(&BZ2_bzDecompressEnd) decompressEnd = nullptr;
};

namespace {

const Bzip2Library *bzip2()
{
    static const Bzip2Library *const functions = []() -> const Bzip2Library * {
        static QLibrary library(QStringLiteral("bz2"), QStringLiteral("1.0"));
        static Bzip2Library loaded;
        loaded.decompressInit =
            reinterpret_cast<decltype(loaded.decompressInit)>(library.resolve("BZ2_bzDecompressInit"));
        loaded.decompress = reinterpret_cast<decltype(loaded.decompress)>(library.resolve("BZ2_bzDecompress"));
        loaded.decompressEnd = reinterpret_cast<decltype(loaded.decompressEnd)>(library.resolve("BZ2_bzDecompressEnd"));
        return loaded.decompressInit && loaded.decompress && loaded.decompressEnd ? &loaded : nullptr;
    }();
    return functions;
}

} // namespace

Bzip2Reader::Bzip2Reader(Bytes compressed)
    : m_library(bzip2())
    , m_status(m_library ? m_library->decompressInit(&m_stream, /* verbosity */ 0, /* small */ 0) : BZ_CONFIG_ERROR)
{
    m_stream.next_in = const_cast<char *>(asChars(compressed).data());
    m_stream.avail_in = static_cast<unsigned>(std::min<std::size_t>(compressed.size(), UINT_MAX));
}

Bzip2Reader::~Bzip2Reader()
{
    if (m_library)
        m_library->decompressEnd(&m_stream);
}

bool Bzip2Reader::read(MutableBytes buffer)
{
    m_stream.next_out = reinterpret_cast<char *>(buffer.data());
    m_stream.avail_out = static_cast<unsigned>(buffer.size());
    // It has all of its input, so one call goes as far as it ever will.
    if (m_status == BZ_OK)
        m_status = m_library->decompress(&m_stream);
    return m_stream.avail_out == 0 && (m_status == BZ_OK || m_status == BZ_STREAM_END);
}

} // namespace tavorin
