#pragma once

#include <tavorin/Export.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

/// The version resource of a PE file: a tree of named texts. The file is only read, never loaded. Needs no Qt.
class TAVORIN_AUTOTEST_EXPORT KFileVersionInfo
{
public:
    /// False when the file is missing, is no PE file or has no version resource.
    [[nodiscard]] bool load(const std::filesystem::path &path);

    /// Sets @p text to the entry at @p name, a path with "\" whose case does not matter. The path is tried from the
    /// root, then from the string table of the file's first language. Both are UTF-8.
    bool queryString(const std::string &name, std::string &text) const;

private:
    std::vector<std::uint8_t> m_resource;
};
