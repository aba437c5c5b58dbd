#pragma once

#include <tavorin/platform/File.h>

#include <fcntl.h>

namespace tavorin::platform {

/// The flags of open() for a mode, without O_CLOEXEC.
inline int openFlags(File::Mode mode)
{
    switch (mode) {
    case File::Mode::Read:
        break;
    case File::Mode::ReadWrite:
        return O_RDWR | O_CREAT;
    case File::Mode::Append:
        return O_WRONLY | O_CREAT | O_APPEND;
    case File::Mode::Overwrite:
        return O_WRONLY | O_CREAT | O_TRUNC;
    case File::Mode::CreateNew:
        return O_RDWR | O_CREAT | O_EXCL;
    }
    return O_RDONLY;
}

} // namespace tavorin::platform
