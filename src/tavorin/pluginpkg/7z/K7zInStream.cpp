/*
 * Reads archive bytes at a given position, from a file or from memory, and tells input that ends
 * too early from a failed read.
 */
#include "K7zInStream_p.h"

#include <tavorin/platform/ByteReader.h>

#include <algorithm>

using namespace tavorin;

// A size that cannot be learned counts as 0, which makes loadHeader() find a header out of bounds.
K7zFileInStream::K7zFileInStream(platform::File file)
    : m_file(std::move(file))
    , m_size(m_file.size().value_or(0))
{
}

K7zResult K7zFileInStream::read(std::uint64_t position, MutableBytes buffer)
{
    const auto count = m_file.seek(position) ? m_file.read(buffer) : std::nullopt;
    if (!count)
        return K7zResult::ReadError;
    return *count == buffer.size() ? K7zResult::Ok : K7zResult::InputEnd;
}

K7zResult K7zMemInStream::read(std::uint64_t position, MutableBytes buffer)
{
    ByteReader reader(m_bytes, position);
    std::ranges::copy(reader.readBytes(buffer.size()), buffer.begin());
    return reader.ok() ? K7zResult::Ok : K7zResult::InputEnd;
}
