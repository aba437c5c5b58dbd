#pragma once

#include <span>

namespace tavorin::test {

/// What a page does, and what it then finds in its log. BridgePage.h lists what the scripts can use.
struct BridgeCase
{
    const char *name;
    const char *script;
    const char *log;
    /// The same for a page in a second view, which runs first.
    const char *otherScript = nullptr;
    const char *otherLog = nullptr;
};

/// Every case holds on every road. Each gets new views and starts logged out; files stay.
[[nodiscard]] std::span<const BridgeCase> bridgeCases();

} // namespace tavorin::test
