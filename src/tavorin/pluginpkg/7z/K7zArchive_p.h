#pragma once

#include <tavorin/Export.h>
#include <tavorin/pluginpkg/7z/FolderDecoder_p.h>
#include <tavorin/pluginpkg/7z/K7zDatabase_p.h>
#include <tavorin/pluginpkg/7z/K7zInStream_p.h>
#include <tavorin/pluginpkg/7z/K7zResult_p.h>

#include <cstdint>
#include <optional>
#include <vector>

/// Reads one 7z archive, on one thread at a time. The stream must outlive it.
class TAVORIN_AUTOTEST_EXPORT K7zArchive
{
public:
    explicit K7zArchive(K7zInStream &stream)
        : m_stream(stream)
    {
    }

    /// Reads the headers; call it once. Bytes after the archive's end, such as a package's signature, are ignored.
    K7zResult open();

    /// In archive order. Empty unless open() succeeded.
    [[nodiscard]] const std::vector<K7zEntry> &entries() const { return m_entries; }

    /// Points `data` at the bytes of one of entries(), until the next call. The entry's whole block is decoded and
    /// kept, so a walk in archive order decodes each block once.
    K7zResult extract(const K7zEntry &entry, tavorin::Bytes &data);

private:
    struct K7zBlockCache
    {
        std::optional<std::uint32_t> block;
        tavorin::sevenz::Buffer buffer;
    };

    K7zResult readHeaders();

    K7zInStream &m_stream;
    std::vector<K7zFolder> m_folders;
    std::vector<K7zEntry> m_entries;
    K7zBlockCache m_cache;
};
