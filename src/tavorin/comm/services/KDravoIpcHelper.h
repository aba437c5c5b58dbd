#pragma once

#include <tavorin/Export.h>

#include <QString>

namespace tavorin {

/// The host program's own interface. A host offers it by exporting, as with the linker option -rdynamic,
/// `extern "C" void GetHostInterface(tavorin::HostInterface **result)`. The library never releases it.
struct HostInterface
{
    /// The table has sixteen operations, of which the library calls only the last.
    struct Operations
    {
        /// The number of the host's own operations.
        static constexpr int kOwnCount = 15;

        /// The host's own operations, which the library never calls.
        void (*own[kOwnCount])();
        /// Called on threads of a pool, possibly on several at once. `text` ends with a zero.
        void (*broadcast)(HostInterface *self, const char16_t *text);
    };

    /// The host's table, which outlives the library's use of it.
    const Operations *operations;
};

/// The library's way to the host's interface.
class TAVORIN_EXPORT KDravoIpcHelper
{
public:
    /// Hands a command line or a message for the suite to the host's interface, if it has one. Returns at once, and
    /// texts may arrive in any order. For any thread.
    static void kipcBroadcast(const QString &text);
};

} // namespace tavorin
