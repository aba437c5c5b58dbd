/*
 * Gives the archive reader one interface to bytes in a file or in memory. Each read names its
 * position, so callers keep no cursor, and size() lets them reject a range before they allocate a
 * buffer for it.
 */
#pragma once

#include <tavorin/Export.h>
#include <tavorin/platform/Bytes.h>
#include <tavorin/platform/File.h>
#include <tavorin/pluginpkg/7z/K7zResult_p.h>

#include <cstdint>

/// The bytes of an archive, wherever they lie.
class TAVORIN_AUTOTEST_EXPORT K7zInStream
{
public:
    virtual ~K7zInStream() = default;

    [[nodiscard]] virtual std::uint64_t size() const = 0;
    /// Fills all of `buffer`, or answers InputEnd or ReadError.
    virtual K7zResult read(std::uint64_t position, tavorin::MutableBytes buffer) = 0;
};

class K7zFileInStream : public K7zInStream
{
public:
    explicit K7zFileInStream(tavorin::platform::File file);

    [[nodiscard]] std::uint64_t size() const override { return m_size; }
    K7zResult read(std::uint64_t position, tavorin::MutableBytes buffer) override;

private:
    tavorin::platform::File m_file;
    // Taken once, at construction; later growth of the file goes unnoticed.
    std::uint64_t m_size;
};

/// Does not copy the bytes.
class TAVORIN_AUTOTEST_EXPORT K7zMemInStream : public K7zInStream
{
public:
    explicit K7zMemInStream(tavorin::Bytes bytes)
        : m_bytes(bytes)
    {
    }

    [[nodiscard]] std::uint64_t size() const override { return m_bytes.size(); }
    K7zResult read(std::uint64_t position, tavorin::MutableBytes buffer) override;

private:
    // A view: the memory must outlive the stream.
    tavorin::Bytes m_bytes;
};
