#pragma once

#include <tavorin/platform/File.h>

namespace tavorin::platform {

/// A whole file, mapped for reading. It keeps its content when the file is replaced or removed.
class TAVORIN_EXPORT MappedFile
{
public:
    /// An empty file gives an empty mapping. After a failure `errno` tells the cause.
    [[nodiscard]] static std::optional<MappedFile> open(const std::filesystem::path &path);
    [[nodiscard]] static std::optional<MappedFile> map(const File &file);

    MappedFile(MappedFile &&other) noexcept;
    MappedFile &operator=(MappedFile &&other) noexcept;
    ~MappedFile();

    [[nodiscard]] Bytes bytes() const { return m_bytes; }

private:
    explicit MappedFile(Bytes bytes);

    Bytes m_bytes;
};

} // namespace tavorin::platform
