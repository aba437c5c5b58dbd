#include "ReadAhead.h"

#include <tavorin/platform/File.h>

#include <fcntl.h>

namespace tavorin::platform {

bool readAhead(const std::filesystem::path &path)
{
    constexpr std::size_t kPieceSize = 10 << 20;

    const auto file = File::open(path, File::Mode::Read);
    const std::uint64_t size = file ? file->size().value_or(0) : 0;
    for (std::uint64_t offset = 0; offset < size; offset += kPieceSize) {
        if (::readahead(file->descriptor(), off64_t(offset), kPieceSize) != 0)
            return false;
    }
    return size > 0;
}

} // namespace tavorin::platform
