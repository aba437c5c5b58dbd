#pragma once

#include <tavorin/platform/File.h>

namespace tavorin::platform {

/// A whole file, mapped for reading. It keeps its content when the file is replaced or removed.
class TAVORIN_EXPORT MappedFile
{
public:
    /// An empty file gives an empty mapping. After a failure `errno` tells the cause.
    [[nodiscard]] static std::optional<MappedFile> open(const std::filesystem::path &path);
    /// As open(), for a file that is open already; it may be closed afterwards.
    [[nodiscard]] static std::optional<MappedFile> map(const File &file);

    /// Takes over the mapping of `other`, which is left empty.
    MappedFile(MappedFile &&other) noexcept;
    /// Unmaps this mapping and takes over the one of `other`, which is left empty.
    MappedFile &operator=(MappedFile &&other) noexcept;
    ~MappedFile();

    /// The file's content, valid as long as this object.
    [[nodiscard]] Bytes bytes() const { return m_bytes; }

private:
    explicit MappedFile(Bytes bytes);

    Bytes m_bytes;
};

} // namespace tavorin::platform
