#pragma once

#include <tavorin/Export.h>

#include <QtGui/qwindowdefs.h>

#include <memory>

namespace tavorin::platform {

/// Keeps the pointer away from a window of another program, as disabling it would: an input-only window over the whole
/// of it that hands no event on to it, neither of the pointer nor of the keys that reach it while the pointer is over
/// it. The window itself is not touched, and is free again
/// when the cover ends, with this object or with the process.
class TAVORIN_EXPORT InputCover
{
public:
    /// Nothing is covered unless the application runs on an X server and `window` exists there.
    explicit InputCover(WId window);
    InputCover(const InputCover &) = delete;
    InputCover &operator=(const InputCover &) = delete;
    ~InputCover();

    /// Whether a cover is in place.
    [[nodiscard]] bool isActive() const { return m_cover != 0; }

private:
    WId m_cover = 0;
};

} // namespace tavorin::platform
