#include "SharedMemory.h"

#include <tavorin/platform/File.h>

#include <utility>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace tavorin::platform {

std::optional<SharedMemory> SharedMemory::publish(const std::string &name, Bytes content)
{
    // All users share these names, so an object that is already there is never opened.
    const std::string fullName = '/' + name;
    ::shm_unlink(fullName.c_str());
    const int descriptor = ::shm_open(fullName.c_str(), O_RDWR | O_CREAT | O_EXCL, static_cast<mode_t>(kPrivateFile));
    if (descriptor < 0)
        return std::nullopt;

    SharedMemory memory(fullName);
    if (!File(descriptor).write(content))
        return std::nullopt;
    return memory;
}

SharedMemory::SharedMemory(std::string name)
    : m_name(std::move(name))
    , m_owner(::getpid())
{
}

SharedMemory::SharedMemory(SharedMemory &&other) noexcept
    : m_name(std::exchange(other.m_name, {}))
    , m_owner(other.m_owner)
{
}

SharedMemory::~SharedMemory()
{
    // A forked child that exits destroys its copy of this object.
    if (!m_name.empty() && m_owner == ::getpid())
        ::shm_unlink(m_name.c_str());
}

} // namespace tavorin::platform
