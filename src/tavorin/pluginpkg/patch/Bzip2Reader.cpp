#include "Bzip2Reader_p.h"

#include <algorithm>
#include <climits>

namespace tavorin {

Bzip2Reader::Bzip2Reader(Bytes compressed)
    : m_status(BZ2_bzDecompressInit(&m_stream, /* verbosity */ 0, /* small */ 0))
{
    m_stream.next_in = const_cast<char *>(asChars(compressed).data());
    m_stream.avail_in = static_cast<unsigned>(std::min<std::size_t>(compressed.size(), UINT_MAX));
}

Bzip2Reader::~Bzip2Reader()
{
    BZ2_bzDecompressEnd(&m_stream);
}

bool Bzip2Reader::read(MutableBytes buffer)
{
    m_stream.next_out = reinterpret_cast<char *>(buffer.data());
    m_stream.avail_out = static_cast<unsigned>(buffer.size());
    // It has all of its input, so one call goes as far as it ever will.
    if (m_status == BZ_OK)
        m_status = BZ2_bzDecompress(&m_stream);
    return m_stream.avail_out == 0 && (m_status == BZ_OK || m_status == BZ_STREAM_END);
}

} // namespace tavorin
