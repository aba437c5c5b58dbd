#pragma once

#include <tavorin/Export.h>
#include <tavorin/platform/Bytes.h>

#include <optional>
#include <string>

namespace tavorin::platform {

/// A few bytes under a name, where the user's other processes can map them. The name ends with this object.
class TAVORIN_EXPORT SharedMemory
{
public:
    /// Takes the name over from a process of the user that was killed. Fails if another user has it.
    [[nodiscard]] static std::optional<SharedMemory> publish(const std::string &name, Bytes content);

    /// Takes over the name of `other`, which then removes nothing.
    SharedMemory(SharedMemory &&other) noexcept;
    ~SharedMemory();

private:
    explicit SharedMemory(std::string name);

    std::string m_name;
    int m_owner;
};

} // namespace tavorin::platform
