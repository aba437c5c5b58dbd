#pragma once

#include <tavorin/Export.h>
#include <tavorin/platform/Bytes.h>

#include <optional>

namespace tavorin::platform {

/// Writable memory that is backed by a nameless file in the private temporary folder, so that the system can page it
/// out without swap space. Nothing is left behind, also after a crash.
class TAVORIN_EXPORT ScratchMapping
{
public:
    /// Empty when the disk has no room for `size` bytes, which must not be 0.
    [[nodiscard]] static std::optional<ScratchMapping> create(std::size_t size);

    /// Takes over the memory of `other`, which is left empty.
    ScratchMapping(ScratchMapping &&other) noexcept;
    ~ScratchMapping();

    /// The memory, valid as long as this object; it starts as zeros.
    [[nodiscard]] MutableBytes bytes() const { return m_bytes; }

private:
    explicit ScratchMapping(MutableBytes bytes);

    MutableBytes m_bytes;
};

} // namespace tavorin::platform
